/*
 * Paints a bordered rounded box and a thick polyline into a pixel surface, in place. Each shape is
 * a yes-or-no test on a point; Coverage asks it at a grid of points inside one pixel and returns
 * the share that fell within. That share then weighs the new colours against the pixel already
 * there, so what lies beneath must be painted first. Both painters cut their loops to the surface,
 * so shapes may hang over its edges or miss it.
 */
#include "platform/ui/raster.h"

#include <algorithm>
#include <cmath>

namespace ui::raster {
namespace {

// 8 x 8 samples a pixel: 64 steps of coverage, more than the eye tells apart at these sizes.
constexpr int kSamples = 8;

struct RoundedRect {
  float left, top, right, bottom, radius;

  // Clamping finds the nearest point of the rectangle shrunk by the radius, and the distance to it
  // decides. With left and top 0 and radius 4, the point (1, 1) is measured from (4, 4): 9 + 9 =
  // 18 is over 16, so it lies outside the arc. Along a straight side one difference is 0 and the
  // other at most the radius. The radius must not pass half of either side, or std::clamp gets its
  // bounds reversed.
  [[nodiscard]] bool Contains(float x, float y) const noexcept {
    if (x < left || x > right || y < top || y > bottom) return false;
    if (radius <= 0) return true;
    const float cx = std::clamp(x, left + radius, right - radius);
    const float cy = std::clamp(y, top + radius, bottom - radius);
    const float dx = x - cx;
    const float dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
  }
};

// Works channel by channel: from 0 to 255 at alpha 0.25 gives 63.75, rounded to 64. A blended
// result has a zero top byte.
std::uint32_t Blend(std::uint32_t under, std::uint32_t over, float alpha) noexcept {
  if (alpha <= 0) return under;
  if (alpha >= 1) return over;
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float a = static_cast<float>((under >> shift) & 0xFF);
    const float b = static_cast<float>((over >> shift) & 0xFF);
    result |= static_cast<std::uint32_t>(std::lround(a + (b - a) * alpha)) << shift;
  }
  return result;
}

// under weighted by what is left, plus each of the two colours by its own coverage.
std::uint32_t Mix(std::uint32_t under, std::uint32_t first, std::uint32_t second, float firstPart,
                  float secondPart) noexcept {
  const float rest = std::max(0.0f, 1.0f - firstPart - secondPart);
  std::uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const float value = static_cast<float>((under >> shift) & 0xFF) * rest +
                        static_cast<float>((first >> shift) & 0xFF) * firstPart +
                        static_cast<float>((second >> shift) & 0xFF) * secondPart;
    result |= static_cast<std::uint32_t>(std::clamp(std::lround(value), 0L, 255L)) << shift;
  }
  return result;
}

// The points sit at the centres of the grid cells, 0.0625, 0.1875 and so on to 0.9375 into the
// pixel, so none falls on a whole-pixel edge. A pixel fully in or out gives exactly 1 or 0.
template <typename Inside>
float Coverage(int px, int py, const Inside& inside) noexcept {
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    const float y = static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / kSamples;
    for (int sx = 0; sx < kSamples; ++sx) {
      const float x = static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / kSamples;
      if (inside(x, y)) ++hits;
    }
  }
  return static_cast<float>(hits) / (kSamples * kSamples);
}

// t is the place along the segment nearest the point, held to 0..1 so that past an end the
// distance is taken to that end; this makes the round caps. From (0, 0) to (10, 0), the point (13,
// 4) has t = 1.3, cut to 1, and the result is 9 + 16 = 25. A segment of no length is treated as
// its point a.
float SquaredDistanceToSegment(float x, float y, PointF a, PointF b) noexcept {
  const float vx = b.x - a.x;
  const float vy = b.y - a.y;
  const float length = vx * vx + vy * vy;
  float t = length > 0 ? ((x - a.x) * vx + (y - a.y) * vy) / length : 0;
  t = std::clamp(t, 0.0f, 1.0f);
  const float dx = x - (a.x + t * vx);
  const float dy = y - (a.y + t * vy);
  return dx * dx + dy * dy;
}

}  // namespace

// Red goes in the higher bits, the reverse of a COLORREF, which keeps red lowest.
std::uint32_t Packed(Colour colour) noexcept {
  return static_cast<std::uint32_t>(colour.red) << 16 |
         static_cast<std::uint32_t>(colour.green) << 8 | colour.blue;
}

// Only the corner squares need sampling: every other pixel of the box is wholly outline or
// wholly face, since the sides lie on whole pixels.
void PaintRoundedBox(const Surface& surface, int left, int top, int right, int bottom, int radius,
                     int thickness, Colour face, Colour border) noexcept {
  if (surface.pixels == nullptr || right <= left || bottom <= top) return;
  // A box one pixel wide has half a side of 0; the inner max keeps the upper bound at 1, since
  // std::clamp needs its bounds in order.
  thickness = std::clamp(thickness, 1, std::max(1, std::min(right - left, bottom - top) / 2));
  radius = std::clamp(radius, 0, std::min(right - left, bottom - top) / 2);
  const RoundedRect outer{static_cast<float>(left), static_cast<float>(top),
                          static_cast<float>(right), static_cast<float>(bottom),
                          static_cast<float>(radius)};
  // Taking the thickness off the radius keeps both arcs on one centre, so the outline is equally
  // wide round the bend. If the thickness uses up the width, left passes right and inner contains
  // nothing.
  const RoundedRect inner{outer.left + thickness, outer.top + thickness, outer.right - thickness,
                          outer.bottom - thickness, std::max(0.0f, outer.radius - thickness)};
  const std::uint32_t faceColour = Packed(face);
  const std::uint32_t borderColour = Packed(border);
  // The larger of the two, because a square-cornered inner face can still begin beyond a small
  // outer arc.
  const int corner = std::max(radius, thickness);
  for (int y = std::max(top, 0); y < std::min(bottom, surface.height); ++y) {
    std::uint32_t* row = surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride;
    const bool cornerRow = y < top + corner || y >= bottom - corner;
    for (int x = std::max(left, 0); x < std::min(right, surface.width); ++x) {
      const bool cornerColumn = x < left + corner || x >= right - corner;
      if (cornerRow && cornerColumn) {
        const float outside =
            Coverage(x, y, [&](float sx, float sy) { return outer.Contains(sx, sy); });
        const float within =
            Coverage(x, y, [&](float sx, float sy) { return inner.Contains(sx, sy); });
        // The inner shape lies within the outer, so the difference is the outline's share. With 48
        // samples in outer and 16 in inner, the pixel is half border, a quarter face and a quarter
        // what was there.
        row[x] = Mix(row[x], borderColour, faceColour, outside - within, within);
        continue;
      }
      const bool edge = x < left + thickness || x >= right - thickness || y < top + thickness ||
                        y >= bottom - thickness;
      row[x] = edge ? borderColour : faceColour;
    }
  }
}

void StrokePolyline(const Surface& surface, const PointF* points, int count, float width,
                    Colour colour) noexcept {
  // A single point draws nothing, while two equal points draw a round dot.
  if (surface.pixels == nullptr || points == nullptr || count < 2 || width <= 0) return;
  const float half = width / 2;
  float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
  for (int i = 1; i < count; ++i) {
    minX = std::min(minX, points[i].x);
    maxX = std::max(maxX, points[i].x);
    minY = std::min(minY, points[i].y);
    maxY = std::max(maxY, points[i].y);
  }
  // The box round all points, widened by half the stroke; x1 and y1 are exclusive. Points from x =
  // 2 to 8 at width 3 give floor(0.5) = 0 and ceil(9.5) + 1 = 11.
  const int x0 = std::max(0, static_cast<int>(std::floor(minX - half)));
  const int x1 = std::min(surface.width, static_cast<int>(std::ceil(maxX + half)) + 1);
  const int y0 = std::max(0, static_cast<int>(std::floor(minY - half)));
  const int y1 = std::min(surface.height, static_cast<int>(std::ceil(maxY + half)) + 1);
  const std::uint32_t ink = Packed(colour);
  // A sample counts once however many segments reach it, so joins and crossings are not blended
  // twice.
  const auto inside = [&](float x, float y) {
    for (int i = 1; i < count; ++i) {
      if (SquaredDistanceToSegment(x, y, points[i - 1], points[i]) <= half * half) return true;
    }
    return false;
  };
  for (int y = y0; y < y1; ++y) {
    std::uint32_t* row = surface.pixels + static_cast<std::ptrdiff_t>(y) * surface.stride;
    for (int x = x0; x < x1; ++x) row[x] = Blend(row[x], ink, Coverage(x, y, inside));
  }
}

}  // namespace ui::raster
