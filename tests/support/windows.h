// Reading and driving another program's windows through plain Win32, the way the tests see the
// program: child windows, their classes, texts and places, message boxes and their buttons.
// Every wait polls with a time-out, so a slow machine makes a test slower, never flaky.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

// Direct children in Z order, which is their creation order unless a program reorders them.
[[nodiscard]] std::vector<HWND> ChildWindows(HWND parent);
[[nodiscard]] std::wstring ClassName(HWND window);
// WM_GETTEXT, also across processes (with a time-out, so a hung program can't hang the test).
[[nodiscard]] std::wstring WindowText(HWND window);
// The child's window rectangle relative to the top-left corner of its parent's window rectangle.
[[nodiscard]] RECT RectInParent(HWND child);

// Polls `condition` about every 20 ms, dispatching this thread's messages meanwhile, until it
// gives true (then true) or the time-out passes (then false, after one last try).
bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs = 10000);

// A visible top-level dialog (#32770) of that process with exactly that caption; null after the
// time-out.
[[nodiscard]] HWND WaitForDialog(DWORD processId, const std::wstring& caption,
                                 DWORD timeoutMs = 10000);
// Text of the dialog's message: the message box's text control, else its first STATIC with text.
[[nodiscard]] std::wstring DialogText(HWND dialog);
// The dialog's visible buttons, in Z order.
[[nodiscard]] std::vector<HWND> DialogButtons(HWND dialog);
// Presses a button as a click would (BM_CLICK, posted: the click may open a modal box, and a
// sent message would wait for that box to close).
void ClickButton(HWND button);

// Keyboard input posted to one window, independent of which window has the focus.
void PostKey(HWND window, UINT virtualKey);     // WM_KEYDOWN + WM_KEYUP
void PostSysKey(HWND window, UINT virtualKey);  // with Alt held: Alt+F4 is PostSysKey(w, VK_F4)
void PostChars(HWND window, const std::wstring& text);  // one WM_CHAR per UTF-16 unit

// UTF-8 literal to UTF-16, for writing expected Chinese texts in the sources.
[[nodiscard]] std::wstring Utf16(const char* utf8);
[[nodiscard]] std::string Utf8(const std::wstring& utf16);

}  // namespace testing_support
