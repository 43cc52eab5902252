// The commands from the arguments to the exit code, over a recording system: what each prints,
// what it asks of the client, and the exit code of every way it can end.
#include <gtest/gtest.h>

#include "cli/account_match.h"
#include "cli/arguments.h"
#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/language.h"
#include "cli/shortcut_name.h"
#include "steam/saved_sign_in.h"
#include "tests/support/account_files.h"

namespace {

using namespace cli;
using account_files::File;
using account_files::Generations;
using account_files::kAlphaId;
using account_files::kBetaId;

// What the client operations were asked, in order, and what they answer.
struct ClientScript {
  // The answer to the first ClientRunning call, the one that follows the end; true stops the
  // switch after three recorded calls.
  bool stillRunning = false;    // ClientRunning's answer after the end
  bool runningAtStart = false;  // the answer to the check just before the start
  bool writeFails = false;
  bool startFails = false;
  std::vector<std::string> calls;
  std::vector<std::string> arguments;
  bool force = false;
  // Counts the ClientRunning calls to choose the answer: call 1 gives stillRunning, call 2 and
  // later give runningAtStart. It is not reset between runs, so a second run over the same script
  // would get runningAtStart from its first question.
  int clientRunningAsked = 0;
};

// Writes each step into the script instead of touching a client, and takes its answers from there.
// It keeps nothing itself: the command owns and destroys this object, and the test reads the
// script afterwards.
class RecordingClient final : public steam::ClientOperations {
 public:
  // Holds a reference, so the script has to outlive the client. RecordingPlatform ensures that by
  // keeping the script as a member and making the client from it during Run.
  explicit RecordingClient(ClientScript& script) : s_(script) {}
  void EndClient() override { s_.calls.push_back("end"); }
  void AwaitClientExit() override { s_.calls.push_back("await"); }
  bool ClientRunning() override {
    s_.calls.push_back("running?");
    // The counter is raised before it is compared, so the first question sees 1 and the second
    // sees 2.
    return ++s_.clientRunningAsked == 1 ? s_.stillRunning : s_.runningAtStart;
  }
  // A successful write leaves two entries, a refused one only the first. That difference is how
  // the tests see where the write stopped: four calls in all for a refusal, counted from "end".
  bool WriteLoginValues(const std::string& name) override {
    s_.calls.push_back("AutoLoginUser=" + name);
    if (s_.writeFails) return false;
    s_.calls.push_back("RememberPassword");
    return true;
  }
  // True asks for the second look at the client, which is the "running?" between the write and the
  // start in kFullSwitch.
  bool ChecksAgainBeforeStart() const override { return true; }
  bool StartClient() override {
    // Recorded before the answer is given, so a failed start still counts as a call and the
    // failing run has the same seven entries as a good one.
    s_.calls.push_back("start");
    return !s_.startFails;
  }
  // The outcome is not recorded; the tests judge it by the exit code and by stderr.
  void Report(steam::LaunchOutcome) override {}

 private:
  ClientScript& s_;
};

// local.vdf with a saved sign-in for each of names.
std::string SavedSignInsFor(const std::vector<std::string>& names) {
  std::string keys;
  // The keys are derived from the account names by the same function for every test, so the text
  // never holds a name in the clear. With no names the ConnectCache section is present but empty.
  for (const std::string& name : names) keys += "\"" + steam::ConnectCacheKey(name) + "\" \"x\" ";
  return "\"MachineUserConfigStore\" { \"Software\" { \"Valve\" { \"Steam\" { \"ConnectCache\" { " +
         keys + "} } } } }\n";
}

// Stands in for the whole system under RunCommandLine: canned answers in, captured output and
// requests out. As constructed it lets a plain switch to a fixture account succeed without a word;
// a test changes the public fields before Run and reads them after it. Use a new one for each run,
// because out, err, the calls and the counter accumulate.
class RecordingPlatform final : public Platform {
 public:
  AccountFile file{
      AccountFile::Status::kRead, Generations()[1].file, "C:\\Steam\\config\\loginusers.vdf", {}};
  // A saved sign-in for every account of the fixtures, so that a switch has nothing to warn of.
  ClientSettings settings{SavedSignInsFor({"alpha_one", "beta_two", "gamma_three"}), {}};
  ClientScript client;
  // Success by default. The path is what the command prints, whatever folder the request named.
  ShortcutResult shortcut{true, "C:\\Desktop\\x.lnk", {}};
  // Empty until MakeShortcut is called, which is why the tests assert it before looking inside.
  std::optional<ShortcutRequest> shortcutAsked;
  std::string out, err;

  AccountFile ReadAccountFile() override { return file; }
  ClientSettings ReadClientSettings() override { return settings; }
  std::unique_ptr<steam::ClientOperations> MakeClient(
      const steam::SwitchRequest& request) override {
    // The arguments and the force flag reach the client through the request, not through a client
    // method, so they have to be copied here to be checked later.
    client.arguments = request.clientArguments;
    client.force = request.force;
    return std::make_unique<RecordingClient>(client);
  }
  ShortcutResult MakeShortcut(const ShortcutRequest& request) override {
    shortcutAsked = request;
    return shortcut;
  }
  // The numbers are chosen to differ, so that the help tests can tell which one was printed: 12
  // for Windows, 20 and 5 for Linux.
  SystemFacts Facts() override { return onLinux ? LinuxFacts(20, 5) : WindowsFacts(12); }
  std::string Version() override { return "1.2.3.4"; }
  std::int64_t LocalOffsetTicks() override { return 0; }
  void WriteOut(std::string_view s) override { out += s; }
  void WriteErr(std::string_view s) override { err += s; }
  // An empty text means the output was written; any other text is the reason that the command puts
  // into its message.
  std::string OutputFailure() override { return outputFailure; }

  bool onLinux = false;
  std::string outputFailure;

  // Takes the arguments without the program's name, which comes from Facts(). onLinux therefore
  // has to be set before this call.
  int Run(std::vector<std::string> arguments) {
    return RunCommandLine(arguments, *this, Facts().programName);
  }
};

// The sequence of a switch to beta_two that succeeds. Failures stop at a prefix of it, and the
// clientCalls numbers below are lengths of such prefixes: 3 ends at the first "running?", 4 at the
// refused write, 6 at the second "running?", 7 at the start.
const std::vector<std::string> kFullSwitch = {
    "end", "await", "running?", "AutoLoginUser=beta_two", "RememberPassword", "running?", "start"};

TEST(CliCommands, SwitchByNameIdOrOtherCaseWritesTheFilesNameAndForwardsTheArguments) {
  // The exact name, the ID and another letter case all have to lead to the spelling in the file:
  // "BETA_Two" still writes AutoLoginUser=beta_two, as kFullSwitch demands.
  for (const char* account : {"beta_two", kBetaId, "BETA_Two"}) {
    SCOPED_TRACE(account);
    RecordingPlatform p;
    // The argument with inner quotes and blanks has to arrive as one element, unsplit and
    // unescaped.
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
  // The counterpart of the case above: before the separator, and even before the command, --force
  // is the program's own.
  EXPECT_EQ(forced.Run({"--force", "switch", "alpha_one"}), kExitDone);
  EXPECT_TRUE(forced.client.force);
}

// A switch to an account the client keeps no sign-in for still switches, and says beforehand
// that the client will ask for the password; --quiet says nothing.
TEST(CliCommands, ASwitchWithoutASavedSignInSaysTheClientWillAskForThePassword) {
  for (const bool quiet : {false, true}) {
    SCOPED_TRACE(quiet ? "--quiet" : "told");
    RecordingPlatform p;
    // Leaves out beta_two, the target, so its missing key is the one thing that differs from a
    // silent switch.
    p.settings.localConfig = SavedSignInsFor({"alpha_one"});
    std::vector<std::string> arguments = {"switch", "beta_two"};
    if (quiet) arguments.push_back("--quiet");
    EXPECT_EQ(p.Run(arguments), kExitDone);
    // The warning is advice only: the steps are the same as with a saved sign-in, in the same
    // order.
    EXPECT_EQ(p.client.calls, kFullSwitch);
    EXPECT_EQ(p.err, quiet ? ""
                           : "tallowfen-cli: the client keeps no saved sign-in for beta_two: "
                             "it will ask for the password\n");
  }
}

TEST(CliCommands, NewTakesTheNameExactlyWithoutTheFile) {
  RecordingPlatform p;
  // The state that makes `list` fail with kExitUnreadable; `new` has to go on without the
  // accounts.
  p.file = {AccountFile::Status::kNoClientFolder, {}, {}, "no folder"};
  EXPECT_EQ(p.Run({"new", "  spaced name "}), kExitDone);
  // Guards the index below: calls[3] is the write, after "end", "await" and "running?".
  ASSERT_GE(p.client.calls.size(), 4u);
  // The blanks at both ends are kept, although a name of blanks alone is refused as a usage error.
  EXPECT_EQ(p.client.calls[3], "AutoLoginUser=  spaced name ");
}

// Each failure: its exit code, its message on the first line of stderr in each language, and
// what was done before it stopped.
TEST(CliCommands, EveryFailureHasItsExitCodeAndMessage) {
  struct Case {
    const char* name;
    std::vector<std::string> arguments;
    // Changes the fresh platform before the run. A plain function pointer is enough because the
    // lambdas capture nothing.
    void (*setUp)(RecordingPlatform&);
    int exitCode;
    const char* english;  // in the first line
    const char* chinese;
    // Zero means the command stopped before the client was touched, as usage errors and account
    // file errors must.
    std::size_t clientCalls;  // how far the sequence got
  };
  const auto none = [](RecordingPlatform&) {};
  const Case cases[] = {
      {"no arguments", {}, none, kExitUsage, "no command given", "没有给出命令", 0},
      {"unknown command", {"jump"}, none, kExitUsage, "unknown command \"jump\"", "未知命令", 0},
      {"a command mistyped",
       {"swich", "a"},
       none,
       kExitUsage,
       "did you mean switch?",
       "是否要用 switch",
       0},
      {"an option mistyped",
       {"switch", "a", "--forse"},
       none,
       kExitUsage,
       "unknown option --forse; did you mean --force?",
       "是否要用 --force",
       0},
      {"an unknown short option", {"-x"}, none, kExitUsage, "unknown option -x", "未知选项 -x", 0},
      {"an option of another command",
       {"switch", "a", "--json"},
       none,
       kExitUsage,
       "switch takes no option --json",
       "switch 不接受选项 --json",
       0},
      {"switch without account",
       {"switch"},
       none,
       kExitUsage,
       "switch needs an account",
       "switch 需要一个账户",
       0},
      {"offline and online",
       {"switch", "a", "--offline", "--online"},
       none,
       kExitUsage,
       "exclude each other",
       "不能同时使用",
       0},
      {"a wait that is no number",
       {"switch", "a", "--wait=soon"},
       none,
       kExitUsage,
       "--wait takes a number of seconds",
       "--wait 需要",
       0},
      {"a shell without a completion",
       {"completion", "tcsh"},
       none,
       kExitUsage,
       "no completion for \"tcsh\"",
       "没有“tcsh”的补全",
       0},
      {"help for no such command",
       {"help", "jump"},
       none,
       kExitUsage,
       "unknown command",
       "未知命令",
       0},
      {"new with an empty name",
       {"new", ""},
       none,
       kExitUsage,
       "the account name is empty",
       "账户名为空",
       0},
      {"new with blanks only",
       {"new", " \t"},
       none,
       kExitUsage,
       "control character",
       "控制字符",
       0},
      {"new with spaces only",
       {"new", "  \u3000 "},
       none,
       kExitUsage,
       "the account name is empty",
       "账户名为空",
       0},
      {"new with a control character",
       {"new", "bad\x1bname"},
       none,
       kExitUsage,
       "control character",
       "控制字符",
       0},
      {"new with a C1 control",
       {"new", "bad\u0085"},
       none,
       kExitUsage,
       "control character",
       "控制字符",
       0},
      {"unknown account",
       {"switch", "nobody"},
       none,
       kExitNoSuchAccount,
       "no account \"nobody\" in C:\\Steam\\config\\loginusers.vdf; `tallowfen-cli list --all`",
       "中没有账户“nobody”",
       0},
      {"unknown id",
       {"switch", "76561190000009999"},
       none,
       kExitNoSuchAccount,
       "no account \"76561190000009999\"",
       "没有账户",
       0},
      {"ambiguous",
       {"switch", "ALPHA"},
       [](RecordingPlatform& p) {
         // Two names that differ only in case. "ALPHA" equals neither, so the comparison without
         // case finds both and the command must not pick one.
         p.file.bytes =
             File({{kAlphaId, {{"AccountName", "Alpha"}}}, {kBetaId, {{"AccountName", "alpha"}}}});
       },
       kExitNoSuchAccount,
       "matches \"Alpha\", \"alpha\" when letter case is ignored",
       "忽略大小写时",
       0},
      {"no client folder",
       {"list"},
       [](RecordingPlatform& p) {
         p.file = {AccountFile::Status::kNoClientFolder, {}, {}, "SteamPath is missing"};
       },
       kExitUnreadable,
       "the Steam client's folder was not found",
       "找不到 Steam 客户端目录",
       0},
      {"no account file",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) {
         // The folder was found but the file was not readable, which has its own message, apart
         // from the missing folder above, under the same exit code.
         p.file = {AccountFile::Status::kUnreadable, {}, "x", "x: no such file"};
       },
       kExitUnreadable,
       "the account file could not be read",
       "无法读取账户文件",
       0},
      {"a file that does not parse",
       {"list", "--json"},
       [](RecordingPlatform& p) { p.file.bytes = "\"users\" {"; },
       kExitUnreadable,
       "the account file could not be understood",
       "无法解析账户文件",
       0},
      {"client still running",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) { p.client.stillRunning = true; },
       kExitClientStillRunning,
       "still running",
       "仍在运行",
       3},
      {"a client back before the start",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) { p.client.runningAtStart = true; },
       kExitClientStillRunning,
       "still running",
       "仍在运行",
       6},
      {"write refused",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) { p.client.writeFails = true; },
       kExitWriteFailed,
       "sign-in values could not be written",
       "无法写入客户端的登录设置",
       4},
      {"start failed",
       {"switch", "beta_two"},
       [](RecordingPlatform& p) { p.client.startFails = true; },
       kExitStartFailed,
       "could not be started",
       "无法启动",
       7},
      {"shortcut in the way",
       {"shortcut", "beta_two"},
       [](RecordingPlatform& p) {
         // The third value is the reason of the failure; a refused shortcut shares
         // kExitWriteFailed with refused sign-in values.
         p.shortcut = {false, "C:\\x.lnk", "exists"};
       },
       kExitWriteFailed,
       "the shortcut could not be made",
       "无法创建快捷方式",
       0},
      {"output lost",
       {"list"},
       [](RecordingPlatform& p) { p.outputFailure = "No space left on device"; },
       kExitOutputFailed,
       "standard output could not be written: No space left on device",
       "无法写出标准输出",
       0},
  };
  // The language is process-wide state, so the whole table runs once in each language and English
  // is set again at the end for the tests that follow.
  for (const Language language : {Language::kEnglish, Language::kChinese}) {
    SetLanguage(language);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      // A new platform for each case, so that no calls, text or changed answers carry over from
      // the one before.
      RecordingPlatform p;
      c.setUp(p);
      EXPECT_EQ(p.Run(c.arguments), c.exitCode);
      // The number of calls is checked beside the exit code because kExitClientStillRunning has
      // two causes: 3 calls when the client never went away, 6 when it came back after the write.
      EXPECT_EQ(p.client.calls.size(), c.clientCalls);
      const std::size_t lineEnd = p.err.find('\n');
      // Without a newline the substr below would take the whole text as the first line.
      ASSERT_NE(lineEnd, std::string::npos) << p.err;
      const std::string first = p.err.substr(0, lineEnd);
      // rfind from position 0 can match only at the start, so this asks whether the line begins
      // with the prefix.
      EXPECT_EQ(first.rfind("tallowfen-cli: ", 0), 0u) << first;
      EXPECT_NE(first.find(language == Language::kEnglish ? c.english : c.chinese),
                std::string::npos)
          << first;
      // At most the message and one line of particulars or advice.
      EXPECT_LE(std::count(p.err.begin(), p.err.end(), '\n'), 2) << p.err;
      if (c.exitCode == kExitUsage) {
        // The blank matters: the message prefix is "tallowfen-cli:" with a colon, so it cannot
        // satisfy this search; a command to type can.
        EXPECT_NE(p.err.find("tallowfen-cli "), std::string::npos) << "points at the help";
      }
      // WriteOut keeps its text even when outputFailure is set, so the lost-output case may leave
      // rows in out. In the other cases a failure must not put anything on stdout, where a script
      // would read it as a result.
      if (c.exitCode != kExitOutputFailed) {
        EXPECT_EQ(p.out, "");
      }
    }
  }
  SetLanguage(Language::kEnglish);
}

TEST(CliCommands, NewSaysWhenTheNameIsKnownAndSwitchesToIt) {
  RecordingPlatform p;
  // beta_two is already in the file, so `new` says so and then does the same seven steps as
  // `switch`.
  EXPECT_EQ(p.Run({"new", "beta_two"}), kExitDone);
  EXPECT_EQ(p.err,
            "tallowfen-cli: the client already remembers \"beta_two\"; this is a plain "
            "switch to it\n");
  EXPECT_EQ(p.client.calls, kFullSwitch);
  RecordingPlatform fresh;
  // "gamma" is only the beginning of gamma_three, which does not make it known. It has no saved
  // sign-in either, yet `new` stays silent, since the password warning belongs to `switch`.
  EXPECT_EQ(fresh.Run({"new", "gamma"}), kExitDone);
  EXPECT_EQ(fresh.err, "");
}

TEST(CliCommands, TheAmbiguityNamesBothAccounts) {
  RecordingPlatform p;
  p.file.bytes =
      File({{kAlphaId, {{"AccountName", "Alpha"}}}, {kBetaId, {{"AccountName", "alpha"}}}});
  EXPECT_EQ(p.Run({"switch", "ALPHA"}), kExitNoSuchAccount);
  EXPECT_NE(p.err.find("\"Alpha\", \"alpha\""), std::string::npos) << p.err;
  RecordingPlatform exact;
  exact.file.bytes = p.file.bytes;
  // "alpha" equals the second account exactly and the first only without case; the exact match is
  // tried first and settles it.
  EXPECT_EQ(exact.Run({"switch", "alpha"}), kExitDone) << "an exact match is no ambiguity";
}

TEST(CliCommands, ListHelpVersionAndShortcutPrintToStdout) {
  RecordingPlatform list;
  EXPECT_EQ(list.Run({"list", "--all"}), kExitDone);
  // Three accounts give three newlines: one line for each and no heading.
  EXPECT_EQ(std::count(list.out.begin(), list.out.end(), '\n'), 3);
  RecordingPlatform version;
  EXPECT_EQ(version.Run({"--version"}), kExitDone);
  EXPECT_EQ(version.out, "tallowfen-cli 1.2.3.4\n");
  RecordingPlatform shortcut;
  // Puts the option before the account, gives the name in another case and adds client arguments,
  // so that each has to be sorted into its own field of the request.
  EXPECT_EQ(shortcut.Run({"shortcut", "--dir", "D:\\links", "BETA_TWO", "--offline", "--",
                          "-applaunch", "440"}),
            kExitDone);
  ASSERT_TRUE(shortcut.shortcutAsked);
  EXPECT_EQ(shortcut.shortcutAsked->steamId, kBetaId);
  // steamId carries the file's key as it stands, while key is what the shortcut will pass to
  // `switch`; the two differ when the ID is out of range.
  EXPECT_EQ(shortcut.shortcutAsked->key, "beta_two") << "the fixture's keys are below the range";
  EXPECT_EQ(shortcut.shortcutAsked->accountName, "beta_two");
  EXPECT_EQ(shortcut.shortcutAsked->personaName, "Beta");
  EXPECT_EQ(shortcut.shortcutAsked->dir, "D:\\links");
  // Only the switch's own options are handed on; --dir is used up by the shortcut command.
  EXPECT_EQ(shortcut.shortcutAsked->switchOptions, std::vector<std::string>{"--offline"});
  EXPECT_EQ(shortcut.shortcutAsked->clientArguments,
            (std::vector<std::string>{"-applaunch", "440"}));
  // The path comes from the result of MakeShortcut, not from the D:\links that was asked for.
  EXPECT_EQ(shortcut.out, "C:\\Desktop\\x.lnk\n");
}

// A key that is not a person's SteamID64 is no way to name the account: the shortcut switches
// by name instead.
TEST(CliCommands, AShortcutSwitchesBySteamId64OnlyWhenTheKeyIsOne) {
  // The range is 76561197960265728 plus a 32-bit account number, so its last value is
  // 76561197960265728 + 4294967295 = 76561202255233023. Both ends are tried with their outer
  // neighbours, then a short number and the lowest ID with one more digit, which a check of the
  // first 17 digits alone would accept.
  const struct {
    const char* key;
    const char* expected;  // what the shortcut is keyed by
  } cases[] = {
      {"76561197960265728", "76561197960265728"},
      {"76561202255233023", "76561202255233023"},
      {"76561202255233024", "gamma"},
      {"76561197960265727", "gamma"},
      {"1234", "gamma"},
      {"765611979602657280", "gamma"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    RecordingPlatform p;
    // The file holds this one account, so the name finds it whatever its key is, and only the
    // choice of key is under test.
    p.file.bytes = File({{c.key, {{"AccountName", "gamma"}, {"RememberPassword", "1"}}}});
    EXPECT_EQ(p.Run({"shortcut", "gamma"}), kExitDone) << p.err;
    ASSERT_TRUE(p.shortcutAsked);
    EXPECT_EQ(p.shortcutAsked->key, c.expected);
  }
}

TEST(CliCommands, TheMenuHasEveryRememberedAccount) {
  RecordingPlatform p;
  // Set before Run, because the facts decide whether --menu exists at all; the same option is a
  // usage error on Windows below.
  p.onLinux = true;
  EXPECT_EQ(p.Run({"shortcut", "--menu", "--offline"}), kExitDone) << p.err;
  ASSERT_TRUE(p.shortcutAsked);
  // Stops here on a wrong size, since the next lines index the menu.
  ASSERT_EQ(p.shortcutAsked->menu.size(), 3u);
  EXPECT_EQ(p.shortcutAsked->menu[1].steamId, kBetaId);
  EXPECT_EQ(p.shortcutAsked->menu[1].accountName, "beta_two");
  EXPECT_EQ(p.shortcutAsked->switchOptions, std::vector<std::string>{"--offline"});
  RecordingPlatform windows;
  EXPECT_EQ(windows.Run({"shortcut", "--menu"}), kExitUsage) << "Windows has no menu entries";
}

// Each command's help is its own, and each system's tells its own facts.
TEST(CliHelp, EveryWayOfAskingGivesTheCommandsOwnHelp) {
  // Help wins wherever it is asked for: with the account missing, with an account given, and with
  // the option before the command.
  for (const std::vector<std::string>& asked : std::vector<std::vector<std::string>>{
           {"help", "switch"}, {"switch", "--help"}, {"switch", "x", "-h"}, {"--help", "switch"}}) {
    RecordingPlatform p;
    EXPECT_EQ(p.Run(asked), kExitDone);
    EXPECT_EQ(p.out.rfind("Usage: tallowfen-cli switch ACCOUNT [OPTION...] [-- ARG...]\n", 0), 0u)
        << p.out;
    // The codes are searched with the newline and indentation of a table row, so that an 8 or 9
    // elsewhere in the text does not count. They are the two ways in which --wait ends without the
    // chosen account.
    for (const char* part : {"--force", "--wait [SECONDS]", "--dry-run", "\n  8  ", "\n  9  "})
      EXPECT_NE(p.out.find(part), std::string::npos) << part;
    EXPECT_EQ(p.out.find("--json"), std::string::npos) << "list's option";
  }
  RecordingPlatform windows;
  EXPECT_EQ(windows.Run({"help", "switch"}), kExitDone);
  // The 12 comes from WindowsFacts(12), which shows that the help prints the system's own figure
  // and not a fixed one.
  EXPECT_NE(windows.out.find("ended after 12 s"), std::string::npos) << windows.out;
  EXPECT_EQ(windows.out.find("--steam-dir"), std::string::npos);
  RecordingPlatform linuxSide;
  linuxSide.onLinux = true;
  EXPECT_EQ(linuxSide.Run({"help", "switch"}), kExitDone);
  // 20 and 5 come from LinuxFacts(20, 5): the time to exit, then the delay before SIGKILL.
  EXPECT_NE(linuxSide.out.find("given 20 s"), std::string::npos) << linuxSide.out;
  EXPECT_NE(linuxSide.out.find("SIGKILL 5 s later"), std::string::npos);
  EXPECT_NE(linuxSide.out.find("--steam-dir DIR"), std::string::npos);
  // The Windows figure must not appear in the Linux text.
  EXPECT_EQ(linuxSide.out.find("12 s"), std::string::npos);
  RecordingPlatform linuxShortcut;
  linuxShortcut.onLinux = true;
  EXPECT_EQ(linuxShortcut.Run({"help", "shortcut"}), kExitDone);
  EXPECT_NE(linuxShortcut.out.find("$XDG_DATA_HOME/applications"), std::string::npos);
  EXPECT_NE(linuxShortcut.out.find("--menu"), std::string::npos);
  RecordingPlatform whole;
  EXPECT_EQ(whole.Run({"help"}), kExitDone);
  for (const char* command :
       {"list", "switch ACCOUNT", "new NAME", "shortcut ACCOUNT", "completion bash|zsh|fish"})
    EXPECT_NE(whole.out.find(std::string("tallowfen-cli ") + command), std::string::npos)
        << command;
  // A command that works but is kept out of the general help.
  EXPECT_EQ(whole.out.find("complete-accounts"), std::string::npos) << "hidden";
}

TEST(CliHelp, ChineseHelpIsChinese) {
  SetLanguage(Language::kChinese);
  RecordingPlatform p;
  EXPECT_EQ(p.Run({"help", "list"}), kExitDone);
  // The text is already in p.out, so English can be set again before the checks.
  SetLanguage(Language::kEnglish);
  EXPECT_EQ(p.out.rfind("用法: tallowfen-cli list", 0), 0u) << p.out;
  EXPECT_NE(p.out.find("退出码:"), std::string::npos);
}

TEST(CliLanguage, TheLocaleDecides) {
  // The first variable that is not empty decides, in the order LC_ALL, LC_MESSAGES, LANG: "C" in
  // the first gives English although LANG is Chinese. The language part has to be exactly "zh",
  // ending at "_", "." or the end, so "zhx_YY" stays English.
  const struct {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    Language language;
  } cases[] = {
      {"", "", "", Language::kEnglish},
      {"", "", "C.UTF-8", Language::kEnglish},
      {"", "", "en_US.UTF-8", Language::kEnglish},
      {"", "", "zh_CN.UTF-8", Language::kChinese},
      {"", "", "zh_TW", Language::kChinese},
      {"", "", "zh", Language::kChinese},
      {"", "", "zhx_YY", Language::kEnglish},
      {"C", "", "zh_CN.UTF-8", Language::kEnglish},
      {"", "zh_CN.UTF-8", "en_US.UTF-8", Language::kChinese},
      {"en_GB.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", Language::kEnglish},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LanguageOfEnvironment(c.lcAll, c.lcMessages, c.lang), c.language)
        << c.lcAll << "|" << c.lcMessages << "|" << c.lang;
  }
  // Placeholders count from 1, so a translation can reorder them, as the Chinese text does. {3}
  // has no argument here and stays in the text as written.
  EXPECT_EQ(Say({"{1} and {2}, {3}", "{2} 与 {1}"}, {"a", "b"}), "a and b, {3}");
}

// The saved sign-in comes from local.vdf for each account listed; the warning from config.vdf.
TEST(CliCommands, ListTellsTheSavedSignInAndWarnsOfTheAccountChooser) {
  struct Case {
    const char* name;
    // The content of config.vdf. The key sits directly in "x" in one case and a level deeper in
    // another, and its value "0" must not warn although the key is there.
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
    // Only beta_two gets a key, so one listing shows both answers.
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
    // Ties the answer to its account by position: the first false after alpha_one has to come
    // before beta_two begins, or it would belong to a later account.
    EXPECT_LT(list.out.find("\"savedSignIn\": false", alpha), beta) << "alpha_one has none";
    EXPECT_NE(list.out.find("\"savedSignIn\": true", beta), std::string::npos);
    EXPECT_EQ(list.out.find("secret"), std::string::npos) << "the value is never printed";
    // Compares in both directions, so a warning that is missing and one that is not wanted both
    // fail.
    EXPECT_EQ(list.err.find("AlwaysShowUserChooser") != std::string::npos, c.warns) << list.err;
  }
}

TEST(CliArguments, OptionsStandAnywhereBeforeTheSeparator) {
  struct Case {
    std::vector<std::string> arguments;
    // Whether the parser accepts the arguments. It looks at their form only; whether account "a"
    // exists is a matter for the command.
    bool ok;
  };
  const Case cases[] = {
      {{"list", "--json", "--all"}, true},
      {{"--json", "list"}, true},
      {{"list", "--force"}, false},
      {{"list", "extra"}, false},
      {{"list", "--", "x"}, false},
      {{"switch", "a", "b"}, false},
      {{"switch", "--dir", "x", "a"}, false},
      {{"shortcut", "a", "--dir"}, false},
      {{"shortcut", "a", "--dir="}, false},
      {{"shortcut", "a", "--dir=C:\\x"}, true},
      {{"new", "--bogus", "a"}, false},
      {{"new", "a", "--"}, true},
      {{"shortcut", "a", "--", "-applaunch", "440"}, true},
      {{"shortcut", "a", "--online"}, false},
      {{"--all=1", "list"}, false},
      {{"completion", "fish"}, true},
      {{"completion"}, false},
      {{"help", "list", "switch"}, false},
      {{"--man"}, true},
  };
  for (const Case& c : cases) {
    // Without a second argument the Windows rules apply. Options differ by command: --online is
    // refused for `shortcut` though `switch` takes it. An empty --dir= is refused like a --dir
    // with nothing after it, and a closing "--" is fine when no argument follows it.
    const ParsedArguments parsed = ParseArguments(c.arguments);
    EXPECT_EQ(parsed.invocation.has_value(), c.ok) << c.arguments.front() << " " << parsed.error;
    // A refusal always has to bring a text, because that text is what the user is shown.
    if (!c.ok) {
      EXPECT_FALSE(parsed.error.empty());
    }
  }
}

TEST(CliArguments, TheSwitchOptionsAreReadIntoTheInvocation) {
  const struct {
    std::vector<std::string> arguments;
    // Empty means no waiting was asked for, which is not the same as 0. A bare --wait gives 60,
    // and it takes the next argument only if that is a number: in `--wait a` the "a" remains the
    // account, while in `--wait 15` the 15 is used up. After "--" it is just a client argument.
    std::optional<int> wait;
    bool offline, online, dryRun, quiet;
    std::vector<std::string> client;
  } cases[] = {
      {{"switch", "a"}, std::nullopt, false, false, false, false, {}},
      {{"switch", "a", "--wait"}, 60, false, false, false, false, {}},
      {{"switch", "--wait", "a"}, 60, false, false, false, false, {}},
      {{"switch", "a", "--wait", "15"}, 15, false, false, false, false, {}},
      {{"switch", "a", "--wait=0"}, 0, false, false, false, false, {}},
      {{"new", "a", "--offline", "--dry-run", "--quiet"},
       std::nullopt,
       true,
       false,
       true,
       true,
       {}},
      {{"switch", "a", "--online", "--", "--wait", "9"},
       std::nullopt,
       false,
       true,
       false,
       false,
       {"--wait", "9"}},
  };
  for (const auto& c : cases) {
    const ParsedArguments parsed = ParseArguments(c.arguments);
    ASSERT_TRUE(parsed.invocation) << parsed.error;
    EXPECT_EQ(parsed.invocation->waitSeconds, c.wait);
    EXPECT_EQ(parsed.invocation->offline, c.offline);
    EXPECT_EQ(parsed.invocation->online, c.online);
    EXPECT_EQ(parsed.invocation->dryRun, c.dryRun);
    EXPECT_EQ(parsed.invocation->quiet, c.quiet);
    EXPECT_EQ(parsed.invocation->clientArguments, c.client);
  }
  // A day is 24 * 3600 = 86400 seconds; one second more is refused.
  EXPECT_FALSE(ParseArguments({"switch", "a", "--wait=86401"}).invocation);
  EXPECT_FALSE(ParseArguments({"shortcut", "a", "--steam-dir", "x"}).invocation)
      << "not on Windows";
  // The second argument selects the Linux rules, under which --steam-dir is known and --menu takes
  // the place of the account.
  const ParsedArguments linuxParsed =
      ParseArguments({"shortcut", "--menu", "--steam-dir", "/s"}, true);
  ASSERT_TRUE(linuxParsed.invocation) << linuxParsed.error;
  EXPECT_TRUE(linuxParsed.invocation->menu);
  EXPECT_EQ(linuxParsed.invocation->steamDir, "/s");
}

TEST(CliShortcutName, NicknameAndAccountMadeSafeForOneFileName) {
  struct Case {
    const char* persona;
    const char* account;
    const char* name;
  };
  // Characters that Windows forbids in file names, and the tab, become "_"; blanks and dots at the
  // ends are dropped. So "..\..\Windows\evil" first becomes ".._.._Windows_evil" and then loses
  // its leading dots. A nickname of which nothing is left, like " . ", leaves the account alone,
  // and a device name such as CON gets a "_" in front, also when an extension follows, as in
  // lpt1.x.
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
  // The limit counts bytes, not characters: 400 letters and a three-byte character have to come
  // down to 160 bytes or fewer.
  const std::string longName = ShortcutFileName(std::string(400, 'x') + "中", "a");
  EXPECT_LE(longName.size(), 160u);
  // The cut has to fall before the extension, since without .lnk Windows would not treat the file
  // as a shortcut.
  EXPECT_EQ(longName.substr(longName.size() - 4), ".lnk");
}

}  // namespace
