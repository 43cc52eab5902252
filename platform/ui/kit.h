// The skinned window kit: process set-up, kit-wide defaults and the message loop.
// Controls are real child windows of the standard classes that the kit draws itself, so the
// keyboard, screen readers and tests see ordinary windows.
#pragma once

#include <windows.h>

#include "platform/text/text.h"

namespace ui {

// Starts GDI+, registers the "Ex_DirectUI" class with the icons of icon group 129.
bool ProcessSetUp() noexcept;
void ProcessCleanUp() noexcept;

struct KitSettings {
  ByteSet theme;            // the default theme package
  Text fontName;            // code page 936
  int fontSize = 12;        // pixels at 96 DPI
  int textRenderingHint = 5;  // GDI+ TextRenderingHintClearTypeGridFit
};

// Default theme and font for every later window and control.
bool InitDirectUI(const KitSettings& settings) noexcept;

// While the window exists: GetMessageW, TranslateMessage, DispatchMessageW.
void RunMessageLoop(HWND window) noexcept;

}  // namespace ui
