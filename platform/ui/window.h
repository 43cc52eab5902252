// A kit top-level window: created by the kit, then skinned by BindSkin from a theme package.
#pragma once

#include <windows.h>

#include <memory>

#include "platform/text/text.h"

namespace ui {

struct WindowSettings {
  Text title;
  int width = 0;
  int height = 0;
  bool sizebox = false;
  bool taskbarButton = true;
};

// The show animation that fades the window in; any other type shows it at once.
inline constexpr int kAnimationFadeIn = 3;

enum CaptionButtons : unsigned {
  kCaptionIcon = 1,
  kCaptionTitle = 2,
  kCaptionClose = 4,
  kCaptionMaximise = 8,
  kCaptionMinimise = 16,
};

struct SkinSettings {
  ByteSet theme;
  COLORREF crbackground = RGB(255, 255, 255);
  unsigned captionbtn = kCaptionTitle | kCaptionClose | kCaptionMinimise;
  BYTE alp = 255;
};

class Window {
 public:
  Window() noexcept;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Centred in the work area when no position is given; a frameless popup.
  HWND CreateDirectUIWindow(const WindowSettings& settings) noexcept;
  bool BindSkin(const SkinSettings& settings) noexcept;
  [[nodiscard]] HWND WindowHandle() const noexcept;
  // Shows the window; the animation runs without holding up the caller's message loop.
  bool ShowAnimated(int animationType) noexcept;

  // Destroys the window (if it still exists) and forgets its settings.
  void Release() noexcept;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace ui
