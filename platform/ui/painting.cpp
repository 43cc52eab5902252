#include "platform/ui/painting.h"

#include "platform/ui/gdiplus_include.h"

namespace ui::detail {
namespace {

Gdiplus::Color GdiplusColour(Colour colour) noexcept {
  return Gdiplus::Color(255, colour.red, colour.green, colour.blue);
}

}  // namespace

COLORREF ToColorRef(Colour colour) noexcept { return RGB(colour.red, colour.green, colour.blue); }

BufferedPaint::BufferedPaint(HDC target, int width, int height) noexcept
    : target_(target), width_(width), height_(height) {
  if (width <= 0 || height <= 0) return;
  memory_.reset(::CreateCompatibleDC(target));
  bitmap_.reset(::CreateCompatibleBitmap(target, width, height));
  if (!memory_ || !bitmap_) {
    memory_.reset();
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

void FillSolid(HDC dc, const RECT& area, Colour colour) noexcept {
  const COLORREF previous = ::SetBkColor(dc, ToColorRef(colour));
  ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
  ::SetBkColor(dc, previous);
}

void FillRoundRect(HDC dc, const RECT& area, int radius, Colour face, Colour border) noexcept {
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  graphics.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
  // The line is centred on the path: inset by half a pixel so it lands on whole pixels.
  const Gdiplus::REAL left = static_cast<Gdiplus::REAL>(area.left) + 0.5f;
  const Gdiplus::REAL top = static_cast<Gdiplus::REAL>(area.top) + 0.5f;
  const Gdiplus::REAL width = static_cast<Gdiplus::REAL>(area.right - area.left) - 1.0f;
  const Gdiplus::REAL height = static_cast<Gdiplus::REAL>(area.bottom - area.top) - 1.0f;
  if (width <= 0 || height <= 0) return;
  const Gdiplus::REAL diameter =
      std::min({static_cast<Gdiplus::REAL>(2 * radius), width, height});
  Gdiplus::GraphicsPath path;
  if (diameter >= 1.0f) {
    path.AddArc(left, top, diameter, diameter, 180, 90);
    path.AddArc(left + width - diameter, top, diameter, diameter, 270, 90);
    path.AddArc(left + width - diameter, top + height - diameter, diameter, diameter, 0, 90);
    path.AddArc(left, top + height - diameter, diameter, diameter, 90, 90);
    path.CloseFigure();
  } else {
    path.AddRectangle(Gdiplus::RectF(left, top, width, height));
  }
  Gdiplus::SolidBrush brush(GdiplusColour(face));
  graphics.FillPath(&brush, &path);
  Gdiplus::Pen pen(GdiplusColour(border), 1.0f);
  graphics.DrawPath(&pen, &path);
}

void StrokeLines(HDC dc, const POINT* points, int count, float width, Colour colour) noexcept {
  if (count < 2) return;
  Gdiplus::Graphics graphics(dc);
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  Gdiplus::Pen pen(GdiplusColour(colour), width);
  pen.SetStartCap(Gdiplus::LineCapRound);
  pen.SetEndCap(Gdiplus::LineCapRound);
  pen.SetLineJoin(Gdiplus::LineJoinRound);
  for (int i = 1; i < count; ++i) {
    graphics.DrawLine(&pen, static_cast<Gdiplus::REAL>(points[i - 1].x),
                      static_cast<Gdiplus::REAL>(points[i - 1].y),
                      static_cast<Gdiplus::REAL>(points[i].x), static_cast<Gdiplus::REAL>(points[i].y));
  }
}

// GDI rather than GDI+ for text: it is grid-fitted, honours the font's ClearType quality and links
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
