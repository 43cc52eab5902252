// The account list as the user sees it: the real tallowfen.exe started on a Steam folder with
// an account file, its list and labels read back from the window before and after the user
// picks another entry.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/catalogue/time_zone.h"
#include "tests/support/account_files.h"
#include "tests/support/paths.h"
#include "tests/support/program_under_test.h"
#include "tests/support/steam_fixture.h"
#include "tests/support/window_reader.h"
#include "tests/support/windows.h"

namespace {

using account_files::Account;
using testing_support::Entries;
using testing_support::ProgramUnderTest;
using testing_support::Selection;
using testing_support::Texts;
using testing_support::Utf16;
using testing_support::WindowText;

// Four accounts: one without kept credentials, the most recent one third in the file.
std::string FourAccounts() {
  return account_files::File({
      Account("76561190000000101", "alpha_one", "Alpha", "1", "0", "1525000000"),
      Account("76561190000000202", "beta_two", "Beta", "0", "1", "1524000000"),
      Account("76561190000000303", "gamma_甲", "伽马?", "1", "1", "1525032000"),
      Account("76561190000000404", "delta", "Delta", "1", "0", ""),
  });
}

struct Started {
  std::optional<ProgramUnderTest> program;
  HWND window = nullptr;
  testing_support::Controls controls;
};

// Wine fixes a process's time zone from TZ when it starts, and the program started here keeps
// this process's zone; ctest runs this program once per zone.
Started StartTallowfen() {
  Started started;
  started.program = ProgramUnderTest::Start(testing_support::TallowfenExe(), L"");
  if (!started.program) return started;
  started.window = started.program->WaitForWindow(nullptr, testing_support::kMainWindowTitle);
  if (started.window != nullptr) started.controls = testing_support::FindControls(started.window);
  return started;
}

void CloseAndExpectExitCodeZero(Started& started) {
  PostMessageW(started.window, WM_CLOSE, 0, 0);
  EXPECT_EQ(started.program->WaitForExit(), std::optional<DWORD>(0));
}

// A pick as from the keyboard: the arrow keys move the selection of a closed drop-down list and
// the list reports it as a selection change. Posted to the combo box itself, so no focus is
// needed.
void Pick(HWND combo, UINT key, int times) {
  for (int i = 0; i < times; ++i) testing_support::PostKey(combo, key);
}

TEST(CatalogueList, ShowsTheMostRecentAccountAtFirstSightAndFollowsThePick) {
  USE_TIME_ZONE("CST-8");
  testing_support::SteamFixture steam;
  steam.SetSteamPath(steam.Folder());
  steam.WriteAccountFile(FourAccounts());

  Started started = StartTallowfen();
  ASSERT_TRUE(started.program);
  ASSERT_NE(started.window, nullptr) << "the main window never showed";
  const testing_support::Controls& c = started.controls;
  ASSERT_NE(c.accountList, nullptr);
  ASSERT_NE(c.nicknameLabel, nullptr);
  ASSERT_NE(c.lastLoginLabel, nullptr);

  // The list is complete and the details shown before the window is: read at once, no waiting.
  EXPECT_EQ(Entries(c.accountList), Texts({"alpha_one", "gamma_甲", "delta"}));
  EXPECT_EQ(Selection(c.accountList), 1);
  EXPECT_EQ(WindowText(c.nicknameLabel), Utf16("用户昵称: 伽马"));
  EXPECT_EQ(WindowText(c.lastLoginLabel), Utf16("上次登入: 2018年4月30日"));

  Pick(c.accountList, VK_DOWN, 1);
  EXPECT_TRUE(testing_support::WaitUntil([&] {
    return WindowText(c.nicknameLabel) == Utf16("用户昵称: Delta");
  })) << "nickname label: "
      << testing_support::Utf8(WindowText(c.nicknameLabel));
  EXPECT_EQ(Selection(c.accountList), 2);
  EXPECT_EQ(WindowText(c.lastLoginLabel), Utf16("上次登入: 1970年1月1日"));

  Pick(c.accountList, VK_UP, 2);
  EXPECT_TRUE(testing_support::WaitUntil([&] {
    return WindowText(c.nicknameLabel) == Utf16("用户昵称: Alpha");
  })) << "nickname label: "
      << testing_support::Utf8(WindowText(c.nicknameLabel));
  EXPECT_EQ(Selection(c.accountList), 0);
  EXPECT_EQ(WindowText(c.lastLoginLabel), Utf16("上次登入: 2018年4月29日"));
  EXPECT_EQ(Entries(c.accountList), Texts({"alpha_one", "gamma_甲", "delta"}));

  CloseAndExpectExitCodeZero(started);
}

// West of Greenwich the empty timestamp's 1970-01-01 00:00 UTC is still 31 December; the Steam
// folder is stored with forward slashes, as the client writes it, and used as it stands.
TEST(CatalogueList, DatesFollowTheTimeZoneInForce) {
  USE_TIME_ZONE("EST5");
  testing_support::SteamFixture steam;
  std::wstring forwardSlashes = steam.Folder();
  for (wchar_t& ch : forwardSlashes) {
    if (ch == L'\\') ch = L'/';
  }
  steam.SetSteamPath(forwardSlashes);
  steam.WriteAccountFile(account_files::File({
      Account("76561190000000101", "alpha_one", "Alpha", "1", "0", "1525032000"),
      Account("76561190000000404", "delta", "Delta", "1", "1", ""),
  }));

  Started started = StartTallowfen();
  ASSERT_TRUE(started.program);
  ASSERT_NE(started.window, nullptr);
  const testing_support::Controls& c = started.controls;
  ASSERT_NE(c.accountList, nullptr);
  EXPECT_EQ(Entries(c.accountList), Texts({"alpha_one", "delta"}));
  EXPECT_EQ(Selection(c.accountList), 1);
  EXPECT_EQ(WindowText(c.lastLoginLabel), Utf16("上次登入: 1969年12月31日"));

  Pick(c.accountList, VK_UP, 1);
  EXPECT_TRUE(testing_support::WaitUntil(
      [&] { return WindowText(c.nicknameLabel) == Utf16("用户昵称: Alpha"); }));
  EXPECT_EQ(WindowText(c.lastLoginLabel), Utf16("上次登入: 2018年4月29日"));

  CloseAndExpectExitCodeZero(started);
}

}  // namespace
