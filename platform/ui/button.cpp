#include <algorithm>

#include "platform/fault/fault_boundary.h"
#include "platform/ui/control_state.h"
#include "platform/ui/dpi.h"
#include "platform/ui/font.h"
#include "platform/ui/frame.h"
#include "platform/ui/ico_file.h"
#include "platform/ui/painting.h"
#include "platform/win32/wide.h"

namespace ui {
namespace detail {
namespace {

constexpr int kIconSize = 16;
constexpr int kIconGap = 4;

}  // namespace

void LoadButtonIcon(BaseControl::State& state) noexcept {
  state.icon.reset();
  const int size = Scale(kIconSize, state.dpi);
  const auto picture = PickIcoPicture(state.iconFile, size);
  if (!picture) return;
  // The picture's bytes are what an icon resource holds; the system scales it to `size`.
  state.icon.reset(::CreateIconFromResourceEx(
      const_cast<BYTE*>(state.iconFile.data() + picture->offset), static_cast<DWORD>(picture->size),
      TRUE, 0x00030000, size, size, LR_DEFAULTCOLOR));
}

// The face follows the button's state: pressed, under the mouse, or plain; the line around it
// takes the accent colour under the mouse, and doubles in width while the button has the
// keyboard focus and the window shows focus cues, so focus never reads as hover.
void DrawButton(const BaseControl::State& state, const DRAWITEMSTRUCT& item) noexcept {
  const Theme& theme = ThemeAround(::GetParent(item.hwndItem));
  const RECT& area = item.rcItem;
  const BufferedPaint buffer(item.hDC, area.right, area.bottom);
  const HDC dc = buffer.dc();
  const win32::SelectedObject font(dc, KitFont(state.dpi));
  const bool pressed = (item.itemState & ODS_SELECTED) != 0;
  const bool focused = (item.itemState & ODS_FOCUS) != 0;
  const bool disabled = (item.itemState & ODS_DISABLED) != 0;

  FillSolid(dc, area, theme.background);
  const Colour face = pressed     ? theme.buttonPressed
                      : state.hot ? theme.buttonHover
                                  : theme.buttonFace;
  const bool focusCue = focused && !disabled && KeyboardCuesAround(::GetParent(item.hwndItem));
  const Outline outline =
      OutlineFor(theme, theme.buttonBorder, focusCue, state.hot && !disabled, state.dpi);
  FillRoundRect(buffer, area, Scale(theme.cornerRadius, state.dpi), outline.thickness, face,
                outline.colour);

  std::wstring caption;
  fault::GuardWindowProcedure([&] { caption = WindowTextOf(item.hwndItem); });
  const Colour text = disabled ? theme.disabledText : theme.text;
  const int shift = pressed ? Scale(1, state.dpi) : 0;
  if (!state.icon) {
    RECT textArea{area.left + shift, area.top + shift, area.right + shift, area.bottom + shift};
    DrawTextLine(dc, caption, textArea, text, DT_CENTER | DT_VCENTER);
    return;
  }
  const int iconSize = Scale(kIconSize, state.dpi);
  SIZE extent{};
  if (!caption.empty()) {
    ::GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &extent);
  }
  const int gap = caption.empty() ? 0 : Scale(kIconGap, state.dpi);
  const int width = area.right - area.left;
  const int left =
      area.left + std::max(0, (width - (iconSize + gap + static_cast<int>(extent.cx))) / 2) + shift;
  const int top = area.top + (area.bottom - area.top - iconSize) / 2 + shift;
  ::DrawIconEx(dc, left, top, state.icon.get(), iconSize, iconSize, 0, nullptr, DI_NORMAL);
  DrawTextLine(dc, caption,
               RECT{left + iconSize + gap, area.top + shift, area.right, area.bottom + shift}, text,
               DT_LEFT | DT_VCENTER);
}

}  // namespace detail

// Owner-drawn, but a BUTTON still: it takes the focus, Space presses it, and its caption is its
// window text.
bool Button::Create(HWND parent, int x, int y, int width, int height,
                    const ::Text& caption) noexcept {
  Release();
  return fault::GuardOperation(false, [&] {
    state_ = std::make_unique<State>(State::Kind::Button);
    state_->logical = RECT{x, y, x + width, y + height};
    return detail::CreateControlWindow(*state_, L"BUTTON", BS_OWNERDRAW | WS_TABSTOP, parent,
                                       win32::WideFromText(caption)) != nullptr;
  });
}

bool Button::Icon(const ByteSet& icoFile) noexcept {
  if (!state_) return false;
  const bool kept = fault::GuardOperation(false, [&] {
    state_->iconFile = icoFile;
    return true;
  });
  if (!kept) return false;
  detail::LoadButtonIcon(*state_);
  if (state_->window != nullptr) ::InvalidateRect(state_->window, nullptr, FALSE);
  return static_cast<bool>(state_->icon);
}

void Button::OnClick(Handler handler) noexcept {
  if (state_) state_->onClick = std::move(handler);
}

}  // namespace ui
