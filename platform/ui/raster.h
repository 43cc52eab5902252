// Antialiased shapes painted straight into a 32-bit pixel surface, by our own coverage sums.
// The pixels come out the same on every system: nothing depends on how a graphics library
// rounds a half pixel, or on whether it antialiases at all. A pixel (x, y) covers the square
// from (x, y) to (x + 1, y + 1); shapes are given in those coordinates.
#pragma once

#include <cstdint>

#include "platform/ui/theme.h"

namespace ui::raster {

// Top-down rows of 0x00RRGGBB, `stride` pixels apart.
struct Surface {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
};

struct PointF {
  float x = 0;
  float y = 0;
};

[[nodiscard]] std::uint32_t Packed(Colour colour) noexcept;

// A rectangle with rounded corners whose outline, `thickness` pixels wide, lies wholly inside
// left..right, top..bottom (right and bottom exclusive, as in a RECT), so all four sides show;
// the inside is filled with `face`. Whole sides are exact pixels; the corners are antialiased
// over what was there.
void PaintRoundedBox(const Surface& surface, int left, int top, int right, int bottom, int radius,
                     int thickness, Colour face, Colour border) noexcept;

// A polyline `width` pixels wide with round ends and joins, antialiased over what was there.
void StrokePolyline(const Surface& surface, const PointF* points, int count, float width,
                    Colour colour) noexcept;

}  // namespace ui::raster
