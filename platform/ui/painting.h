// Drawing helpers shared by the frame and the controls: flicker-free painting through a memory
// bitmap, antialiased shapes with GDI+ and text with GDI in the kit's font.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/ui/theme.h"
#include "platform/win32/handles.h"

namespace ui::detail {

[[nodiscard]] COLORREF ToColorRef(Colour colour) noexcept;

// Paints a whole client area into a bitmap and copies it to `target` when it goes, so a control
// is never seen half drawn.
class BufferedPaint {
 public:
  BufferedPaint(HDC target, int width, int height) noexcept;
  ~BufferedPaint();
  BufferedPaint(const BufferedPaint&) = delete;
  BufferedPaint& operator=(const BufferedPaint&) = delete;

  [[nodiscard]] HDC dc() const noexcept;

 private:
  HDC target_;
  int width_;
  int height_;
  win32::UniqueDc memory_;
  win32::UniqueBitmap bitmap_;
  HGDIOBJ previousBitmap_ = nullptr;
};

void FillSolid(HDC dc, const RECT& area, Colour colour) noexcept;

// A rounded rectangle filled with `face` inside a one-pixel line of `border`, antialiased.
void FillRoundRect(HDC dc, const RECT& area, int radius, Colour face, Colour border) noexcept;

// A polyline of `width` pixels, antialiased (the caption glyphs, the drop-down arrow).
void StrokeLines(HDC dc, const POINT* points, int count, float width, Colour colour) noexcept;

// One line of text in the font selected into `dc`, without '&' prefixes, cut with an ellipsis.
void DrawTextLine(HDC dc, std::wstring_view text, RECT area, Colour colour, UINT format) noexcept;

}  // namespace ui::detail
