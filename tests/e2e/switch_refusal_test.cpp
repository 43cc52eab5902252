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

enum class Refusal {
  kClientStays,  // the client refuses to be ended, as security software may make it
  kWriteRefused  // the client's registry key refuses the write
};

struct RefusalCase {
  const char* name;
  Refusal refusal;
  const char* caption;
  const char* message;
};

// A switch refused on the way: nothing is written and nothing started, the tool stays open. A
// client that cannot be ended is still there after the pause; a refused write comes after the
// client was ended, which leaves no Steam running.
const RefusalCase kRefusalCases[] = {
    {"a client that cannot be ended", Refusal::kClientStays, "Steam仍在运行", "请先退出Steam!"},
    {"a refused registry write", Refusal::kWriteRefused, "写入失败",
     "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!"},
};

TEST(SwitchRefusal, ARefusedSwitchTellsTheUserAndStartsNothing) {
  for (const RefusalCase& c : kRefusalCases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(TwoAccounts());
    steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    auto client = steam.StartFakeSteam();
    ASSERT_TRUE(client);
    std::optional<TerminationRefused> endRefused;
    if (c.refusal == Refusal::kClientStays) {
      endRefused.emplace(client->Process());
      ASSERT_FALSE(TerminationRefused::OthersMayEnd(client->Id())) << "the refusal holds";
    }
    auto tool = Tool::Start();
    ASSERT_TRUE(tool);
    {
      std::optional<SteamKeyWriteRefused> writeRefused;
      if (c.refusal == Refusal::kWriteRefused) {
        writeRefused.emplace();
        ASSERT_FALSE(SteamKeyWriteRefused::OthersMayWrite()) << "the refusal holds";
      }
      ClickButton(tool->launchButton);
      EXPECT_EQ(ReadAndCloseMessage(*tool, c.caption), Utf16(c.message));
    }
    if (c.refusal == Refusal::kClientStays) {
      EXPECT_TRUE(client->IsRunning());
    } else {
      EXPECT_EQ(client->WaitForExit(), std::optional<DWORD>(0)) << "the client was ended first";
      EXPECT_TRUE(SteamFixture::SteamProcesses().empty()) << "no client was started";
    }
    EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7}));
    EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath())) << "no client was started";
    EXPECT_TRUE(tool->program.IsRunning());
  }
}

}  // namespace
}  // namespace switch_e2e
