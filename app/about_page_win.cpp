#include "app/about_page.h"

#include <windows.h>
#include <shellapi.h>

#include "platform/win32/system_function.h"

#ifndef TALLOWFEN_ABOUT_HOST
#error "TALLOWFEN_ABOUT_HOST is set by the build (the CMake cache variable of that name)"
#endif

namespace {

constexpr wchar_t kAboutPageAddress[] = L"https://" TALLOWFEN_ABOUT_HOST "/blog/";

}  // namespace

// explorer.exe hands the address to the user's default browser. The result is not looked at:
// when nothing opens, nothing is shown, and the tool stays open either way. The shell's library
// is loaded on the first click, not at every start.
void OpenAboutPage() noexcept {
  if (auto* const shellExecute =
          win32::SystemFunction<decltype(ShellExecuteW)>(L"shell32.dll", "ShellExecuteW")) {
    shellExecute(nullptr, L"open", L"explorer.exe", kAboutPageAddress, L"", SW_SHOWNORMAL);
  }
}
