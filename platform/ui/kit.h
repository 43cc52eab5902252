// The skinned window kit: process set-up, kit-wide defaults and the message loop.
// Controls are real child windows of the standard classes that the kit draws itself, so the
// keyboard, screen readers and tests see ordinary windows.
#pragma once

#include <windows.h>

#include "platform/text/text.h"

namespace ui {

// Registers the "Ex_DirectUI" class with the icons of icon group 129.
bool ProcessSetUp() noexcept;
void ProcessCleanUp() noexcept;

struct KitSettings {
  ByteSet theme;              // the default theme package
  Text fontName;              // code page 936
  int fontSize = 12;          // pixels at 96 DPI
  int textRenderingHint = 5;  // GDI+ TextRenderingHintClearTypeGridFit
};

// Default theme and font for every later window and control.
bool InitDirectUI(const KitSettings& settings) noexcept;

// While the window exists: GetMessageW, then DispatchThreadMessage.
void RunMessageLoop(HWND window) noexcept;

// One message taken from the thread's queue, handled as the kit's own loop handles it: the
// dialog keys of kit windows are acted on, anything else is translated and dispatched. Every
// loop that runs while kit windows are open (a pause, a box's own loop) goes through here, so
// Tab and Enter keep working in them.
void DispatchThreadMessage(const MSG& message) noexcept;

}  // namespace ui
