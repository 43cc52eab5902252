#include "platform/ui/window.h"

#include "platform/fault/fault_boundary.h"
#include "platform/ui/dpi.h"
#include "platform/ui/frame.h"
#include "platform/ui/kit_defaults.h"
#include "platform/win32/wide.h"

namespace ui {
namespace {

// The primary screen without the taskbar, or the whole of that screen if the system does not
// answer.
RECT WorkArea() noexcept {
  RECT area{};
  if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
    area = RECT{0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  }
  return area;
}

RECT CentredInWorkArea(int width, int height) noexcept {
  const RECT area = WorkArea();
  // The area's own left and top are added because a taskbar docked there moves them off 0. An 800
  // x 600 window in an area of 1920 x 1040 lands at (560, 220).
  const int x = area.left + (area.right - area.left - width) / 2;
  const int y = area.top + (area.bottom - area.top - height) / 2;
  return RECT{x, y, x + width, y + height};
}

}  // namespace

struct Window::State {
  detail::Frame frame;
};

// Defined here, as is the destructor, because unique_ptr must see the whole of State to delete it,
// and the header only declares it.
Window::Window() noexcept = default;

Window::~Window() { Release(); }

// A second call does nothing. It belongs on the thread that created the window, since
// DestroyWindow fails on any other.
void Window::Release() noexcept {
  if (!state_) return;
  const HWND window = state_->frame.window;
  if (window != nullptr) {
    // Detached first: the messages of the destruction find no frame and take the defaults.
    detail::DetachFrame(window);
    state_->frame.window = nullptr;
    if (::IsWindow(window)) ::DestroyWindow(window);
  }
  state_.reset();
}

// Created hidden, centred in the work area at the size asked for scaled to the screen's DPI, and
// sized and centred again only if the screen it landed on has another DPI. Its icons are its
// class's, which the frame answers WM_GETICON with.
HWND Window::CreateDirectUIWindow(const WindowSettings& settings) noexcept {
  Release();
  std::wstring title;
  const bool made = fault::GuardOperation(false, [&] {
    state_ = std::make_unique<State>();
    title = win32::WideFromText(settings.title);
    return true;
  });
  if (!made) {
    state_.reset();
    return nullptr;
  }
  detail::Frame& frame = state_->frame;
  frame.theme = detail::DefaultTheme();
  frame.sizebox = settings.sizebox;
  BOOL cuesAlways = FALSE;
  frame.keyboardCues =
      ::SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &cuesAlways, 0) && cuesAlways;
  const DWORD style = WS_POPUP | (settings.sizebox ? WS_THICKFRAME : 0);
  const DWORD exStyle = settings.taskbarButton ? WS_EX_APPWINDOW : WS_EX_TOOLWINDOW;
  // Placed for the screen's DPI from the start; moved only if the window landed elsewhere.
  const int screenDpi = detail::DpiOf(nullptr);
  const RECT place = CentredInWorkArea(detail::Scale(settings.width, screenDpi),
                                       detail::Scale(settings.height, screenDpi));
  const HWND window =
      ::CreateWindowExW(exStyle, detail::kWindowClass, title.c_str(), style, place.left, place.top,
                        place.right - place.left, place.bottom - place.top, nullptr, nullptr,
                        detail::KitInstance(), &frame);
  if (window == nullptr) {
    state_.reset();
    return nullptr;
  }
  frame.dpi = detail::DpiOf(window);
  if (frame.dpi != screenDpi) {
    const RECT moved = CentredInWorkArea(detail::Scale(settings.width, frame.dpi),
                                         detail::Scale(settings.height, frame.dpi));
    ::SetWindowPos(window, nullptr, moved.left, moved.top, moved.right - moved.left,
                   moved.bottom - moved.top, SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return window;
}

bool Window::BindSkin(const SkinSettings& settings) noexcept {
  if (!state_ || state_->frame.window == nullptr) return false;
  detail::Frame& frame = state_->frame;
  const HWND window = frame.window;
  const auto themed = ApplyThemePackage(
      detail::DefaultTheme(), std::string_view(reinterpret_cast<const char*>(settings.theme.data()),
                                               settings.theme.size()));
  frame.theme = themed ? *themed : detail::DefaultTheme();
  frame.theme.background =
      Colour{GetRValue(settings.crbackground), GetGValue(settings.crbackground),
             GetBValue(settings.crbackground)};
  frame.listBrush.reset();
  frame.captionButtons = settings.captionbtn;
  frame.alpha = settings.alp;
  frame.skinned = true;

  LONG_PTR style = ::GetWindowLongPtrW(window, GWL_STYLE) | WS_CLIPCHILDREN;
  if (settings.captionbtn & kCaptionClose) style |= WS_SYSMENU;
  if (settings.captionbtn & kCaptionMinimise) style |= WS_MINIMIZEBOX;
  if (settings.captionbtn & kCaptionMaximise) style |= WS_MAXIMIZEBOX;
  ::SetWindowLongPtrW(window, GWL_STYLE, style);
  ::SetWindowLongPtrW(window, GWL_EXSTYLE,
                      ::GetWindowLongPtrW(window, GWL_EXSTYLE) | WS_EX_LAYERED);
  ::SetLayeredWindowAttributes(window, 0, frame.alpha, LWA_ALPHA);
  // The styles above change no frame of a popup without a caption; a window on the screen is
  // still told of them, a hidden one takes them as it shows (under Wine a frame change of a
  // hidden window costs a millisecond of start-up).
  if (::IsWindowVisible(window)) {
    ::SetWindowPos(window, nullptr, 0, 0, 0, 0,
                   SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }

  // The system menu offers only what the window can do.
  if (const HMENU menu = ::GetSystemMenu(window, FALSE)) {
    if ((settings.captionbtn & kCaptionMaximise) == 0)
      ::DeleteMenu(menu, SC_MAXIMIZE, MF_BYCOMMAND);
    if (!frame.sizebox) ::DeleteMenu(menu, SC_SIZE, MF_BYCOMMAND);
  }
  ::InvalidateRect(window, nullptr, TRUE);
  return true;
}

HWND Window::WindowHandle() const noexcept { return state_ ? state_->frame.window : nullptr; }

bool Window::ShowAnimated(int animationType) noexcept {
  if (!state_ || state_->frame.window == nullptr) return false;
  detail::Frame& frame = state_->frame;
  const bool layered = (::GetWindowLongPtrW(frame.window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
  // Started before ShowWindow; the other way round, the window would first appear at the alpha
  // BindSkin gave it. An unskinned window is not layered and is shown at once.
  if (animationType == kAnimationFadeIn && layered) detail::StartFadeIn(frame);
  ::ShowWindow(frame.window, SW_SHOWNORMAL);
  ::UpdateWindow(frame.window);
  return true;
}

}  // namespace ui
