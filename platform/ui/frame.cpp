#include "platform/ui/frame.h"

#include <windowsx.h>

#include <array>
#include <optional>

#include "platform/fault/fault_boundary.h"
#include "platform/ui/control_state.h"
#include "platform/ui/dpi.h"
#include "platform/ui/font.h"
#include "platform/ui/kit_defaults.h"
#include "platform/ui/painting.h"
#include "platform/ui/window.h"

namespace ui::detail {
namespace {

constexpr UINT_PTR kFadeTimer = 1;
constexpr UINT kFadeTickMs = 15;

enum class Glyph { Close, Maximise, Minimise };

struct CaptionButton {
  Glyph glyph;
  RECT rect;
};

struct CaptionLayout {
  std::array<CaptionButton, 3> buttons{};
  int count = 0;
  int height = 0;
  int buttonsLeft = 0;  // the title ends here
};

CaptionLayout LayOutCaption(const Frame& frame) noexcept {
  CaptionLayout layout;
  RECT client{};
  ::GetClientRect(frame.window, &client);
  layout.height = Scale(frame.theme.captionHeight, frame.dpi);
  const int width = Scale(frame.theme.sysButtonWidth, frame.dpi);
  int right = client.right;
  const auto add = [&](unsigned bit, Glyph glyph) {
    if ((frame.captionButtons & bit) == 0) return;
    layout.buttons[layout.count++] = {glyph, RECT{right - width, 0, right, layout.height}};
    right -= width;
  };
  add(kCaptionClose, Glyph::Close);
  add(kCaptionMaximise, Glyph::Maximise);
  add(kCaptionMinimise, Glyph::Minimise);
  layout.buttonsLeft = right;
  return layout;
}

int CaptionButtonAt(const Frame& frame, POINT client) noexcept {
  const CaptionLayout layout = LayOutCaption(frame);
  for (int i = 0; i < layout.count; ++i) {
    if (::PtInRect(&layout.buttons[i].rect, client)) return i;
  }
  return -1;
}

void InvalidateCaption(const Frame& frame) noexcept {
  RECT caption{};
  ::GetClientRect(frame.window, &caption);
  caption.bottom = Scale(frame.theme.captionHeight, frame.dpi);
  ::InvalidateRect(frame.window, &caption, FALSE);
}

void DrawGlyph(const BufferedPaint& paint, Glyph glyph, const RECT& area, Colour colour,
               int dpi) noexcept {
  // Through pixel centres, so a line one pixel wide covers whole pixels.
  const float cx = static_cast<float>((area.left + area.right) / 2) + 0.5f;
  const float cy = static_cast<float>((area.top + area.bottom) / 2) + 0.5f;
  const auto half = static_cast<float>(Scale(5, dpi));
  const float width = static_cast<float>(dpi) / kBaseDpi;
  using raster::PointF;
  switch (glyph) {
    case Glyph::Close: {
      const PointF first[] = {{cx - half, cy - half}, {cx + half, cy + half}};
      const PointF second[] = {{cx + half, cy - half}, {cx - half, cy + half}};
      StrokeLines(paint, first, 2, width, colour);
      StrokeLines(paint, second, 2, width, colour);
      break;
    }
    case Glyph::Maximise: {
      const PointF box[] = {{cx - half, cy - half},
                            {cx + half, cy - half},
                            {cx + half, cy + half},
                            {cx - half, cy + half},
                            {cx - half, cy - half}};
      StrokeLines(paint, box, 5, width, colour);
      break;
    }
    case Glyph::Minimise: {
      const PointF line[] = {{cx - half, cy}, {cx + half, cy}};
      StrokeLines(paint, line, 2, width, colour);
      break;
    }
  }
}

void DrawCaption(const Frame& frame, const BufferedPaint& paint) noexcept {
  const HDC dc = paint.dc();
  const Theme& theme = frame.theme;
  const CaptionLayout layout = LayOutCaption(frame);
  int titleLeft = Scale(theme.titleIndent, frame.dpi);
  if ((frame.captionButtons & kCaptionIcon) != 0) {
    const int size = Scale(16, frame.dpi);
    const auto icon =
        reinterpret_cast<HICON>(::SendMessageW(frame.window, WM_GETICON, ICON_SMALL, 0));
    if (icon != nullptr) {
      ::DrawIconEx(dc, titleLeft, (layout.height - size) / 2, icon, size, size, 0, nullptr,
                   DI_NORMAL);
    }
    titleLeft += size + Scale(6, frame.dpi);
  }
  if ((frame.captionButtons & kCaptionTitle) != 0) {
    wchar_t title[256] = {};
    const int length = ::GetWindowTextW(frame.window, title, 256);
    DrawTextLine(dc, std::wstring_view(title, static_cast<std::size_t>(length)),
                 RECT{titleLeft, 0, layout.buttonsLeft, layout.height}, theme.title,
                 DT_LEFT | DT_VCENTER);
  }
  for (int i = 0; i < layout.count; ++i) {
    const CaptionButton& button = layout.buttons[i];
    const bool close = button.glyph == Glyph::Close;
    const bool pressed = frame.pressed == i && frame.hot == i;
    const bool hot = frame.hot == i && (frame.pressed == -1 || frame.pressed == i);
    if (pressed) {
      FillSolid(dc, button.rect, close ? theme.closePressed : theme.sysPressed);
    } else if (hot) {
      FillSolid(dc, button.rect, close ? theme.closeHover : theme.sysHover);
    }
    const Colour glyph = close && (hot || pressed) ? theme.closeGlyphHot : theme.sysGlyph;
    DrawGlyph(paint, button.glyph, button.rect, glyph, frame.dpi);
  }
}

void Paint(const Frame& frame, HDC target) noexcept {
  RECT client{};
  ::GetClientRect(frame.window, &client);
  const BufferedPaint buffer(target, client.right, client.bottom);
  const HDC dc = buffer.dc();
  const win32::SelectedObject font(dc, KitFont(frame.dpi));
  FillSolid(dc, client, frame.theme.background);
  if (frame.skinned) {
    DrawCaption(frame, buffer);
    const win32::UniqueBrush border(::CreateSolidBrush(ToColorRef(frame.theme.border)));
    ::FrameRect(dc, &client, border.get());
  }
}

void RunCaptionButton(const Frame& frame, int index) noexcept {
  const CaptionLayout layout = LayOutCaption(frame);
  if (index < 0 || index >= layout.count) return;
  UINT command = SC_CLOSE;
  switch (layout.buttons[index].glyph) {
    case Glyph::Close:
      command = SC_CLOSE;
      break;
    case Glyph::Maximise:
      command = ::IsZoomed(frame.window) ? SC_RESTORE : SC_MAXIMIZE;
      break;
    case Glyph::Minimise:
      command = SC_MINIMIZE;
      break;
  }
  // Posted, as the system's own caption buttons do: the window may be gone once it runs.
  ::PostMessageW(frame.window, WM_SYSCOMMAND, command, 0);
}

void TrackHover(Frame& frame, POINT client) noexcept {
  const int hot = CaptionButtonAt(frame, client);
  if (hot != frame.hot) {
    frame.hot = hot;
    InvalidateCaption(frame);
  }
  if (!frame.trackingMouse) {
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, frame.window, 0};
    frame.trackingMouse = ::TrackMouseEvent(&track) != FALSE;
  }
}

void StepFade(Frame& frame) noexcept {
  const ULONGLONG elapsed = ::GetTickCount64() - frame.fadeStart;
  const int duration = frame.theme.fadeMs;
  BYTE alpha = frame.alpha;
  if (duration > 0 && elapsed < static_cast<ULONGLONG>(duration)) {
    // Eases out: quick at first, settling gently at the end.
    const double rest = 1.0 - static_cast<double>(elapsed) / duration;
    const double eased = 1.0 - rest * rest * rest;
    alpha = static_cast<BYTE>(frame.alpha * eased + 0.5);
  } else {
    frame.fading = false;
    ::KillTimer(frame.window, kFadeTimer);
  }
  ::SetLayeredWindowAttributes(frame.window, 0, alpha, LWA_ALPHA);
}

void RescaleForDpi(Frame& frame, int dpi, const RECT* suggested) noexcept {
  frame.dpi = dpi;
  if (suggested != nullptr) {
    ::SetWindowPos(frame.window, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
  }
  for (HWND child = ::GetWindow(frame.window, GW_CHILD); child != nullptr;
       child = ::GetWindow(child, GW_HWNDNEXT)) {
    ::SendMessageW(child, RescaleMessage(), static_cast<WPARAM>(dpi), 0);
  }
  ::InvalidateRect(frame.window, nullptr, TRUE);
}

// The control holding the focus, kept as the window goes inactive or is minimised (the system
// takes the focus away from a minimised window, sometimes before it tells of the deactivation).
void SaveFocus(Frame& frame) noexcept {
  const HWND focus = ::GetFocus();
  if (focus != nullptr && ::IsChild(frame.window, focus)) frame.lastFocus = focus;
}

// Like a dialog, the window gives the focus back to the control that had it when it was last
// active or before it was minimised, or to its first tab stop, so the keyboard works at once.
void RestoreFocus(Frame& frame) noexcept {
  HWND target = frame.lastFocus;
  if (target == nullptr || !::IsWindow(target) || !::IsChild(frame.window, target) ||
      !::IsWindowEnabled(target) || !::IsWindowVisible(target)) {
    target = ::GetNextDlgTabItem(frame.window, nullptr, FALSE);
  }
  if (target != nullptr) ::SetFocus(target);
}

// Each handler below takes one kind of message; one that gives no result leaves the message to
// the default procedure.
using Handled = std::optional<LRESULT>;

Handled OnPaintMessage(Frame& frame, HWND window, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      const HDC dc = ::BeginPaint(window, &paint);
      if (dc != nullptr) Paint(frame, dc);
      ::EndPaint(window, &paint);
      return 0;
    }
    default:  // WM_PRINTCLIENT
      Paint(frame, reinterpret_cast<HDC>(wParam));
      return 0;
  }
}

// The icons the kit gave the window's class, until others are set with WM_SETICON: the same a
// WM_SETICON of each at creation would give, without its cost (under Wine each one makes the
// X server's icon again, from both icons).
LRESULT OnGetIcon(HWND window, WPARAM wParam, LPARAM lParam) {
  const LRESULT set = ::DefWindowProcW(window, WM_GETICON, wParam, lParam);
  if (set != 0) return set;
  const LONG_PTR big = static_cast<LONG_PTR>(::GetClassLongPtrW(window, GCLP_HICON));
  if (wParam == ICON_BIG) return big;
  const LONG_PTR small = static_cast<LONG_PTR>(::GetClassLongPtrW(window, GCLP_HICONSM));
  return small != 0 ? small : big;
}

// The skinned caption drags the window, except over its buttons.
LRESULT OnHitTest(const Frame& frame, HWND window, WPARAM wParam, LPARAM lParam) {
  const LRESULT hit = ::DefWindowProcW(window, WM_NCHITTEST, wParam, lParam);
  if (hit != HTCLIENT || !frame.skinned) return hit;
  POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  ::ScreenToClient(window, &point);
  if (point.y < Scale(frame.theme.captionHeight, frame.dpi) && CaptionButtonAt(frame, point) < 0) {
    return HTCAPTION;
  }
  return HTCLIENT;
}

// Hover, press and release of the caption buttons: a button runs when the press and the release
// are both on it.
LRESULT OnCaptionMouse(Frame& frame, HWND window, UINT message, LPARAM lParam) {
  const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (message) {
    case WM_MOUSEMOVE:
      TrackHover(frame, point);
      break;
    case WM_MOUSELEAVE:
      frame.trackingMouse = false;
      if (frame.hot != -1) {
        frame.hot = -1;
        InvalidateCaption(frame);
      }
      break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      const int index = CaptionButtonAt(frame, point);
      if (index >= 0) {
        frame.pressed = index;
        frame.hot = index;
        ::SetCapture(window);
        InvalidateCaption(frame);
      }
      break;
    }
    case WM_LBUTTONUP: {
      const int pressed = frame.pressed;
      if (pressed < 0) break;
      frame.pressed = -1;
      ::ReleaseCapture();
      InvalidateCaption(frame);
      if (CaptionButtonAt(frame, point) == pressed) RunCaptionButton(frame, pressed);
      break;
    }
    default:  // WM_CAPTURECHANGED
      // Wine also reports taking the capture again while holding it; that loses nothing.
      if (reinterpret_cast<HWND>(lParam) != window && frame.pressed != -1) {
        frame.pressed = -1;
        InvalidateCaption(frame);
      }
      break;
  }
  return 0;
}

// Maximising and sizing are refused where the window offers neither.
Handled OnSystemCommand(const Frame& frame, WPARAM wParam) {
  const UINT command = static_cast<UINT>(wParam & 0xFFF0);
  if (command == SC_MAXIMIZE && (frame.captionButtons & kCaptionMaximise) == 0) return 0;
  if (command == SC_SIZE && !frame.sizebox) return 0;
  return std::nullopt;
}

// Hidden first, so the window vanishes at once; the default handling then destroys it.
void OnClose(Frame& frame, HWND window) {
  frame.fading = false;
  ::KillTimer(window, kFadeTimer);
  ::ShowWindow(window, SW_HIDE);
}

Handled OnTimer(Frame& frame, WPARAM wParam) {
  if (wParam != kFadeTimer) return std::nullopt;
  if (frame.fading) StepFade(frame);
  return 0;
}

// The focused control is saved as the window loses activation and given back as it regains it
// (not while it is minimised).
Handled OnActivate(Frame& frame, WPARAM wParam) {
  if (LOWORD(wParam) == WA_INACTIVE) {
    SaveFocus(frame);
    return std::nullopt;
  }
  if (HIWORD(wParam) != 0) return std::nullopt;
  RestoreFocus(frame);
  return 0;
}

// What the child controls ask of their parent: their notifications, owner drawing, the colours
// of a drop-down's list.
Handled OnChildMessage(Frame& frame, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (lParam == 0) return std::nullopt;
      HandleControlCommand(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
      return 0;
    case WM_DRAWITEM:
      if (DrawControlItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
      return std::nullopt;
    case WM_MEASUREITEM:
      MeasureControlItem(frame.dpi, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
      return TRUE;
    default: {  // WM_CTLCOLORLISTBOX
      if (!frame.listBrush) {
        frame.listBrush.reset(::CreateSolidBrush(ToColorRef(frame.theme.listBackground)));
      }
      const HDC dc = reinterpret_cast<HDC>(wParam);
      ::SetBkColor(dc, ToColorRef(frame.theme.listBackground));
      ::SetTextColor(dc, ToColorRef(frame.theme.text));
      return reinterpret_cast<LRESULT>(frame.listBrush.get());
    }
  }
}

Handled HandleFrameMessage(Frame& frame, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
    case WM_PAINT:
    case WM_PRINTCLIENT:
      return OnPaintMessage(frame, window, message, wParam);
    case WM_SETTEXT: {
      const LRESULT result = ::DefWindowProcW(window, message, wParam, lParam);
      InvalidateCaption(frame);
      return result;
    }
    case WM_GETICON:
      return OnGetIcon(window, wParam, lParam);
    case WM_NCHITTEST:
      return OnHitTest(frame, window, wParam, lParam);
    case WM_MOUSEMOVE:
    case WM_MOUSELEAVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      return OnCaptionMouse(frame, window, message, lParam);
    case WM_WINDOWPOSCHANGING:
      // The first word of a minimise by any path (the system command, ShowWindow), while the
      // control still holds the focus.
      SaveFocus(frame);
      return std::nullopt;
    case WM_SYSCOMMAND:
      return OnSystemCommand(frame, wParam);
    case WM_CLOSE:
      OnClose(frame, window);
      return std::nullopt;
    case WM_TIMER:
      return OnTimer(frame, wParam);
    case WM_ACTIVATE:
      return OnActivate(frame, wParam);
    case WM_DPICHANGED:
      RescaleForDpi(frame, LOWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_COMMAND:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_CTLCOLORLISTBOX:
      return OnChildMessage(frame, message, wParam, lParam);
    case WM_NCDESTROY:
      DetachFrame(window);
      frame.window = nullptr;
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The frame rides in the window's extra bytes, which only windows of the kit's class have, and
// not in a window property: every message the window gets asks for it, and under Wine a property
// is a request to the server. A window of another process is never ours, whatever its class.
Frame* FrameOf(HWND window) noexcept {
  if (window == nullptr) return nullptr;
  if (reinterpret_cast<WNDPROC>(::GetClassLongPtrW(window, GCLP_WNDPROC)) != FrameProc) {
    return nullptr;
  }
  DWORD process = 0;
  if (::GetWindowThreadProcessId(window, &process) == 0 || process != ::GetCurrentProcessId()) {
    return nullptr;
  }
  return reinterpret_cast<Frame*>(::GetWindowLongPtrW(window, kFrameSlot));
}

void AttachFrame(HWND window, Frame* frame) noexcept {
  ::SetWindowLongPtrW(window, kFrameSlot, reinterpret_cast<LONG_PTR>(frame));
}

void DetachFrame(HWND window) noexcept { ::SetWindowLongPtrW(window, kFrameSlot, 0); }

// The frame rides in CreateWindowExW's creation data and is attached before any other message,
// so every message the window sees after WM_NCCREATE finds it.
LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* frame =
        static_cast<Frame*>(reinterpret_cast<const CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (frame != nullptr) {
      frame->window = window;
      AttachFrame(window, frame);
    }
  }
  Frame* frame = FrameOf(window);
  if (frame == nullptr) return ::DefWindowProcW(window, message, wParam, lParam);
  // No exception may unwind through the system: a fault in a handler leaves the message to the
  // default procedure.
  const auto byDefault = [&] { return ::DefWindowProcW(window, message, wParam, lParam); };
  return fault::GuardWindowProcedure(byDefault, [&] {
    const Handled handled = HandleFrameMessage(*frame, window, message, wParam, lParam);
    return handled ? *handled : ::DefWindowProcW(window, message, wParam, lParam);
  });
}

void StartFadeIn(Frame& frame) noexcept {
  frame.fadeStart = ::GetTickCount64();
  frame.fading = true;
  ::SetLayeredWindowAttributes(frame.window, 0, 0, LWA_ALPHA);
  if (::SetTimer(frame.window, kFadeTimer, kFadeTickMs, nullptr) == 0) {
    frame.fading = false;
    ::SetLayeredWindowAttributes(frame.window, 0, frame.alpha, LWA_ALPHA);
  }
}

const Theme& ThemeAround(HWND parent) noexcept {
  const Frame* frame = FrameOf(parent);
  return frame != nullptr ? frame->theme : DefaultTheme();
}

int DpiAround(HWND parent) noexcept {
  const Frame* frame = FrameOf(parent);
  return frame != nullptr ? frame->dpi : DpiOf(parent);
}

int NextControlId(HWND parent) noexcept {
  Frame* frame = FrameOf(parent);
  return frame != nullptr ? frame->nextControlId++ : 100;
}

bool KeyboardCuesAround(HWND parent) noexcept {
  const Frame* frame = FrameOf(parent);
  return frame != nullptr && frame->keyboardCues;
}

void ShowKeyboardCues(HWND top) noexcept {
  Frame* frame = FrameOf(top);
  if (frame == nullptr || frame->keyboardCues) return;
  frame->keyboardCues = true;
  const HWND focus = ::GetFocus();
  if (focus != nullptr && ::IsChild(top, focus)) ::InvalidateRect(focus, nullptr, FALSE);
}

UINT RescaleMessage() noexcept {
  static const UINT message = ::RegisterWindowMessageW(L"Ex_DirectUI.Rescale");
  return message;
}

}  // namespace ui::detail
