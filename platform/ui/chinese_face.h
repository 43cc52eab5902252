// The program's texts are Chinese: a face asked for by name must have those glyphs, or GDI's
// font mapper may take one that draws boxes (a Western Windows without the Chinese fonts, Wine).
#pragma once

#include <string>

namespace ui {

// `wanted` where it is installed; else the first installed of the well-known Chinese faces; else
// any face the system lists for the GB2312 character set; else `wanted` after all.
[[nodiscard]] std::wstring InstalledChineseFace(const std::wstring& wanted);

}  // namespace ui
