#include "platform/ui/painting.h"

#include <algorithm>

#include "platform/ui/dpi.h"

namespace ui::detail {

COLORREF ToColorRef(Colour colour) noexcept { return RGB(colour.red, colour.green, colour.blue); }

BufferedPaint::BufferedPaint(HDC target, int width, int height) noexcept
    : target_(target), width_(width), height_(height) {
  if (width <= 0 || height <= 0) return;
  memory_.reset(::CreateCompatibleDC(target));
  // A top-down 32-bit section, so the kit can paint its shapes into the pixels themselves.
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  bitmap_.reset(::CreateDIBSection(target, &info, DIB_RGB_COLORS, &bits_, nullptr, 0));
  if (!memory_ || !bitmap_ || bits_ == nullptr) {
    memory_.reset();
    bits_ = nullptr;
    return;
  }
  previousBitmap_ = ::SelectObject(memory_.get(), bitmap_.get());
  // The target's font and mode carry over, so text drawn here matches text drawn there.
  ::SelectObject(memory_.get(), ::GetCurrentObject(target, OBJ_FONT));
  ::SetBkMode(memory_.get(), TRANSPARENT);
}

BufferedPaint::~BufferedPaint() {
  if (!memory_) return;
  ::BitBlt(target_, 0, 0, width_, height_, memory_.get(), 0, 0, SRCCOPY);
  ::SelectObject(memory_.get(), previousBitmap_);
}

// Without a bitmap (out of GDI resources) the drawing goes straight to the target: it flickers,
// but it still shows.
HDC BufferedPaint::dc() const noexcept { return memory_ ? memory_.get() : target_; }

raster::Surface BufferedPaint::Pixels() const noexcept {
  if (!memory_ || bits_ == nullptr) return {};
  ::GdiFlush();
  return raster::Surface{static_cast<std::uint32_t*>(bits_), width_, height_, width_};
}

void FillSolid(HDC dc, const RECT& area, Colour colour) noexcept {
  const COLORREF previous = ::SetBkColor(dc, ToColorRef(colour));
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
  ::SetBkColor(dc, previous);
}

// Without pixels to paint into, a plain square box still shows every side.
void FillRoundRect(const BufferedPaint& paint, const RECT& area, int radius, int thickness,
                   Colour face, Colour border) noexcept {
  const raster::Surface pixels = paint.Pixels();
  if (pixels.pixels != nullptr) {
    raster::PaintRoundedBox(pixels, area.left, area.top, area.right, area.bottom, radius, thickness,
                            face, border);
    return;
  }
  FillSolid(paint.dc(), area, border);
  const int inset = std::max(1, thickness);
  FillSolid(paint.dc(),
            RECT{area.left + inset, area.top + inset, area.right - inset, area.bottom - inset},
            face);
}

Outline OutlineFor(const Theme& theme, Colour plain, bool focusCue, bool active, int dpi) noexcept {
  const int line = std::max(1, Scale(1, dpi));
  if (focusCue) return Outline{2 * line, theme.accent};
  return Outline{line, active ? theme.accent : plain};
}

void StrokeLines(const BufferedPaint& paint, const raster::PointF* points, int count, float width,
                 Colour colour) noexcept {
  raster::StrokePolyline(paint.Pixels(), points, count, width, colour);
}

// GDI for text: it is grid-fitted, honours the font's ClearType quality and links
// in fallback fonts for characters the face lacks, as every other window on the system does.
void DrawTextLine(HDC dc, std::wstring_view text, RECT area, Colour colour, UINT format) noexcept {
  if (text.empty()) return;
  const COLORREF previous = ::SetTextColor(dc, ToColorRef(colour));
  const int previousMode = ::SetBkMode(dc, TRANSPARENT);
  ::DrawTextW(dc, text.data(), static_cast<int>(text.size()), &area,
              format | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  ::SetBkMode(dc, previousMode);
  ::SetTextColor(dc, previous);
}

}  // namespace ui::detail
