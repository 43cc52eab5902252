// The list and its labels tell the same story on every path a user takes: whatever moves the
// field's entry (a pick with the keyboard or the mouse, the wheel, a typed letter), the labels
// end up showing that entry, which is the one the launch reads; the pointer over another row and
// then Esc leaves the entry where it was. And an empty list drops open no taller than one row.
#include <windows.h>

#include <functional>
#include <optional>

#include "tests/e2e/desktop_look.h"
#include "tests/e2e/switch_e2e.h"
#include "tests/support/window_reader.h"

namespace list_e2e {
namespace {

using namespace switch_e2e;
using look_e2e::PointerTo;

void ClickHere() {
  INPUT input[2] = {};
  input[0].type = input[1].type = INPUT_MOUSE;
  input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(2, input, sizeof(INPUT));
}

// The open list's own window (a top-level ComboLBox of the tool), once it shows.
HWND OpenList(const Tool& tool) {
  HWND found = nullptr;
  WaitUntil([&] {
    for (HWND window : TopLevelWindows(tool.program.Id())) {
      if (CompareStringOrdinal(ClassName(window).c_str(), -1, L"ComboLBox", -1, TRUE) ==
          CSTR_EQUAL) {
        found = window;
        return true;
      }
    }
    return false;
  });
  return found;
}

// Screen point in the middle of the open list's row (0-based).
POINT RowOf(HWND list, int row) {
  RECT rect{};
  GetWindowRect(list, &rect);
  const auto height =
      static_cast<int>(testing_support::Ask(list, LB_GETITEMHEIGHT, 0).value_or(20));
  return POINT{rect.left + 20, rect.top + 2 + height * row + height / 2};
}

bool Dropped(const Tool& tool) {
  return testing_support::Ask(tool.accountList, CB_GETDROPPEDSTATE).value_or(0) != 0;
}

// Opens the list and rests the pointer on the second row, until the field follows it there.
bool HoverSecondRow(const Tool& tool) {
  PostKey(tool.accountList, VK_F4);
  const HWND list = OpenList(tool);
  if (list == nullptr) return false;
  PointerTo(RowOf(list, 1));
  return WaitUntil([&] { return tool.SelectedIndex() == 1; });
}

struct Path {
  const char* name;
  std::function<bool(const Tool&)> act;
  const wchar_t* entry;  // where the field ends; null where the system decides
};

const Path kPaths[] = {
    {"Down on the closed field",
     [](const Tool& t) {
       PostKey(t.accountList, VK_DOWN);
       return true;
     },
     L"beta_two"},
    {"a click on the second row of the open list",
     [](const Tool& t) {
       PostKey(t.accountList, VK_F4);
       const HWND list = OpenList(t);
       if (list == nullptr) return false;
       PointerTo(RowOf(list, 1));
       ClickHere();
       return true;
     },
     L"beta_two"},
    {"the pointer over the second row, then Esc",
     [](const Tool& t) {
       if (!HoverSecondRow(t)) return false;
       PostKey(t.accountList, VK_ESCAPE);
       return true;
     },
     L"alpha_one"},
    {"the pointer over the second row, then a click outside",
     [](const Tool& t) {
       if (!HoverSecondRow(t)) return false;
       RECT window{};
       GetWindowRect(t.window, &window);
       PointerTo(POINT{window.right - 20, window.bottom - 12});
       ClickHere();
       return true;
     },
     // A system that tells this click as a cancel keeps the first entry; Wine tells it as a
     // pick of the row under the pointer.
     nullptr},
    {"the wheel on the closed field",
     [](const Tool& t) {
       const POINT centre = look_e2e::CentreOnScreen(t.accountList);
       PostMessageW(t.accountList, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA),
                    MAKELPARAM(centre.x, centre.y));
       return true;
     },
     L"beta_two"},
    {"a typed letter on the closed field",
     [](const Tool& t) {
       PostChars(t.accountList, L"b");
       return true;
     },
     L"beta_two"},
};

TEST(ListTruth, TheLabelsShowTheEntryTheFieldShowsOnEveryPath) {
  for (const Path& path : kPaths) {
    SCOPED_TRACE(path.name);
    PointerTo(POINT{0, 0});
    SteamFixture steam;
    steam.WriteAccountFile(TwoAccounts());
    steam.InstallFakeSteam();
    auto tool = Tool::Start();
    ASSERT_TRUE(tool);
    const testing_support::Controls controls = testing_support::FindControls(tool->window);
    ASSERT_NE(controls.nicknameLabel, nullptr);
    ASSERT_EQ(tool->SelectedText(), L"alpha_one");
    ASSERT_TRUE(look_e2e::SettledShot(tool->window)) << "the window never settled";

    ASSERT_TRUE(path.act(*tool)) << "the path could not be taken";
    EXPECT_TRUE(WaitUntil([&] { return !Dropped(*tool); })) << "the list stayed open";
    if (path.entry != nullptr) {
      EXPECT_TRUE(WaitUntil([&] { return tool->SelectedText() == path.entry; }))
          << "the field shows " << Utf8(tool->SelectedText());
    }
    const std::wstring field = tool->SelectedText();
    const std::wstring nickname = Utf16("用户昵称: ") + field + L" nick";
    EXPECT_TRUE(WaitUntil([&] { return WindowText(controls.nicknameLabel) == nickname; }, 5000))
        << "the field shows " << Utf8(field) << ", the label "
        << Utf8(WindowText(controls.nicknameLabel));
    PointerTo(POINT{0, 0});
  }
}

// Esc after the pointer rested on another row keeps the account the field showed before the
// list dropped, and 启动 launches that one.
TEST(ListTruth, EscKeepsTheAccountTheFieldShowedAndTheLaunchTakesIt) {
  PointerTo(POINT{0, 0});
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  ASSERT_EQ(tool->SelectedText(), L"alpha_one");
  ASSERT_TRUE(look_e2e::SettledShot(tool->window)) << "the window never settled";
  ASSERT_TRUE(HoverSecondRow(*tool)) << "the field never followed the pointer";
  PostKey(tool->accountList, VK_ESCAPE);
  EXPECT_TRUE(WaitUntil([&] { return !Dropped(*tool); })) << "the list stayed open";
  PointerTo(POINT{0, 0});
  EXPECT_TRUE(WaitUntil([&] { return tool->SelectedText() == L"alpha_one"; }))
      << "the field shows " << Utf8(tool->SelectedText());
  ClickButton(tool->launchButton);

  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->autoLoginUser, L"alpha_one");
  EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0));
}

// With no entries there is nothing to show below the field but one empty row.
TEST(ListTruth, AnEmptyListDropsOpenAtMostOneRowHigh) {
  PointerTo(POINT{0, 0});
  SteamFixture steam;
  steam.WriteAccountFile(AccountFile({{"76561190000000404", "not_listed", "0", "1"}}));
  steam.InstallFakeSteam();
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  ASSERT_EQ(testing_support::Ask(tool->accountList, CB_GETCOUNT), std::optional<LRESULT>(0));
  PostKey(tool->accountList, VK_F4);
  const HWND list = OpenList(*tool);
  ASSERT_NE(list, nullptr) << "F4 opened nothing";
  RECT rect{};
  GetWindowRect(list, &rect);
  const int row = 22;  // an entry's height at 96 DPI
  EXPECT_GT(rect.bottom - rect.top, 0);
  EXPECT_LE(rect.bottom - rect.top, row + 4)
      << "the empty list drops " << rect.bottom - rect.top << " pixels";
  PostKey(tool->accountList, VK_ESCAPE);
}

}  // namespace
}  // namespace list_e2e
