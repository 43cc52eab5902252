// The kit's top-level window behind ui::Window: its window procedure, which draws the background
// and the caption from the theme, drags the window by its caption, runs the caption buttons,
// plays the show animation and hands the controls' notifications to them.
#pragma once

#include <windows.h>

#include <string>

#include "platform/ui/theme.h"
#include "platform/win32/handles.h"

namespace ui::detail {

struct Frame {
  HWND window = nullptr;
  int dpi = 96;
  Theme theme;
  bool skinned = false;
  bool sizebox = false;
  unsigned captionButtons = 0;
  BYTE alpha = 255;
  win32::UniqueBrush listBrush;

  // Caption button under the mouse and the one held down: indexes into CaptionButtons(), or -1.
  int hot = -1;
  int pressed = -1;
  bool trackingMouse = false;

  bool fading = false;
  ULONGLONG fadeStart = 0;

  // Whether the focus cue shows: from the first key pressed in the window on, or always where
  // the user asked the system for it, as in every other program.
  bool keyboardCues = false;

  HWND lastFocus = nullptr;
  int nextControlId = 100;
};

// Where a kit window keeps its frame: the first of the extra bytes its class gives each window.
constexpr int kFrameSlot = 0;
constexpr int kFrameWindowExtra = sizeof(LONG_PTR);

// The frame of a kit window, null for any other window (or once it has been released).
[[nodiscard]] Frame* FrameOf(HWND window) noexcept;
void AttachFrame(HWND window, Frame* frame) noexcept;
void DetachFrame(HWND window) noexcept;

LRESULT CALLBACK FrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Starts the fade in from transparent to the frame's opacity; the window procedure's timer
// plays it, so the message loop never waits on it.
void StartFadeIn(Frame& frame) noexcept;

// For a control on `parent`: the look and DPI of the kit window it sits on, or the kit's defaults
// when the parent is not one.
[[nodiscard]] const Theme& ThemeAround(HWND parent) noexcept;
[[nodiscard]] int DpiAround(HWND parent) noexcept;
[[nodiscard]] int NextControlId(HWND parent) noexcept;
[[nodiscard]] bool KeyboardCuesAround(HWND parent) noexcept;

// The keyboard was used in the kit window `top`: its controls show their focus cue from now on.
void ShowKeyboardCues(HWND top) noexcept;

// Sent to each control when its window moves to a screen of another DPI (wParam: the DPI).
[[nodiscard]] UINT RescaleMessage() noexcept;

}  // namespace ui::detail
