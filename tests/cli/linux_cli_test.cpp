// The native tallowfen itself, in throwaway homes with the fake Linux client: what `list`
// prints (the same files as tallowfen-cli.exe's tests, against the same expected output), each
// switch outcome and its exit code, and the desktop entry.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/cli/linux_program.h"
#include "tests/support/account_files.h"

namespace {

using linux_test::RunProgram;
using linux_test::RunTallowfen;
using linux_test::SteamHome;
using test_support::ReadTextFile;
using test_support::WriteTextFile;

// The program's locale for as long as the scope lasts.
class LocaleScope {
 public:
  // The old locale is saved in the initializer, before the body overwrites it. ProgramLocale()
  // hands out a reference to one static string that RunProgram reads at each start, so the change
  // reaches whatever runs inside the scope.
  explicit LocaleScope(std::string locale) : saved_(linux_test::ProgramLocale()) {
    linux_test::ProgramLocale() = std::move(locale);
  }
  ~LocaleScope() { linux_test::ProgramLocale() = saved_; }
  // A copy would restore the saved locale a second time, possibly over one set since.
  LocaleScope(const LocaleScope&) = delete;
  LocaleScope& operator=(const LocaleScope&) = delete;

 private:
  std::string saved_;
};

// The expected output of list, one file per fixture and form, shared by both programs' tests.
std::string Expected(const std::string& name) {
  // A missing file is a non-fatal failure: ASSERT cannot be used in a function that returns a
  // value, so the test goes on and compares against whatever ReadTextFile gives.
  const std::string path = std::string(TALLOWFEN_LISTINGS_DIR) + "/" + name;
  if (!std::filesystem::exists(path)) ADD_FAILURE() << "no expected output " << path;
  return ReadTextFile(path);
}

struct Listing {
  std::string name;  // of the expected files
  std::string file;
};

// Names are paired with the generations by position, so the order of names must follow that of
// account_files::Generations(). The loop stops at the shorter of the two lists.
std::vector<Listing> Listings() {
  const char* names[] = {"mostrecent-lowercase", "mostrecent", "autologin", "timestamps"};
  std::vector<Listing> listings;
  const auto generations = account_files::Generations();
  for (std::size_t i = 0; i < generations.size() && i < std::size(names); ++i) {
    listings.push_back({names[i], generations[i].file});
  }
  listings.push_back({"nicknames", account_files::HostileNicknameFile()});
  listings.push_back({"empty", ""});
  return listings;
}

// The expected files are in Chinese, as the window's date label; English dates are ISO's.
TEST(LinuxCli, ListPrintsWhatTheWindowsCommandLinePrints) {
  // Catches a generation that has no name in Listings(): with five generations and four names the
  // loop yields 4, plus the two fixed listings 6, against the 7 expected here.
  ASSERT_EQ(Listings().size(), account_files::Generations().size() + 2);
  const LocaleScope chinese("zh_CN.UTF-8");
  for (const Listing& listing : Listings()) {
    SCOPED_TRACE(listing.name);
    SteamHome home;
    WriteTextFile(home.Home() + "/.local/share/Steam/config/loginusers.vdf", listing.file);
    // Four forms of one listing; the last puts --json ahead of the command, so options must be
    // accepted on either side of it.
    const struct {
      std::vector<std::string> arguments;
      std::string suffix;
    } forms[] = {{{"list"}, ".txt"},
                 {{"list", "--all"}, ".all.txt"},
                 {{"list", "--json"}, ".json"},
                 {{"--json", "list", "--all"}, ".all.json"}};
    for (const auto& form : forms) {
      const linux_test::ProgramRun run = RunTallowfen(home, form.arguments);
      EXPECT_EQ(run.exitCode, 0) << run.err;
      const std::string expected = Expected(listing.name + form.suffix);
      EXPECT_EQ(run.out, expected) << listing.name + form.suffix;
      // What was printed instead, beside the test, for a look.
      if (run.out != expected)
        WriteTextFile("listings-actual/" + listing.name + form.suffix, run.out);
      EXPECT_EQ(run.err, "");
    }
  }
}

TEST(LinuxCli, DatesAndMessagesFollowTheLocale) {
  SteamHome home;
  WriteTextFile(home.Home() + "/.local/share/Steam/config/loginusers.vdf",
                account_files::Generations()[1].file);
  // The errors are compared as prefixes, which lets the en_US row stop short of the full message.
  const struct {
    const char* locale;
    const char* date;
    const char* error;
  } cases[] = {
      {"C.UTF-8", "\t2017-07-14\t", "tallowfen: unknown command \"lst\"; did you mean list?\n"},
      {"en_US.UTF-8", "\t2017-07-14\t", "tallowfen: unknown command"},
      {"zh_CN.UTF-8", "\t2017年7月14日\t", "tallowfen: 未知命令“lst”;是否要用 list?\n"},
  };
  // Filled by the first locale's run and then held, so the later locales are compared with that
  // output.
  std::string json;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    const LocaleScope locale(c.locale);
    const linux_test::ProgramRun listed = RunTallowfen(home, {"list"});
    EXPECT_NE(listed.out.find(c.date), std::string::npos) << listed.out;
    const linux_test::ProgramRun wrong = RunTallowfen(home, {"lst"});
    EXPECT_EQ(wrong.exitCode, 2);
    // Searching backwards from position 0 can match only at position 0, which makes this a test
    // that the message starts with the text.
    EXPECT_EQ(wrong.err.rfind(c.error, 0), 0u) << wrong.err;
    const linux_test::ProgramRun asJson = RunTallowfen(home, {"list", "--json", "--all"});
    if (json.empty()) json = asJson.out;
    EXPECT_EQ(asJson.out, json) << "JSON is the same in every language";
  }
}

// A full disk or a closed pipe on standard output is a failure, told on standard error.
TEST(LinuxCli, OutputThatCannotBeWrittenFails) {
  SteamHome home;
  WriteTextFile(home.Home() + "/.local/share/Steam/config/loginusers.vdf",
                account_files::Generations()[1].file);
  // Three commands with different kinds of output, since a failed write has to be noticed
  // whichever of them printed.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"list"}, {"--help"}, {"completion", "bash"}}) {
    SCOPED_TRACE(arguments.front());
    std::vector<std::string> argv = arguments;
    argv.insert(argv.begin(), linux_test::ProgramPath());
    // /dev/full can be opened, but writes to it fail with "No space left on device", the reason
    // expected in the message below. Given a target of its own, RunProgram leaves run.out empty,
    // so there is just the error text to check.
    const linux_test::ProgramRun run = RunProgram(home, argv, "/dev/full");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err,
              "tallowfen: standard output could not be written: No space left on device\n");
  }
}

using linux_test::Installed;

// Without a newline find gives npos, and substr then returns the whole text.
std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }
// Text of a single line gives an empty string instead of repeating the first line.
std::string SecondLine(const std::string& text) {
  const std::size_t first = text.find('\n');
  return first == std::string::npos ? std::string() : FirstLine(text.substr(first + 1));
}

// The client asked to exit leaves, writes its files, and only then are the values written;
// the client is started again with the arguments after --, each whole.
TEST(LinuxCli, SwitchEndsTheClientWritesTheFilesAndStartsItWithTheArguments) {
  Installed steam;
  // This start is the first entry in the client's log, which is why the wait after the switch is
  // for two.
  ASSERT_TRUE(steam.home.StartClientIn(steam.folder));
  const std::vector<std::string> forwarded = {"-applaunch", "440", "two words", "say \"hi\"",
                                              "a\\b"};
  // The name is typed as BOB while the log and the registry are expected to hold bob: case does
  // not matter in matching, and the stored spelling is what gets used. The words after -- include
  // a space, quotes and a backslash to show that none is split or unescaped on the way.
  std::vector<std::string> arguments = {"switch", "BOB", "--"};
  arguments.insert(arguments.end(), forwarded.begin(), forwarded.end());
  const linux_test::ProgramRun run = RunTallowfen(steam.home, arguments);
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
  // The new client runs on its own, so its start may be logged after the program has returned. The
  // log and the recorded arguments can be read once the second start is there.
  ASSERT_TRUE(SteamHome::AwaitStarts(steam.folder, 2));
  EXPECT_EQ(SteamHome::Calls(steam.folder), "start alice\nshutdown\nexit alice\nstart bob\n");
  std::string recorded;
  // Each argument ends in a NUL, so "two words" as one argument differs from two arguments.
  for (const std::string& argument : forwarded) recorded += argument + '\0';
  EXPECT_EQ(ReadTextFile(steam.folder + "/fake/args"), recorded);

  // The expected file is the original with three values changed and the rest kept byte for byte.
  // The two keys differ in case, MostRecent and mostrecent, and keep their spelling. The count 17
  // covers the quoted key (12), two tabs and the quoted digit (3); for AllowAutoLogin it is 16 + 2
  // + 3 = 21.
  std::string accounts = linux_test::kLoginUsers;
  accounts.replace(accounts.find("\"MostRecent\"\t\t\"1\""), 17, "\"MostRecent\"\t\t\"0\"");
  accounts.replace(accounts.find("\"mostrecent\"\t\t\"0\""), 17, "\"mostrecent\"\t\t\"1\"");
  // alice's AllowAutoLogin goes with her other flags; bob has none to set.
  accounts.replace(accounts.find("\"AllowAutoLogin\"\t\t\"1\""), 21, "\"AllowAutoLogin\"\t\t\"0\"");
  EXPECT_EQ(ReadTextFile(steam.accounts), accounts);
  // The backup holds the file as it was before the switch.
  EXPECT_EQ(ReadTextFile(steam.accounts + ".bak"), linux_test::kLoginUsers);
  std::string registry = linux_test::kRegistry;
  // Replaces five letters by three; a longer or shorter name must leave the text around it
  // untouched.
  registry.replace(registry.find("alice"), 5, "bob");
  EXPECT_EQ(ReadTextFile(steam.registry), registry);
}

TEST(LinuxCli, NewWritesTheNameAndClearsEveryMostRecent) {
  Installed steam;
  // The name with a space is passed as one argument and has to reach the client as one name.
  const linux_test::ProgramRun run = RunTallowfen(steam.home, {"new", "carol smith"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_TRUE(SteamHome::AwaitStarts(steam.folder, 1));
  // No client was running, so the log has no shutdown before the start.
  EXPECT_EQ(SteamHome::Calls(steam.folder), "start carol smith\n");
  const std::string accounts = ReadTextFile(steam.accounts);
  // The search is case-sensitive, so two are made. Leaving out the first letter lets them cover
  // MostRecent and mostRecent, then Mostrecent and mostrecent.
  EXPECT_EQ(accounts.find("ostRecent\"\t\t\"1\""), std::string::npos) << accounts;
  EXPECT_EQ(accounts.find("ostrecent\"\t\t\"1\""), std::string::npos) << accounts;
}

// A name no client can hold changes nothing; a known one is said to be a plain switch.
TEST(LinuxCli, NewRefusesANameNoClientCanHoldAndSaysWhenItIsKnown) {
  for (const char* name : {"", "   ", "tab\there", "line\nbreak"}) {
    SCOPED_TRACE(name);
    // A fresh home for each name, so a start or a write caused by one cannot show up in the next.
    Installed steam;
    const linux_test::ProgramRun run = RunTallowfen(steam.home, {"new", name});
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_EQ(ReadTextFile(steam.registry), linux_test::kRegistry);
    EXPECT_EQ(SteamHome::Starts(steam.folder), 0);
  }
  Installed steam;
  const linux_test::ProgramRun known = RunTallowfen(steam.home, {"new", "bob"});
  EXPECT_EQ(known.exitCode, 0) << known.err;
  // The note goes to standard error although the run succeeds with code 0.
  EXPECT_EQ(known.err,
            "tallowfen: the client already remembers \"bob\"; this is a plain switch to it\n");
  ASSERT_TRUE(SteamHome::AwaitStarts(steam.folder, 1));
  EXPECT_EQ(SteamHome::Calls(steam.folder), "start bob\n");
}

TEST(LinuxCli, SteamDirReplacesTheSearch) {
  SteamHome home;
  // A folder the search does not look in: plain list ends with code 7 below, and naming the folder
  // is what makes it work.
  const std::string folder = home / "games/Steam";
  home.InstallClient(folder, home.Home() + "/.steam/registry.vdf");
  const linux_test::ProgramRun listed = RunTallowfen(home, {"list", "--steam-dir", folder});
  EXPECT_EQ(listed.exitCode, 0) << listed.err;
  EXPECT_NE(listed.out.find("alice"), std::string::npos);
  const linux_test::ProgramRun searched = RunTallowfen(home, {"list"});
  EXPECT_EQ(searched.exitCode, 7);
  EXPECT_EQ(FirstLine(searched.err), "tallowfen: the Steam client's folder was not found");
  EXPECT_NE(searched.err.find("--steam-dir"), std::string::npos);
  // The option is given here as one word with = and before the command; the listing above had it
  // as two words after the command.
  const linux_test::ProgramRun switched =
      RunTallowfen(home, {"--steam-dir=" + folder, "switch", "alice"});
  EXPECT_EQ(switched.exitCode, 0) << switched.err;
  EXPECT_TRUE(SteamHome::AwaitStarts(folder, 1));
  // The option stands last with no folder after it, which is a usage error, code 2.
  EXPECT_EQ(RunTallowfen(home, {"list", "--steam-dir"}).exitCode, 2);
}

// A client that keeps coming back: code 4, and neither file is written.
TEST(LinuxCli, AClientThatStaysIsCodeFourWithNothingWritten) {
  Installed steam;
  steam.home.PutOnPath("keeper", "keeper");
  ASSERT_TRUE(steam::StartDetached(
      {steam.home / "bin/keeper", steam.folder + "/ubuntu12_32/steam", steam.folder + "/fake/stop"},
      steam.folder));
  // The client has to be up before the switch runs; otherwise the switch might find nothing to end
  // and succeed.
  ASSERT_TRUE(SteamHome::AwaitStarts(steam.folder, 1));
  // Even --force does not let the switch go on to write while a client is running.
  const linux_test::ProgramRun run = RunTallowfen(steam.home, {"switch", "bob", "--force"});
  EXPECT_EQ(run.exitCode, 4) << run.err;
  EXPECT_EQ(FirstLine(run.err), "tallowfen: the Steam client is still running after it was ended");
  EXPECT_EQ(ReadTextFile(steam.registry), linux_test::kRegistry);
  EXPECT_EQ(ReadTextFile(steam.accounts), linux_test::kLoginUsers);
  // No backup either, so the switch gave up before it began on loginusers.vdf.
  EXPECT_FALSE(std::filesystem::exists(steam.accounts + ".bak"));
}

TEST(LinuxCli, FilesThatCannotBeWrittenOrReadHaveTheirCodes) {
  {
    SCOPED_TRACE("a read-only registry.vdf");
    Installed steam;
    // Mode bits hold back an ordinary user but not root, so this case needs the tests to run
    // without root's rights.
    ASSERT_EQ(chmod(steam.registry.c_str(), 0444), 0);
    const linux_test::ProgramRun run = RunTallowfen(steam.home, {"switch", "bob"});
    EXPECT_EQ(run.exitCode, 5);
    // The first line of an error is the general message; the second names the file and the reason.
    EXPECT_EQ(SecondLine(run.err),
              steam.registry +
                  " is read-only: Permission denied; nothing was changed and the client was "
                  "not touched")
        << run.err;
    EXPECT_EQ(ReadTextFile(steam.registry), linux_test::kRegistry);
    EXPECT_EQ(SteamHome::Starts(steam.folder), 0);
  }
  {
    SCOPED_TRACE("a registry.vdf that does not parse");
    Installed steam;
    // "HKCU" takes "x" as its value, which leaves "y" a key without one, and the brace is not
    // closed. The check below asks for a line number in the message but not for which.
    WriteTextFile(steam.registry, "\"Registry\"\n{\n\t\"HKCU\" \"x\" \"y\"\n");
    const linux_test::ProgramRun run = RunTallowfen(steam.home, {"switch", "bob"});
    EXPECT_EQ(run.exitCode, 5);
    EXPECT_EQ(SecondLine(run.err).rfind(steam.registry + " line ", 0), 0u) << run.err;
    EXPECT_EQ(ReadTextFile(steam.accounts), linux_test::kLoginUsers);
  }
  {
    SCOPED_TRACE("a loginusers.vdf that does not parse");
    Installed steam;
    WriteTextFile(steam.accounts, "\"users\"\n{\n\t\"1\"\n\t{\n");
    const linux_test::ProgramRun run = RunTallowfen(steam.home, {"switch", "bob"});
    EXPECT_EQ(run.exitCode, 7);
    EXPECT_NE(run.err.find(steam.accounts + " line 4"), std::string::npos) << run.err;
    EXPECT_EQ(ReadTextFile(steam.registry), linux_test::kRegistry);
  }
  {
    SCOPED_TRACE("no launcher: found before anything is written");
    Installed steam;
    std::filesystem::remove(steam.folder + "/steam.sh");
    // With steam.sh gone, a launcher could still be found on the PATH. Cutting it down to the
    // home's own bin keeps a Steam installed on the test machine out of the result; RunProgram
    // passes this environment on.
    setenv("PATH", (steam.home / "bin").c_str(), 1);
    const linux_test::ProgramRun run = RunTallowfen(steam.home, {"switch", "bob"});
    EXPECT_EQ(run.exitCode, 6) << run.err;
    EXPECT_EQ(ReadTextFile(steam.registry), linux_test::kRegistry);
    EXPECT_EQ(ReadTextFile(steam.accounts), linux_test::kLoginUsers);
  }
}

// Takes the first line that starts with key=, so in an entry with several groups it reads the
// earliest one. The newline in the search keeps a key from matching inside a longer one, and means
// a key on the very first line is not found. A missing key and an empty value look the same.
std::string ValueOf(const std::string& entry, const std::string& key) {
  const std::size_t at = entry.find("\n" + key + "=");
  if (at == std::string::npos) return {};
  // Skips the newline and the = around the key: for Type after "[Desktop Entry]", the newline is
  // at 15 and the value begins at 15 + 4 + 2 = 21.
  const std::size_t begin = at + key.size() + 2;
  return entry.substr(begin, entry.find('\n', begin) - begin);
}

// The Exec value as a desktop runs it: the string escapes undone, then %% read as %; what is
// left quotes as the shell quotes.
std::string ExecCommand(const std::string& value) {
  std::string unescaped;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // The escaped character is consumed together with its backslash, so the second of a pair does
    // not begin another escape: \\$ becomes \$, which the shell then reads as a plain $. A lone
    // backslash at the end is kept.
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[++i];
      unescaped += next == 's'   ? ' '
                   : next == 'n' ? '\n'
                   : next == 't' ? '\t'
                   : next == 'r' ? '\r'
                                 : next;
    } else {
      unescaped += value[i];
    }
  }
  std::string command;
  for (std::size_t i = 0; i < unescaped.size(); ++i) {
    command += unescaped[i];
    // Skips the second sign of a pair, so 100%% gives 100%; a single % is kept.
    if (unescaped[i] == '%' && i + 1 < unescaped.size() && unescaped[i + 1] == '%') ++i;
  }
  return command;
}

// The desktop entry passes desktop-file-validate, and its Exec line, run as a desktop runs
// it, switches the client to its account, from a program whose path needs every quote.
TEST(LinuxCli, AShortcutIsAValidDesktopEntryThatSwitches) {
  Installed steam;
  // Spaces, double quotes, a variable, backticks, a percent sign and a backslash in one path. Were
  // $HOME or `x` expanded by the shell, the path would no longer name the copy made below.
  const std::string program = steam.home / "my \"tools\" $HOME `x` 100% a\\b/tallowfen";
  linux_test::CopyProgram(linux_test::ProgramPath(), program);
  const std::string applications = steam.home / "XDG_DATA_HOME/applications";
  setenv("XDG_DATA_HOME", (steam.home / "XDG_DATA_HOME").c_str(), 1);
  const linux_test::ProgramRun made = RunProgram(steam.home, {program, "shortcut", "bob"});
  // Cleared before the assertion, because a failed ASSERT returns at once and would leave the
  // variable set for the tests that follow.
  unsetenv("XDG_DATA_HOME");
  ASSERT_EQ(made.exitCode, 0) << made.err;
  // The file is named after the account's SteamID64, although the command was given the name bob.
  const std::string path = applications + "/tallowfen-76561198000000002.desktop";
  EXPECT_EQ(made.out, path + "\n");
  const std::string entry = ReadTextFile(path);
  EXPECT_EQ(entry.rfind("[Desktop Entry]\n", 0), 0u);
  EXPECT_EQ(ValueOf(entry, "Type"), "Application");
  EXPECT_EQ(ValueOf(entry, "Name"), "Bob (bob)");
  EXPECT_EQ(ValueOf(entry, "Icon"), "steam");
  EXPECT_EQ(ValueOf(entry, "Terminal"), "false");
  EXPECT_EQ(ValueOf(entry, "Categories"), "Game;");
  EXPECT_NE(ValueOf(entry, "Exec").find(" switch 76561198000000002"), std::string::npos);

  const linux_test::ProgramRun validated =
      RunProgram(steam.home, {"/usr/bin/desktop-file-validate", path});
  EXPECT_EQ(validated.exitCode, 0) << validated.out << validated.err;
  // The validator can print warnings and hints and still exit with 0, so its output has to be
  // empty as well.
  EXPECT_EQ(validated.out + validated.err, "");

  // A running client signed in as alice makes the shortcut do a full switch, shutdown included.
  ASSERT_TRUE(steam.home.StartClientIn(steam.folder));
  const linux_test::ProgramRun switched =
      RunProgram(steam.home, {"/bin/sh", "-c", ExecCommand(ValueOf(entry, "Exec"))});
  EXPECT_EQ(switched.exitCode, 0) << switched.err;
  ASSERT_TRUE(SteamHome::AwaitStarts(steam.folder, 2));
  EXPECT_EQ(SteamHome::Calls(steam.folder), "start alice\nshutdown\nexit alice\nstart bob\n");
}

TEST(LinuxCli, AShortcutInAFolderGivenAndOneThatCannotBeWritten) {
  Installed steam;
  std::filesystem::create_directories(steam.home / "my menu");
  const linux_test::ProgramRun made =
      RunTallowfen(steam.home, {"shortcut", "alice", "--dir", steam.home / "my menu"});
  EXPECT_EQ(made.exitCode, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(steam.home / "my menu/tallowfen-76561198000000001.desktop"));

  std::filesystem::create_directories(steam.home / "locked");
  // Without write permission on the folder no file can be created in it; like the read-only
  // registry.vdf, this binds an ordinary user but not root.
  ASSERT_EQ(chmod((steam.home / "locked").c_str(), 0555), 0);
  const linux_test::ProgramRun refused =
      RunTallowfen(steam.home, {"shortcut", "alice", "--dir", steam.home / "locked"});
  EXPECT_EQ(refused.exitCode, 5);
  EXPECT_EQ(FirstLine(refused.err), "tallowfen: the shortcut could not be made");

  const linux_test::ProgramRun missing =
      RunTallowfen(steam.home, {"shortcut", "alice", "--dir", steam.home / "no such folder"});
  EXPECT_EQ(missing.exitCode, 5);
  EXPECT_NE(missing.err.find("no folder " + (steam.home / "no such folder")), std::string::npos)
      << missing.err;
  // A folder that does not exist is refused, not created on the way.
  EXPECT_FALSE(std::filesystem::exists(steam.home / "no such folder"));
}

// The shortcut carries the client's folder, the switch's options and the client's arguments:
// run as a desktop runs it, it switches that folder's client and starts the game.
TEST(LinuxCli, AShortcutCarriesTheFolderTheOptionsAndTheArguments) {
  SteamHome home;
  // Outside the places searched, so the shortcut works later only if it carries --steam-dir
  // itself.
  const std::string folder = home / "games/Steam";
  home.InstallClient(folder, home.Home() + "/.steam/registry.vdf");
  // This test uses a bare SteamHome, so it writes the registry.vdf that Installed would otherwise
  // provide.
  WriteTextFile(home.Home() + "/.steam/registry.vdf", linux_test::kRegistry);
  std::filesystem::create_directories(home / "menu");
  const linux_test::ProgramRun made =
      RunTallowfen(home, {"shortcut", "bob", "--steam-dir", folder, "--dir", home / "menu",
                          "--offline", "--", "-applaunch", "440"});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string path = home / "menu/tallowfen-76561198000000002.desktop";
  const std::string entry = ReadTextFile(path);
  // --steam-dir comes before the command, the switch's options after the account and the client's
  // arguments after --. bob has become his ID, and --dir is left out, as it says just where the
  // shortcut goes. The comparison expects bare words, so neither path may hold a character that
  // needs quoting.
  EXPECT_EQ(ValueOf(entry, "Exec"), linux_test::ProgramPath() + " --steam-dir " + folder +
                                        " switch 76561198000000002 --offline -- -applaunch 440");
  const linux_test::ProgramRun validated =
      RunProgram(home, {"/usr/bin/desktop-file-validate", path});
  EXPECT_EQ(validated.out + validated.err, "");
  const linux_test::ProgramRun switched =
      RunProgram(home, {"/bin/sh", "-c", ExecCommand(ValueOf(entry, "Exec"))});
  EXPECT_EQ(switched.exitCode, 0) << switched.err;
  ASSERT_TRUE(SteamHome::AwaitStarts(folder, 1));
  EXPECT_EQ(SteamHome::Calls(folder), "start bob\n");
  // The length is given because a string built from the literal alone would stop at the first NUL:
  // 10 + 1 for -applaunch and 3 + 1 for 440 make 15. The literal is split since "\0440" would be
  // read as the octal escape \044 followed by 0.
  EXPECT_EQ(ReadTextFile(folder + "/fake/args"), std::string("-applaunch\0"
                                                             "440\0",
                                                             15));
}

// One entry, one desktop action an account, each of which switches to its account.
TEST(LinuxCli, TheMenuEntryHasAnActionForEveryAccount) {
  Installed steam;
  const linux_test::ProgramRun made =
      RunTallowfen(steam.home, {"shortcut", "--menu", "--dir", steam.home.Home()});
  ASSERT_EQ(made.exitCode, 0) << made.err;
  const std::string path = steam.home.Home() + "/tallowfen-accounts.desktop";
  EXPECT_EQ(made.out, path + "\n");
  const std::string entry = ReadTextFile(path);
  EXPECT_EQ(ValueOf(entry, "Actions"), "account-1;account-2;");
  // Header, Name and Exec are matched as one piece, which ties the command to bob's action;
  // ValueOf would find the first Exec in the file, whichever group it belongs to.
  EXPECT_NE(entry.find("\n[Desktop Action account-2]\nName=Bob (bob)\nExec=" +
                       linux_test::ProgramPath() + " switch 76561198000000002\n"),
            std::string::npos)
      << entry;
  const linux_test::ProgramRun validated =
      RunProgram(steam.home, {"/usr/bin/desktop-file-validate", path});
  EXPECT_EQ(validated.exitCode, 0);
  EXPECT_EQ(validated.out + validated.err, "");
}

}  // namespace

namespace {

// The account IDs the fake client reports: SteamID64 less 76561197960265728.
constexpr char kAliceAccountId[] = "39734273";
// 76561198000000002 - 76561197960265728 = 39734274; the program has to add the difference back to
// tell which account this is.
constexpr char kBobAccountId[] = "39734274";

// --wait reads who the started client reports signed in: the chosen account, another one, or
// none within the wait, each with its code.
TEST(LinuxCli, WaitTellsWhoSignedIn) {
  const struct {
    const char* name;
    const char* reported;  // null: the client reports nobody
    std::vector<std::string> arguments;
    int exitCode;
    const char* errHas;
  } cases[] = {
      {"the chosen account", kBobAccountId, {"switch", "bob", "--wait", "10"}, 0, ""},
      {"another account",
       kAliceAccountId,
       {"switch", "bob", "--wait", "10"},
       9,
       "alice (76561198000000001) signed in, not bob"},
      {"nobody within the wait",
       nullptr,
       {"switch", "bob", "--wait=1"},
       8,
       "no account signed in within 1 s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Installed steam;
    // Written before the run, since the run itself starts the client that reports this account.
    if (c.reported) WriteTextFile(steam.folder + "/fake/signin", c.reported);
    const linux_test::ProgramRun run = RunTallowfen(steam.home, c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.errHas), std::string::npos) << run.err;
    // Codes 8 and 9 come after the client has been started. The switch itself has been done by
    // then, and a wrong or missing sign-in does not lead to a second start.
    EXPECT_EQ(SteamHome::Starts(steam.folder), 1);
  }
}

// A dry run says what it would touch and touches nothing: the client runs on, unasked, and
// both files stay as they were.
TEST(LinuxCli, ADryRunChangesAndEndsNothing) {
  Installed steam;
  ASSERT_TRUE(steam.home.StartClientIn(steam.folder));
  const linux_test::ProgramRun run = RunTallowfen(steam.home, {"switch", "bob", "--dry-run"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  // The elements must share one type for the braced list to be usable in the loop, hence the
  // std::string around the literals.
  for (const std::string& named :
       {steam.registry, steam.accounts, steam.accounts + ".bak", std::string("-shutdown"),
        std::string("would start: ") + steam.folder + "/steam.sh"}) {
    EXPECT_NE(run.out.find(named), std::string::npos) << named << " in:\n" << run.out;
  }
  // The log still ends with the first start: no shutdown was asked for and no second client came
  // up.
  EXPECT_EQ(SteamHome::Calls(steam.folder), "start alice\n");
  EXPECT_TRUE(SteamHome::AwaitStarts(steam.folder, 1));
  EXPECT_EQ(ReadTextFile(steam.registry), linux_test::kRegistry);
  EXPECT_EQ(ReadTextFile(steam.accounts), linux_test::kLoginUsers);
  // The backup is named in the output above but must not exist.
  EXPECT_FALSE(std::filesystem::exists(steam.accounts + ".bak"));
}

// --offline and --online set the chosen account's two keys, added in the file's own layout.
TEST(LinuxCli, OfflineAndOnlineSetTheAccountsKeys) {
  for (const bool offline : {true, false}) {
    SCOPED_TRACE(offline ? "--offline" : "--online");
    Installed steam;
    const linux_test::ProgramRun run =
        RunTallowfen(steam.home, {"switch", "bob", offline ? "--offline" : "--online"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const std::string accounts = ReadTextFile(steam.accounts);
    // Cut from bob's name to the end of the file, so alice's block ahead of it cannot satisfy the
    // checks. An account placed after bob would fall inside this text too.
    const std::string bob = accounts.substr(accounts.find("\"bob\""));
    EXPECT_NE(
        bob.find(std::string("\n\t\t\"WantsOfflineMode\"\t\t\"") + (offline ? "1" : "0") + "\"\n"),
        std::string::npos)
        << accounts;
    // The warning is skipped for --online as well; WantsOfflineMode is the one value that differs
    // between the two options.
    EXPECT_NE(bob.find("\n\t\t\"SkipOfflineModeWarning\"\t\t\"1\"\n"), std::string::npos)
        << accounts;
    // "Offline" is part of both key names, so one search over the text before bob shows that
    // neither was added to alice.
    EXPECT_EQ(accounts.substr(0, accounts.find("\"bob\"")).find("Offline"), std::string::npos)
        << "only the chosen account's";
  }
}

}  // namespace
