// What the user sees when the catalogue can't be loaded: no Steam folder in the registry (a
// message with no window behind it, then the end), a file that doesn't parse (a message, then
// the window with an empty list) and no file at all (the window, no message).
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/account_files.h"
#include "tests/support/paths.h"
#include "tests/support/program_under_test.h"
#include "tests/support/steam_fixture.h"
#include "tests/support/window_reader.h"
#include "tests/support/windows.h"

namespace {

using testing_support::Entries;
using testing_support::ProgramUnderTest;
using testing_support::Selection;
using testing_support::TopLevelWindows;
using testing_support::Utf16;
using testing_support::WindowText;

// Returns without waiting for a window, since two of the tests must meet the message box first.
std::optional<ProgramUnderTest> StartTallowfen() {
  return ProgramUnderTest::Start(testing_support::TallowfenExe(), L"");
}

// The visible top-level windows of the process other than the one given.
std::vector<HWND> OtherVisibleWindows(DWORD processId, HWND except) {
  // With except null nothing is left out. The tests pass the window they expect, so whatever
  // remains is a surprise.
  std::vector<HWND> others;
  for (HWND window : TopLevelWindows(processId)) {
    if (window != except) others.push_back(window);
  }
  return others;
}

// Gives [class "title"] for each window, to name the unexpected ones in a failure message.
std::wstring Describe(const std::vector<HWND>& windows) {
  std::wstring text;
  for (HWND window : windows) {
    text += L"[" + testing_support::ClassName(window) + L" \"" + WindowText(window) + L"\"] ";
  }
  return text;
}

void PressOnlyButton(HWND dialog) {
  const std::vector<HWND> buttons = testing_support::DialogButtons(dialog);
  // A failed ASSERT leaves only this helper. The test goes on with the box still open and then
  // fails at its next wait.
  ASSERT_EQ(buttons.size(), 1u) << "a message box with OK alone";
  testing_support::ClickButton(buttons[0]);
}

void ExpectEmptyListAndCaptions(HWND window) {
  const testing_support::Controls c = testing_support::FindControls(window);
  ASSERT_NE(c.accountList, nullptr);
  EXPECT_TRUE(Entries(c.accountList).empty());
  // CB_ERR means that no entry is selected.
  EXPECT_EQ(Selection(c.accountList), CB_ERR);
  // The captions stand alone, trailing space included, with no value after them.
  EXPECT_EQ(WindowText(c.nicknameLabel), Utf16("用户昵称: "));
  EXPECT_EQ(WindowText(c.lastLoginLabel), Utf16("上次登入: "));
}

TEST(CatalogueFailure, WithoutSteamFolderTellsSoAndEndsWithoutAWindow) {
  testing_support::SteamFixture steam;  // SteamPath cleared
  std::optional<ProgramUnderTest> program = StartTallowfen();
  ASSERT_TRUE(program);

  const HWND box = testing_support::WaitForDialog(program->Id(), Utf16("失败"));
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(testing_support::DialogText(box), Utf16("Steam目录读取失败"));
  // Not even a hidden window of the program may own the box; the visible ones are looked for next.
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr) << "the box stands alone";
  // Looked up while the box is still open: once OK is pressed the process ends and there is
  // nothing left to list.
  const std::vector<HWND> others = OtherVisibleWindows(program->Id(), box);
  EXPECT_TRUE(others.empty()) << Describe(others).c_str();

  PressOnlyButton(box);
  // Exit code 0, although the start failed.
  EXPECT_EQ(program->WaitForExit(), std::optional<DWORD>(0));
}

TEST(CatalogueFailure, UnparsableFileTellsSoThenShowsAnEmptyList) {
  testing_support::SteamFixture steam;
  // With the folder known, start-up gets past the first test's failure and on to reading the file.
  steam.SetSteamPath(steam.Folder());
  // Puts a CR before each LF of a list of two accounts, so "a\nb" becomes "a\r\nb". Line endings
  // are the only difference, and the file must be refused as a whole: the list checked below is
  // empty, not partly filled.
  std::string crlf;
  for (char ch : account_files::kTwoAccounts) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  steam.WriteAccountFile(crlf);
  std::optional<ProgramUnderTest> program = StartTallowfen();
  ASSERT_TRUE(program);

  const HWND box = testing_support::WaitForDialog(program->Id(), Utf16("失败"));
  ASSERT_NE(box, nullptr) << "no message box";
  EXPECT_EQ(testing_support::DialogText(box), Utf16("数据解析失败 / 本机无任何可用的账户信息"));
  EXPECT_EQ(GetWindow(box, GW_OWNER), nullptr);
  // Must come before the button is pressed, because the main window is expected right after it.
  const std::vector<HWND> others = OtherVisibleWindows(program->Id(), box);
  EXPECT_TRUE(others.empty()) << "the window shows only after the box: "
                              << Describe(others).c_str();

  PressOnlyButton(box);
  const HWND window = program->WaitForWindow(nullptr, testing_support::kMainWindowTitle);
  ASSERT_NE(window, nullptr) << "start-up goes on after the message";
  ExpectEmptyListAndCaptions(window);

  // PostMessageW only queues the close and returns; WaitForExit then waits for the process to end.
  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program->WaitForExit(), std::optional<DWORD>(0));
}

TEST(CatalogueFailure, NoAccountFileShowsAnEmptyListWithoutAMessage) {
  testing_support::SteamFixture steam;
  steam.SetSteamPath(steam.Folder());  // config exists, loginusers.vdf doesn't
  std::optional<ProgramUnderTest> program = StartTallowfen();
  ASSERT_TRUE(program);

  // No box is dismissed here. One that held up start-up, as in the test above, would keep this
  // window from showing and the wait would fail.
  const HWND window = program->WaitForWindow(nullptr, testing_support::kMainWindowTitle);
  ASSERT_NE(window, nullptr);
  // Catches a message box that is up together with the window.
  const std::vector<HWND> others = OtherVisibleWindows(program->Id(), window);
  EXPECT_TRUE(others.empty()) << "no message: " << Describe(others).c_str();
  ExpectEmptyListAndCaptions(window);

  PostMessageW(window, WM_CLOSE, 0, 0);
  EXPECT_EQ(program->WaitForExit(), std::optional<DWORD>(0));
}

}  // namespace
