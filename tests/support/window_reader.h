// tallowfen.exe's window read from outside through plain Win32, as the end-to-end tests see it:
// messages asked with a time-out, controls found by class and text, the account list's entries
// and selection, its two labels, and the control that holds the focus.
#pragma once

#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/windows.h"

namespace testing_support {

inline constexpr const wchar_t* kMainWindowTitle = L"Tallowfen V1.1";
inline constexpr UINT kMessageTimeoutMs = 5000;

inline std::optional<LRESULT> Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

inline HWND ChildByClassAndText(HWND parent, const wchar_t* className, const std::wstring& text) {
  for (HWND child : ChildWindows(parent)) {
    if (CompareStringOrdinal(ClassName(child).c_str(), -1, className, -1, TRUE) == CSTR_EQUAL &&
        WindowText(child) == text)
      return child;
  }
  return nullptr;
}

inline HWND ChildByClass(HWND parent, const wchar_t* className) {
  for (HWND child : ChildWindows(parent)) {
    if (CompareStringOrdinal(ClassName(child).c_str(), -1, className, -1, TRUE) == CSTR_EQUAL)
      return child;
  }
  return nullptr;
}

// The control that has the keyboard focus in the thread behind the window.
inline HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
  return info.hwndFocus;
}

// The account list and its two labels.
struct Controls {
  HWND accountList = nullptr;
  HWND nicknameLabel = nullptr;
  HWND lastLoginLabel = nullptr;
};

// The combo box, and the two labels told apart by their places: the nickname above the date.
inline Controls FindControls(HWND window) {
  Controls controls;
  std::vector<HWND> labels;
  for (HWND child : ChildWindows(window)) {
    const std::wstring className = ClassName(child);
    if (CompareStringOrdinal(className.c_str(), -1, L"ComboBox", -1, TRUE) == CSTR_EQUAL) {
      controls.accountList = child;
    } else if (CompareStringOrdinal(className.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
      labels.push_back(child);
    }
  }
  std::sort(labels.begin(), labels.end(),
            [](HWND a, HWND b) { return RectInParent(a).top < RectInParent(b).top; });
  if (labels.size() >= 2) {
    controls.nicknameLabel = labels[0];
    controls.lastLoginLabel = labels[1];
  }
  return controls;
}

inline std::vector<std::wstring> Entries(HWND combo) {
  std::vector<std::wstring> entries;
  const LRESULT count = Ask(combo, CB_GETCOUNT).value_or(CB_ERR);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = Ask(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i)).value_or(CB_ERR);
    if (length == CB_ERR) break;
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied =
        Ask(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()))
            .value_or(CB_ERR);
    if (copied == CB_ERR) break;
    text.resize(static_cast<std::size_t>(copied));
    entries.push_back(text);
  }
  return entries;
}

// 0-based, -1 for none, as the combo box itself counts.
inline LRESULT Selection(HWND combo) { return Ask(combo, CB_GETCURSEL).value_or(-2); }

// UTF-8 literals to UTF-16, for lists of expected texts.
inline std::vector<std::wstring> Texts(std::initializer_list<const char*> utf8) {
  std::vector<std::wstring> texts;
  for (const char* t : utf8) texts.push_back(Utf16(t));
  return texts;
}

}  // namespace testing_support
