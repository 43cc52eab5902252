// The account list and its two labels on tallowfen.exe's window, read from outside through
// plain Win32 as the catalogue's end-to-end tests see them.
#pragma once

#include <windows.h>

#include <algorithm>
#include <optional>
#include <initializer_list>
#include <string>
#include <vector>

#include "tests/support/windows.h"

namespace catalogue_e2e {

inline constexpr const wchar_t* kTitle = L"Tallowfen V1.1";
// Applies to each message, so reading a long list may take several times this.
inline constexpr UINT kMessageTimeoutMs = 5000;

// Empty means the window did not answer in time or the send failed, which keeps that apart from a
// real answer of 0 or CB_ERR.
inline std::optional<LRESULT> Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kMessageTimeoutMs,
                           &result)) {
    return std::nullopt;
  }
  return static_cast<LRESULT>(result);
}

// A handle stays null when its control was not found.
struct Controls {
  HWND accountList = nullptr;
  HWND nicknameLabel = nullptr;
  HWND lastLoginLabel = nullptr;
};

// The combo box, and the two labels told apart by their places: the nickname above the date.
inline Controls FindControls(HWND window) {
  Controls controls;
  std::vector<HWND> labels;
  for (HWND child : testing_support::ChildWindows(window)) {
    const std::wstring className = testing_support::ClassName(child);
    if (CompareStringOrdinal(className.c_str(), -1, L"ComboBox", -1, TRUE) == CSTR_EQUAL) {
      controls.accountList = child;
    } else if (CompareStringOrdinal(className.c_str(), -1, L"Static", -1, TRUE) == CSTR_EQUAL) {
      labels.push_back(child);
    }
  }
  // The order in which child windows are listed says nothing about their place, so they are sorted
  // by their top edge.
  std::sort(labels.begin(), labels.end(), [](HWND a, HWND b) {
    return testing_support::RectInParent(a).top < testing_support::RectInParent(b).top;
  });
  // With fewer than two labels both stay null, since a single one could not be told apart; with
  // more, the top two are taken.
  if (labels.size() >= 2) {
    controls.nicknameLabel = labels[0];
    controls.lastLoginLabel = labels[1];
  }
  return controls;
}

inline std::vector<std::wstring> Entries(HWND combo) {
  std::vector<std::wstring> entries;
  // No answer counts as CB_ERR, which is -1, so the loop is skipped and the result looks like an
  // empty list.
  const LRESULT count = Ask(combo, CB_GETCOUNT).value_or(CB_ERR);
  for (LRESULT i = 0; i < count; ++i) {
    const LRESULT length = Ask(combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(i)).value_or(CB_ERR);
    // A failure midway returns the entries read so far, so a short result can also mean a lost
    // answer.
    if (length == CB_ERR) break;
    // The length leaves out the terminating null that CB_GETLBTEXT writes, hence one more; the
    // resize below drops it again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT copied = Ask(combo, CB_GETLBTEXT, static_cast<WPARAM>(i),
                               reinterpret_cast<LPARAM>(text.data()))
                               .value_or(CB_ERR);
    if (copied == CB_ERR) break;
    text.resize(static_cast<std::size_t>(copied));
    entries.push_back(text);
  }
  return entries;
}

// 0-based, -1 for none, as the combo box itself counts.
inline LRESULT Selection(HWND combo) { return Ask(combo, CB_GETCURSEL).value_or(-2); }

// Builds the expected side of a comparison with Entries from UTF-8 literals, keeping their order.
inline std::vector<std::wstring> Texts(std::initializer_list<const char*> utf8) {
  std::vector<std::wstring> texts;
  for (const char* t : utf8) texts.push_back(testing_support::Utf16(t));
  return texts;
}

}  // namespace catalogue_e2e
