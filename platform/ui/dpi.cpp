/*
 * Finds the DPI a window is drawn at and scales 96-DPI sizes by it. The window is asked first,
 * then the screen's device context, and 96 is the last resort, so DpiOf always returns a positive
 * value.
 */
#include "platform/ui/dpi.h"

#include "platform/win32/handles.h"

namespace ui::detail {
namespace {

using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);

// Looked up at run time: Windows before 10 (1607) and some Wine versions lack it.
GetDpiForWindowFunction GetDpiForWindowEntry() noexcept {
  static const auto entry = [] {
    const HMODULE user32 = ::GetModuleHandleW(L"user32.dll");
    const FARPROC proc = user32 != nullptr ? ::GetProcAddress(user32, "GetDpiForWindow") : nullptr;
    // The step through void (*)() avoids compiler warnings about casting between unrelated
    // function types.
    return reinterpret_cast<GetDpiForWindowFunction>(reinterpret_cast<void (*)()>(proc));
  }();
  return entry;
}

int ScreenDpi() noexcept {
  const win32::WindowDc screen(nullptr);
  const int dpi = screen ? ::GetDeviceCaps(screen.get(), LOGPIXELSY) : 0;
  return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

int DpiOf(HWND window) noexcept {
  if (window != nullptr) {
    if (const auto entry = GetDpiForWindowEntry()) {
      const UINT dpi = entry(window);
      if (dpi > 0) return static_cast<int>(dpi);
    }
  }
  return ScreenDpi();
}

// MulDiv rounds to the nearest integer: 5 at 144 DPI is 7.5, giving 8.
int Scale(int pixelsAt96, int dpi) noexcept { return ::MulDiv(pixelsAt96, dpi, kBaseDpi); }

}  // namespace ui::detail
