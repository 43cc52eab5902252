// A switch from the native tallowfen that cannot lie, in throwaway homes with the fake Linux
// client: what cannot be known beforehand ends nothing and changes nothing, both files change
// together or not at all, one switch of a folder runs at a time, only the client's own
// processes count as the client, and every exit code says what happened.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "steam/linux/detached_start.h"
#include "tests/cli/linux_program.h"

namespace {

using linux_test::ProgramRun;
using linux_test::RunProgram;
using linux_test::RunTallowfen;
using linux_test::SteamHome;
using test_support::ReadTextFile;
using test_support::WriteTextFile;

using linux_test::AutoLoginUserIn;
using linux_test::Installed;

// Which account loginusers.vdf names: the one whose MostRecent (in any letter case) is "1".
std::string AccountsName(const std::string& accounts) {
  const std::string bytes = ReadTextFile(accounts);
  std::string named;
  for (const char* name : {"alice", "bob"}) {
    const std::size_t at = bytes.find("\"" + std::string(name) + "\"");
    const std::size_t end = bytes.find('}', at);
    const std::string entry = bytes.substr(at, end - at);
    if (entry.find("ostRecent\"\t\t\"1\"") != std::string::npos ||
        entry.find("ostrecent\"\t\t\"1\"") != std::string::npos) {
      named += name;
    }
  }
  return named;
}

// Neither file changed and nothing was left beside them.
void ExpectUntouched(const Installed& steam) {
  EXPECT_EQ(ReadTextFile(steam.registry), linux_test::kRegistry);
  EXPECT_EQ(ReadTextFile(steam.accounts), linux_test::kLoginUsers);
  EXPECT_FALSE(std::filesystem::exists(steam.accounts + ".bak"));
}

// Nothing but the files themselves stands beside them: no temporary file, no kept original.
void ExpectNoLeftovers(const Installed& steam) {
  for (const std::string& folder : {steam.folder + "/config", steam.home.Home() + "/.steam"}) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << entry.path();
      EXPECT_EQ(name.find(".undo-"), std::string::npos) << entry.path();
    }
  }
}

bool IsRoot() { return geteuid() == 0; }

// A sanitised program's own runtime needs descriptors of its own and /proc to start and end, so
// it cannot get as far as the switch without them.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kSanitised = true;
#else
constexpr bool kSanitised = false;
#endif

struct Refusal {
  const char* name;
  bool needsRoot;
  bool unsanitisedOnly;
  std::function<void(Installed&)> prepare;  // the fault, made while the client runs
  std::function<std::vector<std::string>(Installed&)> command;
  int exitCode;
  const char* reasonHas;  // in the message's reason line
};

std::vector<std::string> Tallowfen(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), linux_test::ProgramPath());
  return arguments;
}

// Everything that can be known before the client is touched is checked first: each of these
// ends nothing and writes nothing, and its exit code says why.
TEST(LinuxSwitchTruth, WhatCanBeKnownBeforehandStopsTheSwitchBeforeTheClientIsTouched) {
  const Refusal refusals[] = {
      {"the process list cannot be read: four descriptors in all", false, true, [](Installed&) {},
       [](Installed&) {
         // Whatever the test runner left open is closed first, so that four means four.
         std::vector<std::string> command = {
             "/bin/sh", "-c",
             "for fd in 3 4 5 6 7 8 9; do eval \"exec $fd>&-\"; done; ulimit -n 4 && "
             "exec \"$0\" \"$@\""};
         for (const std::string& word : Tallowfen({"switch", "bob"})) command.push_back(word);
         return command;
       },
       4, "cannot be read"},
      {"the process list cannot be read: /proc is an empty file system", true, true,
       [](Installed&) {},
       [](Installed&) {
         std::vector<std::string> command = {"/usr/bin/unshare",
                                             "-m",
                                             "--propagation",
                                             "private",
                                             "/bin/sh",
                                             "-c",
                                             "mount -t tmpfs none /proc && exec \"$0\" \"$@\""};
         for (const std::string& word : Tallowfen({"switch", "bob"})) command.push_back(word);
         return command;
       },
       4, "/proc"},
      {"config/ is on a full disk with one page left", true, true, [](Installed&) {},
       [](Installed& steam) {
         // A file system of two pages of its own over config/, in a mount namespace of the
         // program's: the account file takes one, and what is left holds neither its new content
         // nor its copy. The file is compared there, afterwards, with what it held before.
         const std::string config = steam.folder + "/config";
         const std::string saved = steam.home / "loginusers.vdf.saved";
         std::vector<std::string> command = {
             "/usr/bin/unshare",
             "-m",
             "--propagation",
             "private",
             "/bin/sh",
             "-c",
             "cp -p \"$C/loginusers.vdf\" \"$S\" && mount -t tmpfs -o size=8k none \"$C\" && "
             "cp -p \"$S\" \"$C/loginusers.vdf\" || exit 97; \"$0\" \"$@\"; rc=$?; "
             "cmp -s \"$C/loginusers.vdf\" \"$S\" || rc=99; "
             "ls \"$C\" | grep -q -e tmp- -e undo- && rc=98; exit $rc"};
         setenv("C", config.c_str(), 1);
         setenv("S", saved.c_str(), 1);
         for (const std::string& word : Tallowfen({"switch", "bob"})) command.push_back(word);
         return command;
       },
       5, "No space left on device"},
      {"config/ is read-only", false, false,
       [](Installed& steam) { chmod((steam.folder + "/config").c_str(), 0555); },
       [](Installed&) {
         return Tallowfen({"switch", "bob"});
       },
       5, "read-only folder"},
      {"registry.vdf does not parse", false, false,
       [](Installed& steam) {
         WriteTextFile(steam.registry, "\"Registry\"\n{\n\t\"HKCU\" \"x\" \"y\"\n");
       },
       [](Installed&) {
         return Tallowfen({"switch", "bob"});
       },
       5, "registry.vdf line 3"},
      {"no launcher to start the client again", false, false,
       [](Installed& steam) {
         std::filesystem::remove(steam.folder + "/steam.sh");
         setenv("PATH", (steam.home / "bin").c_str(), 1);
       },
       [](Installed&) {
         return Tallowfen({"switch", "bob", "--force"});
       },
       6, "no steam.sh"},
  };
  for (const Refusal& c : refusals) {
    SCOPED_TRACE(c.name);
    if (c.needsRoot && !IsRoot()) {
      std::cout << "skipped, needs root: " << c.name << "\n";
      continue;
    }
    if (c.unsanitisedOnly && kSanitised) {
      std::cout << "skipped in a sanitised build: " << c.name << "\n";
      continue;
    }
    Installed steam;
    ASSERT_TRUE(steam.home.StartClientIn(steam.folder));
    c.prepare(steam);
    const std::string registryFaulty = ReadTextFile(steam.registry);
    const ProgramRun run = RunProgram(steam.home, c.command(steam));
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    EXPECT_NE(run.err.find(c.reasonHas), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("nothing was changed and the client was not touched"), std::string::npos)
        << run.err;
    EXPECT_EQ(SteamHome::Calls(steam.folder), "start alice\n") << "the client was left alone";
    EXPECT_TRUE(SteamHome::AwaitStarts(steam.folder, 1)) << "the client still runs";
    EXPECT_EQ(ReadTextFile(steam.registry), registryFaulty);
    EXPECT_EQ(ReadTextFile(steam.accounts), linux_test::kLoginUsers);
    EXPECT_FALSE(std::filesystem::exists(steam.accounts + ".bak"));
    chmod((steam.folder + "/config").c_str(), 0755);
  }
}

// A program called steam outside the client's folder, that merely names a file of the folder as
// its argument, is not the client: it is never asked to exit nor signalled.
TEST(LinuxSwitchTruth, ALookAlikeIsLeftAlone) {
  Installed steam;
  const std::string lookAlike = steam.home / "other/steam";
  linux_test::CopyProgram("/usr/bin/tail", lookAlike);
  ASSERT_TRUE(steam::StartDetached({lookAlike, "-f", steam.accounts}, steam.home.Home()));
  pid_t tail = 0;
  for (int i = 0; i < 100 && tail == 0; ++i) {
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
      std::error_code ignored;
      if (std::filesystem::read_symlink(entry.path() / "exe", ignored) == lookAlike) {
        tail = std::stoi(entry.path().filename().string());
      }
    }
    if (tail == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ASSERT_NE(tail, 0) << "the look-alike did not start";
  const ProgramRun run = RunTallowfen(steam.home, {"switch", "bob"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(SteamHome::AwaitStarts(steam.folder, 1));
  EXPECT_EQ(SteamHome::Calls(steam.folder), "start bob\n") << "no -shutdown was asked";
  EXPECT_EQ(kill(tail, 0), 0) << "the look-alike still runs";
  kill(tail, SIGKILL);
}

// A launcher that starts the client again 60 ms after it ended: the switch either sees it back
// and puts every file back (code 4), or switches both files; never one file, never a code that
// says otherwise.
TEST(LinuxSwitchTruth, AClientBackSoonAfterItEndedLeavesBothFilesAsBeforeOrBothSwitched) {
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Installed steam;
    steam.home.PutOnPath("relauncher", "relauncher");
    ASSERT_TRUE(steam::StartDetached(
        {steam.home / "bin/relauncher", steam.folder + "/ubuntu12_32/steam", "0.06"},
        steam.folder));
    ASSERT_TRUE(SteamHome::AwaitStarts(steam.folder, 1));
    // Forced, so that the client ends at once and its launcher's restart falls in the switch.
    const ProgramRun switched = RunTallowfen(steam.home, {"switch", "bob", "--force"});
    ASSERT_TRUE(switched.exitCode == 0 || switched.exitCode == 4) << switched.err;
    if (switched.exitCode == 4) {
      ExpectUntouched(steam);
    } else {
      EXPECT_EQ(AutoLoginUserIn(steam.registry), "bob");
      EXPECT_EQ(AccountsName(steam.accounts), "bob");
    }
    ExpectNoLeftovers(steam);
  }
}

struct Started {
  pid_t pid = 0;
  std::string out;
};

pid_t Spawn(const SteamHome& home, const std::vector<std::string>& argv, const std::string& tag) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const std::string out = home / (tag + ".out"), err = home / (tag + ".err");
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ) != 0) pid = 0;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

std::optional<int> Wait(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (!WIFEXITED(status)) return std::nullopt;
  return WEXITSTATUS(status);
}

// Two switches at once to different accounts: one waits for the other, and the files end
// naming one account, the same in both.
TEST(LinuxSwitchTruth, TwoSwitchesAtOnceEndWithBothFilesNamingTheSameAccount) {
  for (int run = 0; run < 5; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Installed steam;
    ASSERT_TRUE(steam.home.StartClientIn(steam.folder));
    const pid_t toBob = Spawn(steam.home, Tallowfen({"switch", "bob"}), "bob");
    const pid_t toAlice = Spawn(steam.home, Tallowfen({"switch", "alice"}), "alice");
    ASSERT_NE(toBob, 0);
    ASSERT_NE(toAlice, 0);
    EXPECT_EQ(Wait(toBob), 0) << ReadTextFile(steam.home / "bob.err");
    EXPECT_EQ(Wait(toAlice), 0) << ReadTextFile(steam.home / "alice.err");
    const std::string named = AutoLoginUserIn(steam.registry);
    EXPECT_TRUE(named == "bob" || named == "alice") << named;
    EXPECT_EQ(AccountsName(steam.accounts), named);
    ExpectNoLeftovers(steam);
  }
}

// Run as root over a user's files, the files stay the user's, with their modes; the copy of
// the old account file takes the original's owner and mode.
TEST(LinuxSwitchTruth, FilesOwnedByAnotherUserKeepTheirOwnerAndMode) {
  if (!IsRoot()) GTEST_SKIP() << "needs root to give a file to another user";
  Installed steam;
  for (const std::string& file : {steam.registry, steam.accounts}) {
    ASSERT_EQ(chown(file.c_str(), 4321, 4322), 0);
    ASSERT_EQ(chmod(file.c_str(), 0600), 0);
  }
  const ProgramRun run = RunTallowfen(steam.home, {"switch", "bob"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  for (const std::string& file : {steam.registry, steam.accounts, steam.accounts + ".bak"}) {
    SCOPED_TRACE(file);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
  }
  EXPECT_EQ(AutoLoginUserIn(steam.registry), "bob");
}

// What an earlier run left beside the files (its process long gone) is removed; an
// interrupted switch leaves nothing behind and the files whole: as before, or both switched.
TEST(LinuxSwitchTruth, AnInterruptionLeavesNothingBehind) {
  {
    SCOPED_TRACE("an earlier run's temporary files");
    Installed steam;
    const std::string left = steam.accounts + ".tmp-999999999-1";
    WriteTextFile(left, "half");
    WriteTextFile(steam.registry + ".undo-999999999-2", "old");
    const ProgramRun run = RunTallowfen(steam.home, {"switch", "bob"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    ExpectNoLeftovers(steam);
  }
  for (const int delayMs : {0, 2, 5, 10, 20, 40}) {
    for (const int signal : {SIGINT, SIGTERM}) {
      SCOPED_TRACE("signal " + std::to_string(signal) + " after " + std::to_string(delayMs) +
                   " ms");
      Installed steam;
      const pid_t pid = Spawn(steam.home, Tallowfen({"switch", "bob"}), "switch");
      ASSERT_NE(pid, 0);
      std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
      kill(pid, signal);
      static_cast<void>(Wait(pid));
      ExpectNoLeftovers(steam);
      const std::string registryNames = AutoLoginUserIn(steam.registry);
      EXPECT_TRUE(registryNames == "alice" || registryNames == "bob") << registryNames;
      EXPECT_EQ(AccountsName(steam.accounts), registryNames == "alice" ? "alice" : "bob");
    }
  }
}

}  // namespace
