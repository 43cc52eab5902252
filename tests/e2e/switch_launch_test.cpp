// The launch button as a user presses it: the client is ended, the auto-login values written,
// the client started again with the tool's arguments, and the tool gone.
#include "tests/e2e/switch_e2e.h"

namespace switch_e2e {
namespace {

struct LaunchCase {
  const char* name;
  bool clientRunning;
  std::wstring arguments;      // the tool's own command line after its path
  std::wstring forwardedTail;  // what follows the blank after the client's quoted path
  std::vector<std::wstring> clientArguments;  // as the client reads them
};

// Without arguments the client's line ends in the blank after the quote; each forwarded argument
// brings its own blank, and one that needs quotes to stay one argument gets them.
const LaunchCase kLaunchCases[] = {
    {"client not running, no arguments", false, L"", L"", {}},
    {"client running, -x -y", true, L"-x -y", L" -x -y", {L"-x", L"-y"}},
    {"client running, an argument with a blank",
     true,
     L"-x \"a b\"",
     L" -x \"a b\"",
     {L"-x", L"a b"}},
    {"client running, a quoted argument with a blank first",
     true,
     L"\"a b\" -z",
     L" \"a b\" -z",
     {L"a b", L"-z"}},
    {"an argument with quotes, one ending in a backslash",
     true,
     L"\"say \\\"hi\\\"\" \"C:\\my dir\\\\\" -z",
     L" \"say \\\"hi\\\"\" \"C:\\my dir\\\\\" -z",
     {L"say \"hi\"", L"C:\\my dir\\", L"-z"}},
};

TEST(SwitchLaunch, EndsTheClientWritesTheValuesAndStartsItAgain) {
  for (const LaunchCase& c : kLaunchCases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(TwoAccounts());
    const std::wstring steamExe = steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    std::optional<ProgramUnderTest> oldClient;
    if (c.clientRunning) {
      oldClient = steam.StartFakeSteam();
      ASSERT_TRUE(oldClient);
    }

    auto tool = Tool::Start(c.arguments);
    ASSERT_TRUE(tool);
    ASSERT_EQ(tool->SelectedText(), L"alpha_one") << "the most recent account is preselected";
    ClickButton(tool->launchButton);

    if (oldClient) {
      EXPECT_EQ(oldClient->WaitForExit(), std::optional<DWORD>(0)) << "the old client was ended";
    }
    const auto record = steam.WaitForRecord();
    ASSERT_TRUE(record) << "no client was started";
    EXPECT_EQ(record->commandLine, ExpectedClientCommandLine(steamExe, c.forwardedTail));
    EXPECT_EQ(ClientArguments(record->commandLine), c.clientArguments);
    EXPECT_EQ(record->workingDirectory, steam.Folder());
    EXPECT_TRUE(record->hasAutoLoginUser);
    EXPECT_EQ(record->autoLoginUser, L"alpha_one");
    EXPECT_EQ(record->rememberPassword, std::optional<DWORD>(1));
    EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0)) << "the tool ends itself";
    EXPECT_EQ(SteamFixture::SteamProcesses().size(), 1u) << "one client, the new one";
  }
}

// The entry picked last is the one launched, not the one selected at start.
TEST(SwitchLaunch, LaunchesTheEntryTheUserPicked) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  ASSERT_TRUE(tool->PickEntry(1));
  ASSERT_EQ(tool->SelectedText(), L"beta_two");
  ClickButton(tool->launchButton);

  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->autoLoginUser, L"beta_two");
  EXPECT_EQ(record->rememberPassword, std::optional<DWORD>(1));
  EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0));
}

// The pick reaches the tool while the launch waits for the old client to go: the pause keeps
// the window working, and the name is read only after it.
TEST(SwitchLaunch, APickMadeDuringThePauseIsTheOneLaunched) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  ASSERT_EQ(tool->SelectedText(), L"alpha_one");
  {
    // The tool is held while the click and the pick's keys are posted, so the keys wait behind
    // the click and are handled inside the pause, however late this test gets to post them.
    const ThreadHeld held(tool->window);
    ASSERT_TRUE(held) << "the tool's window thread could not be held";
    ClickButton(tool->launchButton);
    tool->PostPick(1);
  }

  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->autoLoginUser, L"beta_two");
  EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0));
}

// The window is closed while the launch waits for the old client to go: the list is gone with
// it, so there is no account to switch to. Nothing is written, no client is started (above all
// not one told to log in an account without a name), and the tool ends as the close asked.
TEST(SwitchLaunch, ClosingTheWindowDuringThePauseWritesNothingAndStartsNothing) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  SetForeignAutoLogin(steam);
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  ASSERT_EQ(tool->SelectedText(), L"alpha_one");
  {
    // Held while the click and the close are posted, so the close waits behind the click and is
    // handled inside the pause.
    const ThreadHeld held(tool->window);
    ASSERT_TRUE(held) << "the tool's window thread could not be held";
    ClickButton(tool->launchButton);
    PostMessageW(tool->window, WM_CLOSE, 0, 0);
  }

  ExpectClosedWithoutLaunch(*tool, steam);
}

// Double-byte login names go to the registry as the list shows them.
TEST(SwitchLaunch, WritesAChineseLoginNameIntact) {
  SteamFixture steam;
  steam.WriteAccountFile(AccountFile({{"76561190000000303", "玩家_甲", "1", "1"}}));
  steam.InstallFakeSteam();
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  ASSERT_EQ(tool->SelectedText(), Utf16("玩家_甲"));
  ClickButton(tool->launchButton);

  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->autoLoginUser, Utf16("玩家_甲"));
  EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0));
}

// A client folder whose name code page 936 can't hold: its account file is read, so the list
// fills, and the client is started from it and in it.
TEST(SwitchLaunch, AClientFolderOutsideCodePage936IsListedAndStartedIn) {
  SteamFixture steam(L"\uC2A4\uD300 \u6E38\u620F");
  steam.WriteAccountFile(TwoAccounts());
  const std::wstring steamExe = steam.InstallFakeSteam();
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  ASSERT_EQ(tool->SelectedText(), L"alpha_one") << "the account file was read";
  ClickButton(tool->launchButton);

  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record) << "no client was started";
  EXPECT_EQ(record->commandLine, ExpectedClientCommandLine(steamExe, L""));
  EXPECT_EQ(record->workingDirectory, steam.Folder());
  EXPECT_EQ(record->autoLoginUser, L"alpha_one");
  EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0));
}

// SteamExe holds a file name alone and the tool runs in a folder with a steam.exe of its own:
// the client's folder is the one the name is read in.
TEST(SwitchLaunch, ARelativeSteamExeIsTheOneInTheClientsFolder) {
  SteamFixture decoy(L"decoy");
  decoy.InstallFakeSteam();
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  const std::wstring steamExe = steam.InstallFakeSteam();
  steam.SetSteamExe(L"steam.exe");
  auto tool = Tool::Start(L"", decoy.Folder());
  ASSERT_TRUE(tool);
  ClickButton(tool->launchButton);

  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record) << "no client was started";
  EXPECT_EQ(record->commandLine, ExpectedClientCommandLine(steamExe, L""));
  EXPECT_EQ(record->workingDirectory, steam.Folder());
  EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_EQ(SteamFixture::SteamProcesses().size(), 1u) << "one client, the one in the folder";
}

// Without SteamExe nothing can be started: the values are written by then, the tool stays.
TEST(SwitchLaunch, WithoutSteamExeTellsTheStartFailedAndStaysOpen) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  steam.DeleteRegistryValue(L"SteamExe");
  SetForeignAutoLogin(steam);
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  ClickButton(tool->launchButton);

  AutoLogin whileShown;
  const std::wstring text =
      ReadAndCloseMessage(*tool, "运行失败", [&] { whileShown = ReadAutoLogin(steam); });
  EXPECT_EQ(text, Utf16("Steam主进程运行失败,请尝试手动运行!"));
  EXPECT_EQ(whileShown, (AutoLogin{L"alpha_one", 1}));
  EXPECT_TRUE(tool->program.IsRunning());
  EXPECT_TRUE(IsWindowVisible(tool->window));
  EXPECT_TRUE(SteamFixture::SteamProcesses().empty()) << "no client was started";
  EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath()));
}

}  // namespace
}  // namespace switch_e2e
