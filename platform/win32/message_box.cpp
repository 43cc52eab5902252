#include "platform/win32/message_box.h"

#include <windows.h>

#include <string>

#include "platform/fault/fault_boundary.h"
#include "platform/win32/wide.h"

namespace win32 {

// No owner, so the main window stays enabled while the box is open; type 0 is one OK button and
// no icon. The texts go to MessageBoxW as UTF-16 from code page 936.
void ShowMessage(const Text& caption, const Text& message) noexcept {
  // Out of memory for two short texts: there is nothing left to show.
  fault::GuardOperation([&] {
    const std::wstring wideCaption = WideFromText(caption);
    const std::wstring wideMessage = WideFromText(message);
    MessageBoxW(nullptr, wideMessage.c_str(), wideCaption.c_str(), MB_OK);
  });
}

}  // namespace win32
