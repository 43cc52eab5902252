#include "cli/console_win.h"

#include <algorithm>
#include <string>

#include "platform/fault/fault_boundary.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide.h"

namespace cli {

bool WriteStream(DWORD stdHandle, std::string_view utf8) noexcept {
  const HANDLE stream = GetStdHandle(stdHandle);
  if (utf8.empty()) return true;
  if (stream == nullptr || stream == INVALID_HANDLE_VALUE) return false;
  bool all = false;
  fault::GuardOperation([&] {
    DWORD mode = 0;
    if (GetConsoleMode(stream, &mode)) {
      const std::wstring wide = win32::WideFromUtf8Text(std::string(utf8));
      for (std::size_t at = 0; at < wide.size();) {
        DWORD written = 0;
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, 8192));
        // A pair of surrogates is written whole.
        if (at + chunk < wide.size() && IS_HIGH_SURROGATE(wide[at + chunk - 1])) --chunk;
        if (!WriteConsoleW(stream, wide.data() + at, chunk, &written, nullptr) || written == 0)
          return;
        at += written;
      }
      all = true;
      return;
    }
    for (std::size_t at = 0; at < utf8.size();) {
      DWORD written = 0;
      const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(utf8.size() - at, 1 << 20));
      if (!WriteFile(stream, utf8.data() + at, chunk, &written, nullptr) || written == 0) return;
      at += written;
    }
    all = true;
  });
  return all;
}

// The process list is asked first: it costs nothing, while the console's window is slow to
// find and the window library slow to load, and both are needed only when the console is ours.
void HideOwnConsoleWindow() noexcept {
  DWORD processes[2];
  if (GetConsoleProcessList(processes, 2) != 1) return;
  HWND console = GetConsoleWindow();
  if (!console) return;
  if (auto* showWindow =
          win32::SystemFunction<BOOL WINAPI(HWND, int)>(L"user32.dll", "ShowWindow")) {
    showWindow(console, SW_HIDE);
  }
}

}  // namespace cli
