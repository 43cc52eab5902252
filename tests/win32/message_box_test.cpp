// The message box found on the Xvfb screen while ShowMessage waits on a worker thread.
#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/text/text.h"
#include "platform/win32/message_box.h"

namespace {

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  // The extra character is room for the NUL that GetWindowTextW writes. The resize then cuts to
  // the length it returns, so a failed read gives an empty string.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    children.push_back(child);
  }
  return children;
}

// Polls every 20 ms for up to 20 s, because the box is created on another thread; null means the
// time ran out. #32770 is the system's window class for dialogs.
HWND WaitForDialog(const wchar_t* caption) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    HWND dialog = FindWindowW(L"#32770", caption);
    if (dialog && IsWindowVisible(dialog)) return dialog;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return nullptr;
}

TEST(ShowMessage, ShowsAnOwnerlessBoxWithTheTextsAndOneOkButton) {
  std::atomic<bool> returned{false};
  std::thread shower([&] {
    win32::ShowMessage(TextFromUtf8("写入失败"), TextFromUtf8("无法写入注册表。"));
    returned = true;
  });

  HWND dialog = WaitForDialog(L"\u5199\u5165\u5931\u8d25");
  if (!dialog) {
    shower.detach();
    FAIL() << "no message box with the caption appeared";
  }
  EXPECT_FALSE(returned) << "it waits until the box is closed";
  EXPECT_EQ(GetWindow(dialog, GW_OWNER), nullptr);

  std::vector<HWND> buttons;
  bool messageShown = false;
  for (HWND child : Children(dialog)) {
    // Hidden children would otherwise count as buttons or as the shown message.
    if (!IsWindowVisible(child)) continue;
    const std::wstring kind = ClassOf(child);
    if (_wcsicmp(kind.c_str(), L"Button") == 0) buttons.push_back(child);
    if (_wcsicmp(kind.c_str(), L"Static") == 0) {
      // The type is a number in the low style bits, not a flag, so it is masked out and compared
      // whole.
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        EXPECT_EQ(SendMessageW(child, STM_GETICON, 0, 0), 0) << "no icon";
      }
      if (TextOf(child) == L"\u65e0\u6cd5\u5199\u5165\u6ce8\u518c\u8868\u3002") messageShown = true;
    }
  }
  EXPECT_TRUE(messageShown);
  EXPECT_EQ(buttons.size(), 1u);
  EXPECT_TRUE(!buttons.empty() && GetDlgCtrlID(buttons[0]) == IDOK);

  // Posted, so the box's own thread handles it in its message loop like a click on OK. The join
  // has to come before the last two checks: only then has ShowMessage surely returned.
  PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  shower.join();
  EXPECT_TRUE(returned);
  EXPECT_FALSE(IsWindow(dialog));
}

}  // namespace
