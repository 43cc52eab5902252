/*
 * Reads another process's windows by messages sent with a time-out, and drives them by posted
 * input that returns at once. Waiting rests on one loop: WaitUntil tries its condition and,
 * between tries, lets PumpFor dispatch this thread's own messages; WaitForDialog runs that loop
 * over the process's top-level windows. Posted clicks and keys are handled some time after the
 * call, so a caller has to wait for their effect before reading it.
 */
#include "tests/support/windows.h"

#include "platform/text/codepage.h"
#include "tests/support/program_under_test.h"

namespace testing_support {
namespace {

// Applies to each message, not to each call: WindowText sends two, so it can take about twice this
// long, and a WaitUntil condition that calls it can overrun the wait's own limit.
constexpr UINT kMessageTimeoutMs = 5000;
constexpr int kMessageBoxTextId = 0xFFFF;  // the text control of a system message box

// Keeps this thread's own windows (a test may own some) answering while it waits.
void PumpFor(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 gives 32
    // ms.
    const DWORD passed = GetTickCount() - start;
    if (passed >= milliseconds) return;
    // Wakes early when a message arrives, hence the loop and the remaining time; the check above
    // keeps that subtraction from going below zero.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, milliseconds - passed, QS_ALLINPUT);
  }
}

}  // namespace

std::vector<HWND> ChildWindows(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    children.push_back(child);
  return children;
}

std::wstring ClassName(HWND window) {
  wchar_t name[256] = {};
  const int length = GetClassNameW(window, name, 256);
  return std::wstring(name, length > 0 ? length : 0);
}

std::wstring WindowText(HWND window) {
  DWORD_PTR length = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &length))
    return {};
  // One unit more than the text, because WM_GETTEXT's size counts the terminating NUL.
  std::wstring text(length + 1, L'\0');
  DWORD_PTR copied = 0;
  if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                           SMTO_ABORTIFHUNG, kMessageTimeoutMs, &copied))
    return {};
  // The reply leaves out the NUL: a 5-unit text has a buffer of 6 and keeps 5. A larger reply is
  // cut to the same 5.
  text.resize(copied < text.size() ? copied : text.size() - 1);
  return text;
}

RECT RectInParent(HWND child) {
  RECT own{}, parent{};
  GetWindowRect(child, &own);
  GetWindowRect(GetAncestor(child, GA_PARENT), &parent);
  // Taken from the parent's outer frame, not its client area: a child at screen (110, 230) in a
  // parent at (100, 200) gets left 10, top 30.
  OffsetRect(&own, -parent.left, -parent.top);
  return own;
}

bool WaitUntil(const std::function<bool()>& condition, DWORD timeoutMs) {
  const DWORD start = GetTickCount();
  while (GetTickCount() - start < timeoutMs) {
    if (condition()) return true;
    PumpFor(20);
  }
  // Catches a condition that came true during the last pump, and gives a time-out of 0 its single
  // try.
  return condition();
}

HWND WaitForDialog(DWORD processId, const std::wstring& caption, DWORD timeoutMs) {
  HWND result = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : TopLevelWindows(processId)) {
          // The class is compared first, so only dialogs are sent the messages that read a
          // caption.
          if (ClassName(window) == L"#32770" && WindowText(window) == caption) {
            result = window;
            return true;
          }
        }
        return false;
      },
      timeoutMs);
  return result;
}

std::wstring DialogText(HWND dialog) {
  if (HWND text = GetDlgItem(dialog, kMessageBoxTextId);
      text && GetAncestor(text, GA_PARENT) == dialog)
    if (CompareStringOrdinal(ClassName(text).c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL)
      return WindowText(text);
  for (HWND child : ChildWindows(dialog)) {
    if (CompareStringOrdinal(ClassName(child).c_str(), -1, L"Static", -1, TRUE) != CSTR_EQUAL)
      continue;
    // The static control's type is a number in the low style bits, not a flag, so it is masked out
    // and compared whole.
    if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) continue;
    std::wstring text = WindowText(child);
    if (!text.empty()) return text;
  }
  return {};
}

std::vector<HWND> DialogButtons(HWND dialog) {
  std::vector<HWND> buttons;
  for (HWND child : ChildWindows(dialog)) {
    if (CompareStringOrdinal(ClassName(child).c_str(), -1, L"Button", -1, TRUE) != CSTR_EQUAL)
      continue;
    // Tests the button's own style bit, which stays set even while the dialog around it is hidden.
    if (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) buttons.push_back(child);
  }
  return buttons;
}

void ClickButton(HWND button) { PostMessageW(button, BM_CLICK, 0, 0); }

void PostKey(HWND window, UINT virtualKey) {
  const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  // Bits 0 to 15 hold the repeat count and bits 16 to 23 the scan code; the release adds bit 30
  // (key was down) and bit 31 (going up). Scan code 0x1C gives 0x001C0001, then 0xC01C0001.
  PostMessageW(window, WM_KEYDOWN, virtualKey, 1 | (scan << 16));
  PostMessageW(window, WM_KEYUP, virtualKey, 1 | (scan << 16) | (1u << 30) | (1u << 31));
}

void PostSysKey(HWND window, UINT virtualKey) {
  const UINT scan = MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  constexpr LPARAM kAltDown = 1 << 29;
  PostMessageW(window, WM_SYSKEYDOWN, virtualKey, 1 | (scan << 16) | kAltDown);
  PostMessageW(window, WM_SYSKEYUP, virtualKey,
               1 | (scan << 16) | kAltDown | (1u << 30) | (1u << 31));
}

void PostChars(HWND window, const std::wstring& text) {
  for (wchar_t c : text) PostMessageW(window, WM_CHAR, c, 1);
}

// The project's own converters, so the tests read texts as the program writes them.
std::wstring Utf16(const char* utf8) {
  // Windows' wchar_t is 16 bits wide, so the units copy one to one, surrogate pairs included.
  const std::u16string wide = WideFromUtf8(utf8);
  return std::wstring(wide.begin(), wide.end());
}

std::string Utf8(const std::wstring& utf16) {
  return Utf8FromWide(
      std::u16string_view(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size()));
}

}  // namespace testing_support
