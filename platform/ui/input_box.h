// A small text-entry box: a prompt, one edit field, OK and Cancel. The new-account command asks
// for a login name with it. It runs its own message loop, so the main window keeps working
// while the box is open.
#pragma once

#include <functional>
#include <string>

#include "platform/text/text.h"

namespace ui {

// The field's text as typed (UTF-16) when the user confirms; empty on Cancel or the close box.
// The box is asked for by a window: it closes as a cancel as soon as windowStands gives false,
// and does not open when it already does.
[[nodiscard]] std::wstring InputBox(const Text& prompt, const Text& title,
                                    const std::function<bool()>& windowStands) noexcept;

}  // namespace ui
