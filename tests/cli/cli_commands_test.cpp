// The commands from the arguments to the exit code, over a recording system: what each prints,
// what it asks of the client, and the exit code of every way it can end.
#include <gtest/gtest.h>

#include "cli/account_match.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/shortcut_name.h"
#include "steam/saved_sign_in.h"
#include "tests/cli/cli_fixtures.h"

namespace {

using namespace cli;
using namespace cli_fixtures;

// What the client operations were asked, in order, and what they answer.
struct ClientScript {
  bool stillRunning = false;    // ClientRunning's answer after the end
  bool runningAtStart = false;  // the answer to the check just before the start
  bool writeFails = false;
  bool startFails = false;
  std::vector<std::string> calls;
  std::vector<std::string> arguments;
  bool force = false;
  int clientRunningAsked = 0;
};

class RecordingClient final : public CommandLineClient {
 public:
  explicit RecordingClient(ClientScript& script) : s_(script) {}
  void EndClient() override { s_.calls.push_back("end"); }
  void AwaitClientExit() override { s_.calls.push_back("await"); }
  bool ClientRunning() override {
    s_.calls.push_back("running?");
    return ++s_.clientRunningAsked == 1 ? s_.stillRunning : s_.runningAtStart;
  }
  bool WriteAutoLoginUser(const Text& name) override {
    s_.calls.push_back("AutoLoginUser=" + name);
    return !s_.writeFails;
  }
  bool WriteRememberPassword() override {
    s_.calls.push_back("RememberPassword");
    return true;
  }
  bool StartClient() override {
    s_.calls.push_back("start");
    return !s_.startFails;
  }

 private:
  ClientScript& s_;
};

class RecordingPlatform final : public Platform {
 public:
  AccountFile file{
      AccountFile::Status::kRead, Generations()[1].file, "C:\\Steam\\config\\loginusers.vdf", {}};
  ClientSettings settings;
  ClientScript client;
  ShortcutResult shortcut{true, "C:\\Desktop\\x.lnk", {}};
  std::optional<ShortcutRequest> shortcutAsked;
  std::string out, err;

  AccountFile ReadAccountFile() override { return file; }
  ClientSettings ReadClientSettings() override { return settings; }
  std::unique_ptr<CommandLineClient> MakeClient(const std::vector<std::string>& arguments,
                                                bool force, steam::OfflineMode) override {
    client.arguments = arguments;
    client.force = force;
    return std::make_unique<RecordingClient>(client);
  }
  ShortcutResult MakeShortcut(const ShortcutRequest& request) override {
    shortcutAsked = request;
    return shortcut;
  }
  std::string Version() override { return "1.2.3.4"; }
  std::int64_t LocalOffsetTicks() override { return 0; }
  void WriteOut(std::string_view s) override { out += s; }
  void WriteErr(std::string_view s) override { err += s; }

  int Run(std::vector<std::string> arguments) {
    return RunCommandLine(arguments, *this, "tallowfen-cli");
  }
};

const std::vector<std::string> kFullSwitch = {
    "end", "await", "running?", "AutoLoginUser=beta_two", "RememberPassword", "running?", "start"};

TEST(CliCommands, SwitchByNameIdOrOtherCaseWritesTheFilesNameAndForwardsTheArguments) {
  for (const char* account : {"beta_two", kBetaId, "BETA_Two"}) {
    SCOPED_TRACE(account);
    RecordingPlatform p;
    EXPECT_EQ(p.Run({"switch", account, "--", "-applaunch", "440", "a \"b\" c", "--force"}),
              kExitDone);
    EXPECT_EQ(p.client.calls, kFullSwitch);
    EXPECT_EQ(p.client.arguments,
              (std::vector<std::string>{"-applaunch", "440", "a \"b\" c", "--force"}));
    EXPECT_FALSE(p.client.force) << "--force after -- belongs to the client";
    EXPECT_EQ(p.out, "");
    EXPECT_EQ(p.err, "");
  }
  RecordingPlatform forced;
  EXPECT_EQ(forced.Run({"--force", "switch", "alpha_one"}), kExitDone);
  EXPECT_TRUE(forced.client.force);
}

TEST(CliCommands, NewTakesTheNameExactlyWithoutTheFile) {
  RecordingPlatform p;
  p.file = {AccountFile::Status::kNoClientFolder, {}, {}, "no folder"};
  EXPECT_EQ(p.Run({"new", "  spaced name "}), kExitDone);
  ASSERT_GE(p.client.calls.size(), 4u);
  EXPECT_EQ(p.client.calls[3], "AutoLoginUser=  spaced name ");
}

// Each failure: its exit code, the window's text on the first line of stderr, a reason after it,
// and what was done before it stopped.
TEST(CliCommands, EveryFailureHasItsExitCodeAndMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    void (*setUp)(RecordingPlatform&);
    int exitCode;
    const char* firstLine;
    std::size_t clientCalls;  // how far the sequence got
  };
  const Case cases[] = {
      {"no arguments",
       {},
       [](RecordingPlatform&) {},
       kExitUsage,
       "参数错误: 请用 --help 查看用法",
       0},
      {"unknown command",
       {"jump"},
       [](RecordingPlatform&) {},
       kExitUsage,
       "参数错误: 请用 --help 查看用法",
       0},
      {"switch without account",
       {"switch"},
       [](RecordingPlatform&) {},
       kExitUsage,
       "参数错误: 请用 --help 查看用法",
       0},
      {"new with an empty name",
       {"new", ""},
       [](RecordingPlatform&) {},
       kExitUsage,
       "参数错误: 请用 --help 查看用法",
       0},
      {"unknown account",
       {"switch", "nobody"},
       [](RecordingPlatform&) {},
       kExitNoSuchAccount,
       "无此账户: 账户文件中没有这个账户",
       0},
      {"unknown id",
       {"switch", "76561190000009999"},
       [](RecordingPlatform&) {},
       kExitNoSuchAccount,
       "无此账户: 账户文件中没有这个账户",
       0},
      {"ambiguous",
       {"switch", "ALPHA"},
       [](RecordingPlatform& p) {
         p.file.bytes =
             File({{kAlphaId, {{"AccountName", "Alpha"}}}, {kBetaId, {{"AccountName", "alpha"}}}});
       },
       kExitNoSuchAccount,
       "账户不明确: 有几个账户只是大小写不同",
       0},
      {"no client folder",
       {"list"},
       [](RecordingPlatform& p) {
         p.file = {AccountFile::Status::kNoClientFolder, {}, {}, "SteamPath is missing"};
       },
       kExitUnreadable,
       "失败: Steam目录读取失败",
       0},
      {"no account file",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) {
         p.file = {AccountFile::Status::kUnreadable, {}, "x", "no such file"};
       },
       kExitUnreadable,
       "失败: 账户文件读取失败",
       0},
      {"a file that does not parse",
       {"list", "--json"},
       [](RecordingPlatform& p) { p.file.bytes = "\"users\" {"; },
       kExitUnreadable,
       "失败: 数据解析失败 / 本机无任何可用的账户信息",
       0},
      {"client still running",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) { p.client.stillRunning = true; },
       kExitClientStillRunning,
       "Steam仍在运行: 请先退出Steam!",
       3},
      {"a client back before the start",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) { p.client.runningAtStart = true; },
       kExitClientStillRunning,
       "Steam仍在运行: 请先退出Steam!",
       6},
      {"write refused",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) { p.client.writeFails = true; },
       kExitWriteFailed,
       "写入失败: 账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!",
       4},
      {"start failed",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) { p.client.startFails = true; },
       kExitStartFailed,
       "运行失败: Steam主进程运行失败,请尝试手动运行!",
       7},
      {"shortcut in the way",
       {"shortcut", "beta_two"},
       [](RecordingPlatform& p) {
         p.shortcut = {false, "C:\\x.lnk", "exists"};
       },
       kExitWriteFailed,
       "写入失败: 快捷方式创建失败",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPlatform p;
    c.setUp(p);
    EXPECT_EQ(p.Run(c.arguments), c.exitCode);
    EXPECT_EQ(p.client.calls.size(), c.clientCalls);
    const std::size_t lineEnd = p.err.find('\n');
    ASSERT_NE(lineEnd, std::string::npos) << p.err;
    EXPECT_EQ(p.err.substr(0, lineEnd), c.firstLine);
    const std::string reason = p.err.substr(lineEnd + 1);
    EXPECT_GT(reason.size(), 1u) << "an English reason follows";
    EXPECT_EQ(std::count(reason.begin(), reason.end(), '\n'), 1) << "on one line";
    EXPECT_EQ(p.out, "");
  }
}

TEST(CliCommands, TheAmbiguityNamesBothAccounts) {
  RecordingPlatform p;
  p.file.bytes =
      File({{kAlphaId, {{"AccountName", "Alpha"}}}, {kBetaId, {{"AccountName", "alpha"}}}});
  EXPECT_EQ(p.Run({"switch", "ALPHA"}), kExitNoSuchAccount);
  EXPECT_NE(p.err.find("\"Alpha\", \"alpha\""), std::string::npos) << p.err;
  RecordingPlatform exact;
  exact.file.bytes = p.file.bytes;
  EXPECT_EQ(exact.Run({"switch", "alpha"}), kExitDone) << "an exact match is no ambiguity";
}

TEST(CliCommands, ListHelpVersionAndShortcutPrintToStdout) {
  RecordingPlatform list;
  EXPECT_EQ(list.Run({"list", "--all"}), kExitDone);
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 3);
  RecordingPlatform help;
  EXPECT_EQ(help.Run({"switch", "x", "--help"}), kExitDone);
  EXPECT_NE(help.out.find("shortcut ACCOUNT [--dir DIR]"), std::string::npos);
  RecordingPlatform version;
  EXPECT_EQ(version.Run({"--version"}), kExitDone);
  EXPECT_EQ(version.out, "tallowfen-cli 1.2.3.4\n");
  RecordingPlatform shortcut;
  EXPECT_EQ(shortcut.Run({"shortcut", "--dir", "D:\\links", "BETA_TWO"}), kExitDone);
  ASSERT_TRUE(shortcut.shortcutAsked);
  EXPECT_EQ(shortcut.shortcutAsked->steamId, kBetaId);
  EXPECT_EQ(shortcut.shortcutAsked->accountName, "beta_two");
  EXPECT_EQ(shortcut.shortcutAsked->personaName, "Beta");
  EXPECT_EQ(shortcut.shortcutAsked->dir, "D:\\links");
  EXPECT_EQ(shortcut.out, "C:\\Desktop\\x.lnk\n");
}

// The saved sign-in comes from local.vdf for each account listed; the warning from config.vdf.
TEST(CliCommands, ListTellsTheSavedSignInAndWarnsOfTheAccountChooser) {
  struct Case {
    const char* name;
    std::string config;
    bool warns;
  };
  const Case cases[] = {
      {"no config.vdf", "", false},
      {"the chooser off", "\"x\" { \"AlwaysShowUserChooser\" \"0\" }\n", false},
      {"the chooser on", "\"x\" { \"y\" { \"AlwaysShowUserChooser\" \"1\" } }\n", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingPlatform list;
    list.settings.localConfig =
        "\"MachineUserConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { \"ConnectCache\" "
        "{ \"" +
        steam::ConnectCacheKey("beta_two") + "\" \"secret\" } } } } }\n";
    list.settings.config = c.config;
    EXPECT_EQ(list.Run({"list", "--json"}), kExitDone);
    EXPECT_NE(list.out.find("\"accountName\": \"alpha_one\", \"personaName\": \"Alpha\""),
              std::string::npos);
    const std::size_t alpha = list.out.find("alpha_one");
    const std::size_t beta = list.out.find("beta_two");
    ASSERT_NE(beta, std::string::npos);
    EXPECT_NE(list.out.find("\"savedSignIn\": false", alpha), std::string::npos);
    EXPECT_LT(list.out.find("\"savedSignIn\": false", alpha), beta) << "alpha_one has none";
    EXPECT_NE(list.out.find("\"savedSignIn\": true", beta), std::string::npos);
    EXPECT_EQ(list.out.find("secret"), std::string::npos) << "the value is never printed";
    EXPECT_EQ(list.err.find("AlwaysShowUserChooser") != std::string::npos, c.warns) << list.err;
  }
}

TEST(CliArguments, OptionsStandAnywhereBeforeTheSeparator) {
  struct Case {
    std::vector<std::string> arguments;
    bool ok;
  };
  const Case cases[] = {
      {{"list", "--json", "--all"}, true},    {{"--json", "list"}, true},
      {{"list", "--force"}, false},           {{"list", "extra"}, false},
      {{"list", "--", "x"}, false},           {{"switch", "a", "b"}, false},
      {{"switch", "--dir", "x", "a"}, false}, {{"shortcut", "a", "--dir"}, false},
      {{"shortcut", "a", "--dir="}, false},   {{"shortcut", "a", "--dir=C:\\x"}, true},
      {{"new", "--bogus", "a"}, false},       {{"new", "a", "--"}, true},
  };
  for (const Case& c : cases) {
    const ParsedArguments parsed = ParseArguments(c.arguments);
    EXPECT_EQ(parsed.invocation.has_value(), c.ok) << c.arguments.front() << " " << parsed.error;
    if (!c.ok) {
      EXPECT_FALSE(parsed.error.empty());
    }
  }
}

TEST(CliShortcutName, NicknameAndAccountMadeSafeForOneFileName) {
  struct Case {
    const char* persona;
    const char* account;
    const char* name;
  };
  const Case cases[] = {
      {"Alpha", "alpha_one", "Alpha (alpha_one).lnk"},
      {"", "alpha_one", "alpha_one.lnk"},
      {"..\\..\\Windows\\evil", "a", "_.._Windows_evil (a).lnk"},
      {"a/b:c*d?e\"f<g>h|i\tj", "a", "a_b_c_d_e_f_g_h_i_j (a).lnk"},
      {" . ", "con", "_con.lnk"},
      {"", "CON", "_CON.lnk"},
      {"", "lpt1.x", "_lpt1.x.lnk"},
      {"😀 ゲーム", "a", "😀 ゲーム (a).lnk"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortcutFileName(c.persona, c.account), c.name) << c.persona;
  }
  const std::string longName = ShortcutFileName(std::string(400, 'x') + "中", "a");
  EXPECT_LE(longName.size(), 160u);
  EXPECT_EQ(longName.substr(longName.size() - 4), ".lnk");
}

}  // namespace
