// Per-monitor DPI: the kit's sizes are pixels at 96 DPI and are scaled by the DPI of the window
// they are drawn on, so the window stays crisp on every screen.
#pragma once

#include <windows.h>

namespace ui::detail {

inline constexpr int kBaseDpi = 96;

// The window's DPI where the system can tell it (GetDpiForWindow), else the screen's.
[[nodiscard]] int DpiOf(HWND window) noexcept;

[[nodiscard]] int Scale(int pixelsAt96, int dpi) noexcept;

}  // namespace ui::detail
