// The kit's default font: the face InitDirectUI names, or a face that has the Chinese glyphs when
// that one is not installed, made once per DPI and shared by every window and control.
#pragma once

#include <windows.h>

#include <string>

namespace ui::detail {

// `renderingHint` is GDI+'s TextRenderingHint; the kit draws text with GDI, where it picks the
// font's quality (5, ClearType with grid fitting, is CLEARTYPE_QUALITY).
void SetKitFont(const std::wstring& face, int sizeAt96, int renderingHint) noexcept;

// Owned by the kit until ReleaseKitFonts; never null unless the system has no fonts at all.
[[nodiscard]] HFONT KitFont(int dpi) noexcept;

// The face the kit's fonts are made from, after any fallback.
[[nodiscard]] std::wstring KitFontFace() noexcept;

void ReleaseKitFonts() noexcept;

}  // namespace ui::detail
