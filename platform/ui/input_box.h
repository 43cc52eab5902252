// A small text-entry box: a prompt, one edit field, OK and Cancel. The new-account command asks
// for a login name with it. It runs its own message loop, so the main window keeps working
// while the box is open.
#pragma once

#include "platform/text/text.h"

namespace ui {

// The field's text when the user confirms; empty text on Cancel or the close box.
[[nodiscard]] Text InputBox(const Text& prompt, const Text& title) noexcept;

}  // namespace ui
