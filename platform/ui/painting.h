// Drawing helpers shared by the frame and the controls: flicker-free painting through a memory
// bitmap, antialiased shapes painted into that bitmap's pixels by the kit itself, and text with
// GDI in the kit's font.
#pragma once

#include <windows.h>

#include <string_view>

#include "platform/ui/raster.h"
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
  // The bitmap's pixels, with GDI's pending drawing done; no pixels without a bitmap.
  [[nodiscard]] raster::Surface Pixels() const noexcept;

 private:
  HDC target_;
  int width_;
  int height_;
  win32::UniqueDc memory_;
  win32::UniqueBitmap bitmap_;
  void* bits_ = nullptr;
  HGDIOBJ previousBitmap_ = nullptr;
};

void FillSolid(HDC dc, const RECT& area, Colour colour) noexcept;

// A rounded rectangle filled with `face` inside a line of `border`, `thickness` pixels wide and
// wholly inside `area`, with antialiased corners.
void FillRoundRect(const BufferedPaint& paint, const RECT& area, int radius, int thickness,
                   Colour face, Colour border) noexcept;

// The line around a control: the keyboard focus cue is twice as wide as the plain line, in the
// accent colour; under the mouse (or dropped open) the plain width takes the accent colour.
struct Outline {
  int thickness;
  Colour colour;
};
[[nodiscard]] Outline OutlineFor(const Theme& theme, Colour plain, bool focusCue, bool active,
                                 int dpi) noexcept;

// A polyline of `width` pixels, antialiased (the caption glyphs, the drop-down chevron). Points
// are in pixel coordinates: (x + 0.5, y + 0.5) is the centre of pixel (x, y).
void StrokeLines(const BufferedPaint& paint, const raster::PointF* points, int count, float width,
                 Colour colour) noexcept;

// One line of text in the font selected into `dc`, without '&' prefixes, cut with an ellipsis.
void DrawTextLine(HDC dc, std::wstring_view text, RECT area, Colour colour, UINT format) noexcept;

}  // namespace ui::detail
