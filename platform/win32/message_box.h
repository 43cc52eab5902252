// The system message box: no owner, OK only, no icon. Returns when the user has closed it.
#pragma once

#include "platform/text/text.h"

namespace win32 {

void ShowMessage(const Text& caption, const Text& message) noexcept;

}  // namespace win32
