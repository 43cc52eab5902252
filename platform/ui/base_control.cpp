#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>

#include "platform/fault/fault_boundary.h"
#include "platform/ui/control_state.h"
#include "platform/ui/dpi.h"
#include "platform/ui/font.h"
#include "platform/ui/frame.h"
#include "platform/ui/kit_defaults.h"
#include "platform/win32/wide.h"

namespace ui {
namespace detail {
namespace {

constexpr wchar_t kControlProperty[] = L"Ex_DirectUI.Control";
constexpr UINT_PTR kSubclassId = 0x4B495455;  // one subclass of ours a window
constexpr int kTooltipGapAt96 = 20;
constexpr LPARAM kAltHeld = 1 << 29;

LRESULT CALLBACK TooltipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data);

// A combo box is not given the font: the kit draws its field and its entries, in the kit's font,
// and a font makes Wine measure the field anew from it, which costs a resize and another to fit
// the field again.
void GiveKitFont(const BaseControl::State& state) noexcept {
  if (state.kind == BaseControl::State::Kind::ComboBox) return;
  ::SendMessageW(state.window, WM_SETFONT, reinterpret_cast<WPARAM>(KitFont(state.dpi)), FALSE);
}

RECT ScaledRect(const RECT& logical, int dpi) noexcept {
  return RECT{Scale(logical.left, dpi), Scale(logical.top, dpi), Scale(logical.right, dpi),
              Scale(logical.bottom, dpi)};
}

void Rescale(BaseControl::State& state, int dpi) noexcept {
  state.dpi = dpi;
  const RECT rect = ScaledRect(state.logical, dpi);
  ::SetWindowPos(state.window, nullptr, rect.left, rect.top, rect.right - rect.left,
                 rect.bottom - rect.top, SWP_NOZORDER | SWP_NOACTIVATE);
  GiveKitFont(state);
  if (state.tooltip != nullptr) {
    ::SendMessageW(state.tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(KitFont(dpi)), FALSE);
  }
  if (state.kind == BaseControl::State::Kind::ComboBox) {
    // The move above gave the window the field's height alone, and so the list no room.
    FitComboHeight(state);
    state.dropRows = 0;
    FitDropHeight(state);
  }
  if (!state.iconFile.empty()) LoadButtonIcon(state);
  ::InvalidateRect(state.window, nullptr, TRUE);
}

void TrackHover(BaseControl::State& state) noexcept {
  if (!state.hot) {
    state.hot = true;
    ::InvalidateRect(state.window, nullptr, FALSE);
  }
  if (!state.trackingMouse) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, state.window, 0};
    state.trackingMouse = ::TrackMouseEvent(&track) != FALSE;
  }
}

void DestroyTooltip(BaseControl::State& state) noexcept {
  if (state.tooltip != nullptr && ::IsWindow(state.tooltip)) {
    ::RemoveWindowSubclass(state.tooltip, TooltipProc, kSubclassId);
    ::DestroyWindow(state.tooltip);
  }
  state.tooltip = nullptr;
}

// Where a tooltip goes when it shows: below the pointer by the gap the system leaves at 96 DPI,
// scaled to the control's DPI (a fixed gap of 96-DPI pixels would put the tip over the control's
// own caption at 192 DPI), and above the pointer when there is no room below.
void PlaceTooltip(const BaseControl::State& state, WINDOWPOS& position) noexcept {
  POINT pointer{};
  if (!::GetCursorPos(&pointer)) return;
  RECT tip{};
  ::GetWindowRect(position.hwnd, &tip);
  const int width = (position.flags & SWP_NOSIZE) != 0 ? tip.right - tip.left : position.cx;
  const int height = (position.flags & SWP_NOSIZE) != 0 ? tip.bottom - tip.top : position.cy;
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  const bool known =
      ::GetMonitorInfoW(::MonitorFromPoint(pointer, MONITOR_DEFAULTTONEAREST), &monitor) != FALSE;
  int x = pointer.x;
  int y = pointer.y + Scale(kTooltipGapAt96, state.dpi);
  if (known) {
    const RECT& work = monitor.rcWork;
    if (y + height > work.bottom) y = pointer.y - height - Scale(kTooltipGapAt96 / 4, state.dpi);
    x = std::max(static_cast<int>(work.left), std::min(x, static_cast<int>(work.right) - width));
  }
  position.x = x;
  position.y = y;
  position.flags &= ~static_cast<UINT>(SWP_NOMOVE);
}

LRESULT CALLBACK TooltipProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                             DWORD_PTR data) {
  if (message == WM_WINDOWPOSCHANGING) {
    auto& position = *reinterpret_cast<WINDOWPOS*>(lParam);
    const auto& state = *reinterpret_cast<const BaseControl::State*>(data);
    const bool moves = (position.flags & SWP_NOMOVE) == 0 || (position.flags & SWP_SHOWWINDOW) != 0;
    // At 96 DPI the system's own place is the right one.
    if (moves && state.dpi > kBaseDpi) PlaceTooltip(state, position);
  } else if (message == WM_NCDESTROY) {
    ::RemoveWindowSubclass(window, TooltipProc, kSubclassId);
  }
  return ::DefSubclassProc(window, message, wParam, lParam);
}

bool HasNonClientArea(HWND window) noexcept {
  RECT outer{};
  RECT client{};
  if (!::GetWindowRect(window, &outer) || !::GetClientRect(window, &client)) return true;
  return outer.right - outer.left != client.right || outer.bottom - outer.top != client.bottom;
}

// A combo box also paints parts of itself outside WM_PAINT (on focus, selection and key
// changes); repainting the whole field after those keeps the kit's look on top.
bool ComboRepaintsAfter(UINT message) noexcept {
  switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case CB_SETCURSEL:
    case CB_RESETCONTENT:
    case CB_DELETESTRING:
    case CB_SHOWDROPDOWN:
      return true;
    default:
      return false;
  }
}

LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Gives the window its own procedure back where the kit's is still the one the window calls
// (another subclass may since sit on top of it, which then keeps calling the kit's, which hands
// on), and forgets the state.
void Detach(BaseControl::State& state, HWND window) noexcept {
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)) == ControlWindowProc) {
    ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(state.classProc));
  }
  ::SetWindowLongPtrW(window, GWLP_USERDATA, 0);
  ::RemovePropW(window, kControlProperty);
}

// The control's own procedure, for what the kit leaves to it.
LRESULT CallClassProc(const BaseControl::State& state, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam) noexcept {
  return ::CallWindowProcW(state.classProc, window, message, wParam, lParam);
}

LRESULT ControlProc(BaseControl::State& state, HWND window, UINT message, WPARAM wParam,
                    LPARAM lParam) {
  const bool combo = state.kind == BaseControl::State::Kind::ComboBox;
  if (message == RescaleMessage()) {
    Rescale(state, static_cast<int>(wParam));
    return 0;
  }
  if (HandleMakeTooltip(state, message)) return 0;
  switch (message) {
    case WM_ERASEBKGND:
      return 1;  // every pixel is painted by the kit
    case WM_NCPAINT:
      // No control of the kit has a frame or a scroll bar of its own; the default handling would
      // still get a window device context for nothing (under Wine requests to the server, a
      // third of a millisecond a control at every show).
      if (!HasNonClientArea(window)) return 0;
      break;
    case WM_KEYDOWN:
      ShowKeyboardCues(::GetAncestor(window, GA_ROOT));
      break;
    case WM_SYSKEYDOWN:
      ShowKeyboardCues(::GetAncestor(window, GA_ROOT));
      // Alt+F4 is the window's, whichever control has the focus and whichever loop dispatches:
      // a combo box keeps its system keys to itself, so the close is asked for here, as the
      // system's default handling does for other windows.
      if (wParam == VK_F4 && (lParam & kAltHeld) != 0) {
        ::PostMessageW(::GetAncestor(window, GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        return 0;
      }
      break;
    case WM_MOUSEMOVE:
      TrackHover(state);
      break;
    case WM_MOUSELEAVE:
      state.trackingMouse = false;
      state.hot = false;
      ::InvalidateRect(window, nullptr, FALSE);
      break;
    case WM_LBUTTONDBLCLK:
      // An owner-drawn button reports a quick second click as a double click and not as a
      // click; every click is a click here.
      if (state.kind == BaseControl::State::Kind::Button) {
        return CallClassProc(state, window, WM_LBUTTONDOWN, wParam, lParam);
      }
      break;
    case WM_PAINT:
      if (combo) {
        PAINTSTRUCT paint{};
        const HDC dc = ::BeginPaint(window, &paint);
        if (dc != nullptr) PaintComboField(state, dc);
        ::EndPaint(window, &paint);
        return 0;
      }
      break;
    case WM_PRINTCLIENT:
      if (combo) {
        PaintComboField(state, reinterpret_cast<HDC>(wParam));
        return 0;
      }
      break;
    case WM_NCDESTROY: {
      const WNDPROC classProc = state.classProc;
      Detach(state, window);
      DestroyTooltip(state);
      state.window = nullptr;
      return ::CallWindowProcW(classProc, window, message, wParam, lParam);
    }
    default:
      break;
  }
  const LRESULT result = CallClassProc(state, window, message, wParam, lParam);
  if (combo && ComboRepaintsAfter(message)) ::InvalidateRect(window, nullptr, FALSE);
  return result;
}

// The kit takes a control's messages by replacing its window procedure (the state in the window's
// user data) and not through the common controls' subclass chain: under Wine that chain looks up
// window properties in the server for every message, some 0.2 ms each, which a list of a
// thousand entries pays a thousand times over. A window whose state has gone (between Release and
// its destruction) is handed to its class's procedure.
LRESULT CALLBACK ControlWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* state = reinterpret_cast<BaseControl::State*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (state == nullptr || state->window != window) {
    const auto classProc = reinterpret_cast<WNDPROC>(::GetClassLongPtrW(window, GCLP_WNDPROC));
    return ::CallWindowProcW(classProc, window, message, wParam, lParam);
  }
  return ControlProc(*state, window, message, wParam, lParam);
}

void RaiseSelectionChanged(BaseControl::State& state, int selection) noexcept {
  state.reportedSelection = selection;
  RunHandler(state.onSelectionChanged);
}

// A pick in the open list (CBN_SELENDOK while it is dropped: a click or Enter) always raises the
// event, also for the entry already selected. A list closed without a pick (CBN_SELENDCANCEL:
// Esc, and a click outside where the system tells it so) keeps the selection it dropped with: the
// row the pointer rested on, which some systems make the selection as the pointer moves, is put
// back. Every other way the selection can move
// (an arrow key, the wheel or a typed letter on the closed field) is caught when the system
// tells of a change, an end or the list closing: the event then runs only if the selection is
// not the one the program last heard of, so the program always shows what the field shows and
// hears nothing when nothing moved. An empty list has nothing to pick.
void HandleComboNotification(BaseControl::State& state, HWND combo, UINT code) noexcept {
  if (code == CBN_DROPDOWN) {
    const LRESULT dropped = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
    state.selectionWhenDropped = dropped == CB_ERR ? -1 : static_cast<int>(dropped);
    return;
  }
  if (code != CBN_SELENDOK && code != CBN_SELCHANGE && code != CBN_SELENDCANCEL &&
      code != CBN_CLOSEUP) {
    return;
  }
  if (code == CBN_SELENDCANCEL && state.selectionWhenDropped >= 0 &&
      ::SendMessageW(combo, CB_GETCURSEL, 0, 0) != state.selectionWhenDropped) {
    ::SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(state.selectionWhenDropped), 0);
  }
  if (code == CBN_SELENDOK || code == CBN_SELENDCANCEL) state.selectionWhenDropped = -1;
  const LRESULT current = ::SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (current == CB_ERR) return;
  const int selection = static_cast<int>(current);
  const bool pickInOpenList =
      code == CBN_SELENDOK && ::SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0) != FALSE;
  if (pickInOpenList || selection != state.reportedSelection)
    RaiseSelectionChanged(state, selection);
}

}  // namespace

// A window whose procedure is the kit's holds its state in its user data; the property (a lookup
// in the server under Wine) is only asked where another subclass sits on top, a tooltip's say.
BaseControl::State* ControlOf(HWND window) noexcept {
  if (window == nullptr) return nullptr;
  if (reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(window, GWLP_WNDPROC)) == ControlWindowProc) {
    return reinterpret_cast<BaseControl::State*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  }
  return static_cast<BaseControl::State*>(::GetPropW(window, kControlProperty));
}

HWND CreateControlWindow(BaseControl::State& state, const wchar_t* className, DWORD style,
                         HWND parent, const std::wstring& text, int extraHeight) noexcept {
  if (parent == nullptr || !::IsWindow(parent)) return nullptr;
  state.dpi = DpiAround(parent);
  RECT rect = ScaledRect(state.logical, state.dpi);
  rect.bottom += extraHeight;
  const int id = NextControlId(parent);
  const HWND window =
      ::CreateWindowExW(0, className, text.c_str(), style | WS_CHILD | WS_VISIBLE, rect.left,
                        rect.top, rect.right - rect.left, rect.bottom - rect.top, parent,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), KitInstance(), nullptr);
  if (window == nullptr) return nullptr;
  state.window = window;
  ::SetPropW(window, kControlProperty, &state);
  ::SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&state));
  state.classProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlWindowProc)));
  GiveKitFont(state);
  return window;
}

void DestroyControlWindow(BaseControl::State& state) noexcept {
  const HWND window = state.window;
  if (window == nullptr) return;
  Detach(state, window);
  state.window = nullptr;
  DestroyTooltip(state);
  if (::IsWindow(window)) ::DestroyWindow(window);
}

void RunHandler(const Handler& handler) noexcept {
  if (!handler) return;
  // The program's handlers report failures themselves; nothing more can be done here. A copy
  // runs: the handler may replace its own binding, or end the program, while it runs.
  fault::GuardWindowProcedure([&] {
    const Handler running = handler;
    running();
  });
}

void HandleControlCommand(HWND control, UINT code) noexcept {
  BaseControl::State* state = ControlOf(control);
  if (state == nullptr) return;
  using Kind = BaseControl::State::Kind;
  if (state->kind == Kind::Button && code == BN_CLICKED) {
    RunHandler(state->onClick);
    return;
  }
  if (state->kind == Kind::ComboBox) {
    // Sent before the list is placed and shown: it drops at the height fitted here.
    if (code == CBN_DROPDOWN) FitListToEntries(*state);
    HandleComboNotification(*state, control, code);
    ::InvalidateRect(control, nullptr, FALSE);  // dropped, closed, focus: the border changes
  }
}

bool DrawControlItem(const DRAWITEMSTRUCT& item) noexcept {
  const BaseControl::State* state = ControlOf(item.hwndItem);
  if (state == nullptr) return false;
  switch (state->kind) {
    case BaseControl::State::Kind::Button:
      DrawButton(*state, item);
      break;
    case BaseControl::State::Kind::Label:
      DrawLabel(*state, item);
      break;
    case BaseControl::State::Kind::ComboBox:
      DrawComboItem(*state, item);
      break;
  }
  return true;
}

void MeasureControlItem(int dpi, MEASUREITEMSTRUCT& item) noexcept {
  if (item.CtlType != ODT_COMBOBOX) return;
  // The field's height is checked against the control's own once it exists (FitComboHeight).
  item.itemHeight = static_cast<UINT>(
      item.itemID == static_cast<UINT>(-1) ? ComboFieldItemHeight(dpi) : Scale(22, dpi));
}

std::wstring WindowTextOf(HWND window) {
  const int length = ::GetWindowTextLengthW(window);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = ::GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
  return text;
}

}  // namespace detail

BaseControl::BaseControl() noexcept = default;

BaseControl::~BaseControl() { Release(); }

HWND BaseControl::WindowHandle() const noexcept { return state_ ? state_->window : nullptr; }

void BaseControl::Release() noexcept {
  if (!state_) return;
  detail::DestroyControlWindow(*state_);
  state_.reset();
}

namespace detail {
namespace {

// Asks a control whose window was hidden when its tip was set to make its tooltip.
UINT MakeTooltipMessage() noexcept {
  static const UINT message = ::RegisterWindowMessageW(L"Ex_DirectUI.MakeTooltip");
  return message;
}

// The tooltip belongs to the top-level window, so it shows over anything, and relays the
// control's own mouse messages (TTF_SUBCLASS): no code of the program is involved.
bool MakeTooltip(BaseControl::State& state) noexcept {
  TTTOOLINFOW tool{};
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = ::GetParent(state.window);
  tool.uId = reinterpret_cast<UINT_PTR>(state.window);
  tool.lpszText = state.tip.data();
  if (state.tooltip == nullptr) {
    state.tooltip = ::CreateWindowExW(
        WS_EX_TOPMOST | WS_EX_TOOLWINDOW, TOOLTIPS_CLASSW, nullptr,
        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
        CW_USEDEFAULT, ::GetAncestor(state.window, GA_ROOT), nullptr, KitInstance(), nullptr);
    if (state.tooltip == nullptr) return false;
    ::SetWindowSubclass(state.tooltip, TooltipProc, kSubclassId,
                        reinterpret_cast<DWORD_PTR>(&state));
    ::SendMessageW(state.tooltip, WM_SETFONT, reinterpret_cast<WPARAM>(KitFont(state.dpi)), FALSE);
    return ::SendMessageW(state.tooltip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool)) != FALSE;
  }
  ::SendMessageW(state.tooltip, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  return true;
}

}  // namespace

// A tip can only show once its window is on the screen and the pointer has rested on the control,
// so a tooltip asked for while the window is hidden is made by the message loop, after the window
// has shown: creating it costs milliseconds of start-up under Wine.
bool HandleMakeTooltip(BaseControl::State& state, UINT message) noexcept {
  if (message != MakeTooltipMessage()) return false;
  if (state.tooltipPending) {
    state.tooltipPending = false;
    (void)MakeTooltip(state);
  }
  return true;
}

}  // namespace detail

// While the window is hidden the tip is kept and its tooltip made later (HandleMakeTooltip); the
// result then says the tip was taken.
bool BaseControl::Tips(const ::Text& tip) noexcept {
  if (!state_ || state_->window == nullptr) return false;
  State& state = *state_;
  const bool kept = fault::GuardOperation(false, [&] {
    state.tip = win32::WideFromText(tip);
    return true;
  });
  if (!kept) return false;
  if (state.tooltip == nullptr && !::IsWindowVisible(::GetAncestor(state.window, GA_ROOT))) {
    if (state.tooltipPending) return true;
    if (::PostMessageW(state.window, detail::MakeTooltipMessage(), 0, 0)) {
      state.tooltipPending = true;
      return true;
    }
  }
  state.tooltipPending = false;
  return detail::MakeTooltip(state);
}

}  // namespace ui
