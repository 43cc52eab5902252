// The launch button's refusals: each shows its message, leaves the values unwritten and the tool
// open, and the user can go on using the window.
#include "tests/e2e/switch_e2e.h"

namespace switch_e2e {
namespace {

struct NoSelectionCase {
  const char* name;
  std::string accountFile;
};

// The test is on the selection, not on the number of entries.
const NoSelectionCase kNoSelectionCases[] = {
    {"empty list", AccountFile({})},
    {"entries but none selected", AccountFile({{"76561190000000101", "alpha_one", "1", "0"},
                                               {"76561190000000202", "beta_two", "1", "0"}})},
};

TEST(SwitchRefusal, NothingSelectedTellsTheUserAndTouchesNothing) {
  for (const NoSelectionCase& c : kNoSelectionCases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(c.accountFile);
    steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    auto client = steam.StartFakeSteam();
    ASSERT_TRUE(client);
    auto tool = Tool::Start();
    ASSERT_TRUE(tool);
    ASSERT_EQ(tool->SelectedIndex(), CB_ERR);

    ClickButton(tool->launchButton);
    EXPECT_EQ(ReadAndCloseMessage(*tool, "无任何账户"),
              Utf16("无任何账户时请点击新建并正常登录一次!"));
    EXPECT_TRUE(client->IsRunning()) << "a running client is left alone";
    EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7}));
    EXPECT_TRUE(tool->program.IsRunning());

    // The window still answers: the same click gives the same message again.
    ClickButton(tool->launchButton);
    EXPECT_FALSE(ReadAndCloseMessage(*tool, "无任何账户").empty());
    EXPECT_TRUE(client->IsRunning());
  }
}

// A client that refuses to be ended is still there after the pause: nothing is written.
TEST(SwitchRefusal, AClientThatCannotBeEndedStopsTheSwitch) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  SetForeignAutoLogin(steam);
  auto client = steam.StartFakeSteam();
  ASSERT_TRUE(client);
  TerminationRefused refused(client->Process());
  ASSERT_FALSE(TerminationRefused::OthersMayEnd(client->Id())) << "the refusal holds";
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);

  ClickButton(tool->launchButton);
  EXPECT_EQ(ReadAndCloseMessage(*tool, "Steam仍在运行"), Utf16("请先退出Steam!"));
  EXPECT_TRUE(client->IsRunning());
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7}));
  EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath())) << "no client was started";
  EXPECT_TRUE(tool->program.IsRunning());
}

// The client is ended before the write is tried; the refused write leaves the values as they
// were and nothing is started.
TEST(SwitchRefusal, ARefusedRegistryWriteTellsTheUserAndStartsNothing) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  SetForeignAutoLogin(steam);
  auto client = steam.StartFakeSteam();
  ASSERT_TRUE(client);
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  {
    SteamKeyWriteRefused refused;
    ASSERT_FALSE(SteamKeyWriteRefused::OthersMayWrite()) << "the refusal holds";

    ClickButton(tool->launchButton);
    EXPECT_EQ(ReadAndCloseMessage(*tool, "写入失败"),
              Utf16("账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!"));
  }
  EXPECT_EQ(client->WaitForExit(), std::optional<DWORD>(0)) << "the client was ended first";
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7}));
  EXPECT_TRUE(SteamFixture::SteamProcesses().empty()) << "no client was started";
  EXPECT_TRUE(tool->program.IsRunning());
}

}  // namespace
}  // namespace switch_e2e
