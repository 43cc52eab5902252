#include <algorithm>

#include "platform/fault/fault_boundary.h"
#include "platform/ui/control_state.h"
#include "platform/ui/dpi.h"
#include "platform/ui/font.h"
#include "platform/ui/frame.h"
#include "platform/ui/painting.h"
#include "platform/win32/wide.h"

namespace ui {
namespace detail {

constexpr int kVisibleEntries = 8;

namespace {

constexpr int kTextPadding = 6;
constexpr int kArrowWidth = 22;
constexpr int kEntryHeight = 22;

std::wstring EntryText(HWND combo, int index) {
  const LRESULT length = ::SendMessageW(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0);
  if (length == CB_ERR || length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const LRESULT copied = ::SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(index),
                                        reinterpret_cast<LPARAM>(text.data()));
  text.resize(copied == CB_ERR ? 0 : static_cast<std::size_t>(copied));
  return text;
}

// A chevron through pixel centres, its stroke scaled with the DPI and antialiased.
void DrawArrow(const BufferedPaint& paint, const RECT& field, Colour colour, int dpi) noexcept {
  const float cx = static_cast<float>(field.right - Scale(kArrowWidth, dpi) / 2) + 0.5f;
  const float cy = static_cast<float>((field.top + field.bottom) / 2) + 0.5f;
  const auto half = static_cast<float>(Scale(4, dpi));
  const raster::PointF chevron[] = {
      {cx - half, cy - half / 2}, {cx, cy + half / 2}, {cx + half, cy - half / 2}};
  StrokeLines(paint, chevron, 3, 1.5f * static_cast<float>(dpi) / kBaseDpi, colour);
}

}  // namespace

int DropListHeight(int rows, int dpi) noexcept {
  return Scale(kEntryHeight, dpi) * std::clamp(rows, 1, kVisibleEntries) + Scale(2, dpi);
}

namespace {

// The drop-down's height is set through the window's height, which a combo box keeps for its
// list: room for the entries there are, up to kVisibleEntries, and for one row when there are
// none, so an empty list never drops open as a tall blank box.
int DropRowsFor(HWND combo) noexcept {
  const LRESULT count = ::SendMessageW(combo, CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 1 : static_cast<int>(std::clamp<LRESULT>(count, 1, kVisibleEntries));
}

// The field's height asked of the combo box this thread is creating: the system measures the
// field inside CreateWindowExW, before the window is the kit's.
thread_local int creatingFieldHeight = 0;

// What the system adds around the item height of a drop-down list's field: its frame and margins,
// 10 pixels at every DPI under Wine. Where a system adds another, FitComboHeight corrects the
// field with one more resize.
constexpr int kFieldFrame = 10;

class CreatingField {
 public:
  explicit CreatingField(int height) noexcept { creatingFieldHeight = height; }
  ~CreatingField() { creatingFieldHeight = 0; }
  CreatingField(const CreatingField&) = delete;
  CreatingField& operator=(const CreatingField&) = delete;
};

}  // namespace

int ComboFieldItemHeight(int dpi) noexcept {
  if (creatingFieldHeight > kFieldFrame) return creatingFieldHeight - kFieldFrame;
  return Scale(16, dpi);
}

// Resizing a combo box costs milliseconds under Wine: only a change of rows resizes it.
void FitDropHeight(BaseControl::State& state) noexcept {
  const HWND combo = state.window;
  const int rows = DropRowsFor(combo);
  if (rows == state.dropRows) return;
  state.dropRows = rows;
  ::SetWindowPos(
      combo, nullptr, 0, 0, Scale(state.logical.right - state.logical.left, state.dpi),
      Scale(state.logical.bottom - state.logical.top, state.dpi) + DropListHeight(rows, state.dpi),
      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

namespace {

// The combo box's own list window; null where the system gives none.
HWND ListWindow(HWND combo) noexcept {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return ::GetComboBoxInfo(combo, &info) ? info.hwndList : nullptr;
}

// With its redraw held, the list takes an entry without invalidating itself and updating its
// scroll bar each time (under Wine two round trips to the server an entry); letting it go again
// does both once.
void SetListRedraw(HWND combo, bool redraw) noexcept {
  const HWND list = ListWindow(combo);
  if (list != nullptr) ::SendMessageW(list, WM_SETREDRAW, redraw ? TRUE : FALSE, 0);
}

}  // namespace

void FitListToEntries(BaseControl::State& state) noexcept {
  if (state.listRedrawHeld) {
    state.listRedrawHeld = false;
    SetListRedraw(state.window, true);
  }
  FitDropHeight(state);
}

// The field's height is the item height of entry -1 plus the frame the system puts around it;
// the frame differs between systems, so the item height is fitted until the whole is the height
// asked for.
void FitComboHeight(BaseControl::State& state) noexcept {
  const HWND combo = state.window;
  const int wanted = Scale(state.logical.bottom - state.logical.top, state.dpi);
  ::SendMessageW(combo, CB_SETITEMHEIGHT, 0, Scale(kEntryHeight, state.dpi));
  // What CB_GETITEMHEIGHT gives back need not be what was set (Wine adds its margin), so the
  // correction is made on the value set.
  LRESULT requested = ::SendMessageW(combo, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  for (int attempt = 0; requested != CB_ERR && attempt < 4; ++attempt) {
    RECT rect{};
    ::GetWindowRect(combo, &rect);
    const int difference = wanted - (rect.bottom - rect.top);
    if (difference == 0) break;
    requested = std::max<LRESULT>(1, requested + difference);
    ::SendMessageW(combo, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), requested);
  }
  ::SendMessageW(combo, CB_SETMINVISIBLE, kVisibleEntries, 0);
}

void PaintComboField(const BaseControl::State& state, HDC target) noexcept {
  const HWND combo = state.window;
  const Theme& theme = ThemeAround(::GetParent(combo));
  RECT area{};
  ::GetClientRect(combo, &area);
  const BufferedPaint buffer(target, area.right, area.bottom);
  const HDC dc = buffer.dc();
  const win32::SelectedObject font(dc, KitFont(state.dpi));
  const bool enabled = ::IsWindowEnabled(combo) != FALSE;
  const bool focusCue = enabled && ::GetFocus() == combo && KeyboardCuesAround(::GetParent(combo));
  const bool active =
      enabled && (state.hot || ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE);

  FillSolid(dc, area, theme.background);
  const Outline outline = OutlineFor(theme, theme.fieldBorder, focusCue, active, state.dpi);
  FillRoundRect(buffer, area, Scale(theme.cornerRadius, state.dpi), outline.thickness,
                theme.fieldFace, outline.colour);
  const LRESULT current = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (current != CB_ERR) {
    fault::GuardWindowProcedure([&] {
      const RECT textArea{area.left + Scale(kTextPadding, state.dpi), area.top,
                          area.right - Scale(kArrowWidth, state.dpi), area.bottom};
      DrawTextLine(dc, EntryText(combo, static_cast<int>(current)), textArea,
                   enabled ? theme.text : theme.disabledText, DT_LEFT | DT_VCENTER);
    });
  }
  DrawArrow(buffer, area, enabled ? theme.arrow : theme.disabledText, state.dpi);
}

// Entries of the open list, and the field when the combo box draws it itself.
void DrawComboItem(const BaseControl::State& state, const DRAWITEMSTRUCT& item) noexcept {
  const Theme& theme = ThemeAround(::GetParent(item.hwndItem));
  const HDC dc = item.hDC;
  const win32::SelectedObject font(dc, KitFont(state.dpi));
  const bool field = (item.itemState & ODS_COMBOBOXEDIT) != 0;
  const bool selected = !field && (item.itemState & ODS_SELECTED) != 0;
  FillSolid(dc, item.rcItem,
            selected ? theme.listSelected
            : field  ? theme.fieldFace
                     : theme.listBackground);
  if (item.itemID == static_cast<UINT>(-1)) return;
  fault::GuardWindowProcedure([&] {
    RECT textArea = item.rcItem;
    textArea.left += Scale(kTextPadding, state.dpi);
    DrawTextLine(dc, EntryText(item.hwndItem, static_cast<int>(item.itemID)), textArea,
                 selected ? theme.listSelectedText : theme.text, DT_LEFT | DT_VCENTER);
  });
}

}  // namespace detail

// A drop-down list (CBS_DROPDOWNLIST) keeping its entries as list strings: the keyboard opens
// it (F4, Alt+Down) and moves through it as in any other program. The field and the entries are
// drawn by the kit. The caption has no place in a drop-down list and is not shown.
bool ComboBox::Create(HWND parent, int x, int y, int width, int height, const ::Text&) noexcept {
  Release();
  return fault::GuardOperation(false, [&] {
    state_ = std::make_unique<State>(State::Kind::ComboBox);
    state_->logical = RECT{x, y, x + width, y + height};
    const DWORD style =
        CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP;
    // Made with the room of a full list, which saves resizing a list of that many entries or
    // more as it first drops (milliseconds under Wine), and measured to its field's height.
    const int dpi = detail::DpiAround(parent);
    state_->dropRows = detail::kVisibleEntries;
    const int listRoom = detail::DropListHeight(state_->dropRows, dpi);
    HWND made = nullptr;
    {
      const detail::CreatingField field(detail::Scale(height, dpi));
      made = detail::CreateControlWindow(*state_, L"COMBOBOX", style, parent, std::wstring(),
                                         listRoom);
    }
    if (made == nullptr) return false;
    detail::FitComboHeight(*state_);
    return true;
  });
}

void ComboBox::OnSelectionChanged(Handler handler) noexcept {
  if (state_) state_->onSelectionChanged = std::move(handler);
}

void ComboBox::AddItem(const ::Text& item) noexcept {
  if (!state_ || state_->window == nullptr) return;
  // A closed list is neither drawn nor fitted once an entry: both wait for it to drop
  // (FitListToEntries).
  if (!state_->listRedrawHeld &&
      ::SendMessageW(state_->window, CB_GETDROPPEDSTATE, 0, 0) == FALSE) {
    detail::SetListRedraw(state_->window, false);
    state_->listRedrawHeld = true;
  }
  fault::GuardOperation([&] {
    const std::wstring entry = win32::WideFromText(item);
    ::SendMessageW(state_->window, CB_INSERTSTRING, static_cast<WPARAM>(-1),
                   reinterpret_cast<LPARAM>(entry.c_str()));
  });
}

int ComboBox::ItemCount() const noexcept {
  if (!state_ || state_->window == nullptr) return 0;
  const LRESULT count = ::SendMessageW(state_->window, CB_GETCOUNT, 0, 0);
  return count == CB_ERR ? 0 : static_cast<int>(count);
}

int ComboBox::CurrentItem() const noexcept {
  if (!state_ || state_->window == nullptr) return 0;
  const LRESULT current = ::SendMessageW(state_->window, CB_GETCURSEL, 0, 0);
  return current == CB_ERR ? 0 : static_cast<int>(current) + 1;
}

// CB_SETCURSEL sends no notification, so the program's handler does not run.
void ComboBox::CurrentItem(int index) noexcept {
  if (index < 1 || index > ItemCount()) return;
  ::SendMessageW(state_->window, CB_SETCURSEL, static_cast<WPARAM>(index - 1), 0);
  state_->reportedSelection = index - 1;
}

::Text ComboBox::ItemText(int index) const noexcept {
  if (index < 1 || index > ItemCount()) return {};
  return fault::GuardOperation(
      ::Text(), [&] { return win32::TextFromWide(detail::EntryText(state_->window, index - 1)); });
}

}  // namespace ui
