/*
 * Creates a label as an owner-drawn STATIC and paints it. The caption is kept only as the window's
 * text: Create and Text set it, and DrawLabel reads it back at each paint, taking the colours from
 * the parent's theme and the font from the label's own DPI.
 */
#include "platform/fault/fault_boundary.h"
#include "platform/ui/control_state.h"
#include "platform/ui/font.h"
#include "platform/ui/frame.h"
#include "platform/ui/painting.h"
#include "platform/win32/wide.h"

namespace ui {
namespace detail {

void DrawLabel(const BaseControl::State& state, const DRAWITEMSTRUCT& item) noexcept {
  const Theme& theme = ThemeAround(::GetParent(item.hwndItem));
  const RECT& area = item.rcItem;
  const BufferedPaint buffer(item.hDC, area.right, area.bottom);
  const HDC dc = buffer.dc();
  // Declared after the buffer, so it is destroyed first, while the buffer's DC still exists.
  const win32::SelectedObject font(dc, KitFont(state.dpi));
  FillSolid(dc, area, theme.background);
  UINT align = DT_LEFT;
  if (state.align == Align::Centre) align = DT_CENTER;
  if (state.align == Align::Far) align = DT_RIGHT;
  // An exception must not leave this noexcept function; caught here it costs only the text, since
  // the background is already filled.
  fault::GuardWindowProcedure([&] {
    DrawTextLine(dc, WindowTextOf(item.hwndItem), area,
                 ::IsWindowEnabled(item.hwndItem) ? theme.text : theme.disabledText,
                 align | DT_VCENTER);
  });
}

}  // namespace detail

// A STATIC whose text is its window text; the kit draws it so it sits centred in its height, in
// the theme's colours, cut with an ellipsis when too long.
bool Label::Create(HWND parent, int x, int y, int width, int height, const ::Text& caption,
                   Align align) noexcept {
  Release();
  return fault::GuardOperation(false, [&] {
    state_ = std::make_unique<State>(State::Kind::Label);
    // Stored as edges: 10, 20, 100, 16 becomes 10, 20, 110, 36.
    state_->logical = RECT{x, y, x + width, y + height};
    state_->align = align;
    return detail::CreateControlWindow(*state_, L"STATIC", SS_OWNERDRAW, parent,
                                       win32::WideFromText(caption)) != nullptr;
  });
}

void Label::Text(const ::Text& text) noexcept {
  if (!state_ || state_->window == nullptr) return;
  // No erase is asked for, because DrawLabel fills the whole area itself.
  fault::GuardOperation([&] {
    ::SetWindowTextW(state_->window, win32::WideFromText(text).c_str());
    ::InvalidateRect(state_->window, nullptr, FALSE);
  });
}

}  // namespace ui
