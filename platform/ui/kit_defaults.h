// What InitDirectUI sets for every later window and control: the default theme. The default
// font lives in font.h.
#pragma once

#include <windows.h>

#include "platform/ui/theme.h"

namespace ui::detail {

inline constexpr wchar_t kWindowClass[] = L"Ex_DirectUI";

[[nodiscard]] Theme& DefaultTheme() noexcept;

[[nodiscard]] HINSTANCE KitInstance() noexcept;

}  // namespace ui::detail
