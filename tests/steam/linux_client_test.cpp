// The Linux client's operations against the fake client in a throwaway home: each install
// layout, each way a client takes its ending, the arguments it is started with, and how it is
// started.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "steam/launch_sequence.h"
#include "steam/linux/linux_client.h"
#include "tests/steam/linux_steam_home.h"

namespace {

using linux_test::SteamHome;
using test_support::ReadTextFile;
using test_support::WriteTextFile;

// Short waits, so that a client which ignores a request holds a test up by fractions of a second.
// The values are matched to the fields of LinuxClientTimings by position, so a reordering there
// must be repeated here.
const steam::LinuxClientTimings kQuick{
    std::chrono::milliseconds(600), std::chrono::milliseconds(600), std::chrono::milliseconds(1000),
    std::chrono::milliseconds(10), std::chrono::milliseconds(40)};

using linux_test::AutoLoginUserIn;

steam::LaunchOutcome SwitchTo(const steam::LinuxInstall& install, const SteamHome& home,
                              const std::string& name, std::vector<std::string> arguments = {},
                              bool force = false, const std::string& xdgDataHome = {}) {
  steam::SwitchRequest request;
  request.accountName = name;
  request.clientArguments = std::move(arguments);
  request.force = force;
  steam::LinuxClient client(install, home.Environment(xdgDataHome), request, kQuick);
  return steam::LaunchAsAccount(client, [&name] { return name; });
}

// One way Steam can be installed. make only prepares the surroundings and fills in the expected
// paths; the test installs the fake client afterwards. An xdgDataHome or steamDir left untouched
// means it is not set.
struct Layout {
  const char* name;
  // Makes the layout in the home; gives the folder the client must be found in and the
  // registry.vdf it must be given, the XDG_DATA_HOME and --steam-dir in force.
  std::function<void(SteamHome&, std::string& folder, std::string& registry,
                     std::string& xdgDataHome, std::optional<std::string>& steamDir)>
      make;
};

// The link must not exist yet, since create_directory_symlink throws on an existing path. Callers
// create the target first, so that InstallClient can later write through the link into a real
// folder.
void Link(const std::string& target, const std::string& link) {
  std::filesystem::create_directories(std::filesystem::path(link).parent_path());
  std::filesystem::create_directory_symlink(target, link);
}

// Built once and shared. The lambdas capture nothing and work only on the home they are given, so
// one layout leaves nothing behind for the next.
const std::vector<Layout>& Layouts() {
  static const std::vector<Layout> layouts = {
      {"~/.local/share/Steam",
       [](SteamHome& h, std::string& folder, std::string& registry, std::string&,
          std::optional<std::string>&) {
         folder = h.Home() + "/.local/share/Steam";
         registry = h.Home() + "/.steam/registry.vdf";
       }},
      {"XDG_DATA_HOME before ~/.local/share",
       [](SteamHome& h, std::string& folder, std::string& registry, std::string& xdg,
          std::optional<std::string>&) {
         xdg = h / "data";
         folder = xdg + "/Steam";
         registry = h.Home() + "/.steam/registry.vdf";
         // A decoy: the default place also holds an account file, so the search passes only if it
         // prefers XDG_DATA_HOME. The registry is still expected under HOME.
         WriteTextFile(h.Home() + "/.local/share/Steam/config/loginusers.vdf", "\"users\" {}\n");
       }},
      {"~/.steam/steam a link to elsewhere",
       [](SteamHome& h, std::string& folder, std::string& registry, std::string&,
          std::optional<std::string>&) {
         std::filesystem::create_directories(h / "disk/SteamLibrary");
         Link(h / "disk/SteamLibrary", h.Home() + "/.steam/steam");
         // The expected folder is the link itself, not its target. The target shows up only in
         // canonicalFolder, which the test checks separately.
         folder = h.Home() + "/.steam/steam";
         registry = h.Home() + "/.steam/registry.vdf";
       }},
      {"~/.steam/root a link to elsewhere",
       [](SteamHome& h, std::string& folder, std::string& registry, std::string&,
          std::optional<std::string>&) {
         std::filesystem::create_directories(h / "disk/Steam");
         Link(h / "disk/Steam", h.Home() + "/.steam/root");
         folder = h.Home() + "/.steam/root";
         registry = h.Home() + "/.steam/registry.vdf";
       }},
      {"Flatpak",
       [](SteamHome& h, std::string& folder, std::string& registry, std::string&,
          std::optional<std::string>&) {
         const std::string app = h.Home() + "/.var/app/com.valvesoftware.Steam";
         folder = app + "/.local/share/Steam";
         // Here registry.vdf lies inside the app's own folder, not in ~/.steam, so a search that
         // always used the usual registry path would fail this row.
         registry = app + "/.steam/registry.vdf";
         h.PutOnPath("flatpak", "flatpak");
       }},
      {"Snap",
       [](SteamHome& h, std::string& folder, std::string& registry, std::string&,
          std::optional<std::string>&) {
         const std::string common = h.Home() + "/snap/steam/common";
         folder = common + "/.local/share/Steam";
         registry = common + "/.steam/registry.vdf";
         // The fake is copied under the name steam, since the second argument is the name it has
         // on PATH.
         h.PutOnPath("snap-steam", "steam");
       }},
      {"--steam-dir over the places searched",
       [](SteamHome& h, std::string& folder, std::string& registry, std::string&,
          std::optional<std::string>& steamDir) {
         folder = h / "games/Steam";
         steamDir = folder;
         registry = h.Home() + "/.steam/registry.vdf";
         // Another decoy in the default place: a folder given by --steam-dir has to win over one
         // the search would find by itself.
         WriteTextFile(h.Home() + "/.local/share/Steam/config/loginusers.vdf", "\"users\" {}\n");
       }},
  };
  return layouts;
}

// In each layout the running client is found, asked to exit, and started again logged in as
// the chosen account, by its own launcher.
TEST(LinuxClient, SwitchesInEveryLayout) {
  for (const Layout& layout : Layouts()) {
    SCOPED_TRACE(layout.name);
    SteamHome home;
    std::string folder, registry, xdg;
    std::optional<std::string> steamDir;
    layout.make(home, folder, registry, xdg, steamDir);
    // Has to follow make, because the links must be in place before files are written through
    // them, and has to come before the search, which needs loginusers.vdf to accept a folder.
    home.InstallClient(folder, registry);
    // Names alice, so the first start is logged as "start alice" and the later "start bob" can
    // only come from the switch.
    WriteTextFile(registry, linux_test::kRegistry);

    const std::optional<steam::LinuxInstall> install =
        steam::FindLinuxInstall(home.Environment(xdg), steamDir);
    ASSERT_TRUE(install.has_value());
    EXPECT_EQ(install->folder, folder);
    EXPECT_EQ(install->canonicalFolder, std::filesystem::canonical(folder).string());
    EXPECT_EQ(install->registryFile, registry);

    ASSERT_TRUE(home.StartClientIn(folder));
    EXPECT_EQ(SwitchTo(*install, home, "bob", {}, false, xdg), steam::LaunchOutcome::kStarted);
    // The count covers all starts in the folder: the one by StartClientIn is the first, the one by
    // the switch the second. The wait is needed because the log is written by another process.
    ASSERT_TRUE(SteamHome::AwaitStarts(folder, 2));
    EXPECT_EQ(SteamHome::Calls(folder), "start alice\nshutdown\nexit alice\nstart bob\n");
    EXPECT_EQ(AutoLoginUserIn(registry), "bob");
  }
}

TEST(LinuxClient, NoFolderWithoutAnAccountFile) {
  SteamHome home;
  // Only the config folder is made. An existing Steam folder is not enough for the search;
  // loginusers.vdf is what counts.
  std::filesystem::create_directories(home.Home() + "/.local/share/Steam/config");
  EXPECT_FALSE(steam::FindLinuxInstall(home.Environment(), std::nullopt).has_value());
  // A --steam-dir that does not exist gives no install either, instead of being taken on trust.
  EXPECT_FALSE(steam::FindLinuxInstall(home.Environment(), home / "nowhere").has_value());
}

struct Ending {
  const char* mode;
  bool force;
  const char* calls;  // what the fake client did, in order
};

// Whatever way the client ends (asked, SIGTERM, SIGKILL), its own last write of registry.vdf
// comes before the tool's, so the account chosen is the one it starts with.
TEST(LinuxClient, EndsTheClientEachWay) {
  // The log tells the endings apart. "shutdown" is missing under force, because the client is not
  // asked first. "exit alice" is missing for the stubborn client, because SIGKILL leaves a process
  // no chance to write anything. The client that ignores the request still logs its exit, as
  // SIGTERM lets it finish.
  const Ending endings[] = {
      {"obey", false, "start alice\nshutdown\nexit alice\nstart bob\n"},
      {"ignore", false, "start alice\nshutdown\nexit alice\nstart bob\n"},
      {"stubborn", false, "start alice\nshutdown\nstart bob\n"},
      {"obey", true, "start alice\nexit alice\nstart bob\n"},
  };
  for (const Ending& ending : endings) {
    SCOPED_TRACE(std::string(ending.mode) + (ending.force ? " --force" : ""));
    SteamHome home;
    const std::string folder = home.Home() + "/.local/share/Steam";
    const std::string registry = home.Home() + "/.steam/registry.vdf";
    home.InstallClient(folder, registry);
    WriteTextFile(registry, linux_test::kRegistry);
    // Dereferenced without a check, which relies on InstallClient having put an account file in
    // the default folder just before.
    const steam::LinuxInstall install = *steam::FindLinuxInstall(home.Environment(), std::nullopt);

    ASSERT_TRUE(home.StartClientIn(folder, ending.mode));
    EXPECT_EQ(SwitchTo(install, home, "bob", {}, ending.force), steam::LaunchOutcome::kStarted);
    ASSERT_TRUE(SteamHome::AwaitStarts(folder, 2));
    EXPECT_EQ(SteamHome::Calls(folder), ending.calls);
    // A client that ends in its own time writes registry.vdf once more with alice, so bob is found
    // here only if the tool wrote after the client was gone.
    EXPECT_EQ(AutoLoginUserIn(registry), "bob");
  }
}

// A client that comes back however often it is ended: the switch stops with nothing written.
TEST(LinuxClient, AClientThatCannotBeEndedLeavesEveryFileAlone) {
  SteamHome home;
  const std::string folder = home.Home() + "/.local/share/Steam";
  const std::string registry = home.Home() + "/.steam/registry.vdf";
  home.InstallClient(folder, registry);
  WriteTextFile(registry, linux_test::kRegistry);
  home.PutOnPath("keeper", "keeper");
  const steam::LinuxInstall install = *steam::FindLinuxInstall(home.Environment(), std::nullopt);

  // The keeper gets the program to keep alive and the path of a stop file. EndEveryFake writes
  // that same file before it kills anything; without it the fixture would be killing a client that
  // keeps coming back.
  ASSERT_TRUE(steam::StartDetached(
      {home / "bin/keeper", folder + "/ubuntu12_32/steam", folder + "/fake/stop"}, folder));
  ASSERT_TRUE(SteamHome::AwaitStarts(folder, 1));
  EXPECT_EQ(SwitchTo(install, home, "bob"), steam::LaunchOutcome::kClientStillRunning);
  EXPECT_EQ(AutoLoginUserIn(registry), "alice");
  EXPECT_EQ(ReadTextFile(folder + "/config/loginusers.vdf"), linux_test::kLoginUsers);
  // Not even the backup exists, so the switch gave up before it began on the files.
  EXPECT_FALSE(std::filesystem::exists(folder + "/config/loginusers.vdf.bak"));
}

// Each NUL ends a part, so empty arguments survive: the bytes a, NUL, NUL, b, NUL give "a", "" and
// "b". Bytes after the last NUL are dropped.
std::vector<std::string> SplitAtNul(const std::string& bytes) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (std::size_t end = bytes.find('\0'); end != std::string::npos;
       end = bytes.find('\0', start)) {
    parts.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

// The client is started in a session of its own with nothing on its streams, and its
// arguments reach it exactly; no zombie is left behind.
TEST(LinuxClient, StartsTheClientDetachedWithItsArguments) {
  SteamHome home;
  const std::string folder = home.Home() + "/.local/share/Steam";
  const std::string registry = home.Home() + "/.steam/registry.vdf";
  home.InstallClient(folder, registry);
  const steam::LinuxInstall install = *steam::FindLinuxInstall(home.Environment(), std::nullopt);

  // Each of these would change if the command went through a shell or were joined and split again:
  // the empty string would vanish, $HOME and the backticks would be expanded, and the spaces and
  // the newline would split words.
  const std::vector<std::string> arguments = {
      "-applaunch",  "440", "two words",   "a \"quoted\" one", "it's",
      "back\\slash", "",    "$HOME `x` *", "tab\tand\nline"};
  EXPECT_EQ(SwitchTo(install, home, "bob", arguments), steam::LaunchOutcome::kStarted);
  ASSERT_TRUE(SteamHome::AwaitStarts(folder, 1));
  // No client ran before, so there is no shutdown or exit, and no registry.vdf was written by the
  // test: the name bob comes from the file the switch made.
  EXPECT_EQ(SteamHome::Calls(folder), "start bob\n");
  EXPECT_EQ(SplitAtNul(ReadTextFile(folder + "/fake/args")), arguments);

  const std::string pid = ReadTextFile(folder + "/fake/pid");
  // A session's id is the pid of the process that created it, so equal values mean the client
  // leads its own session and is not tied to the test's terminal.
  EXPECT_EQ(ReadTextFile(folder + "/fake/session"), pid);
  EXPECT_EQ(ReadTextFile(folder + "/fake/stdin"), "/dev/null\n");
  int status = 0;
  // With WNOHANG, 0 would mean a child still running and a pid a zombie just reaped. Only -1 with
  // ECHILD says that this process has no children at all, which also requires other tests to reap
  // theirs.
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

// A program called steam that does not run from the client's folder is not the client: it is
// neither asked, nor signalled, nor waited for.
TEST(LinuxClient, LeavesAnUnrelatedSteamAlone) {
  SteamHome home;
  const std::string folder = home.Home() + "/.local/share/Steam";
  const std::string registry = home.Home() + "/.steam/registry.vdf";
  const std::string other = home / "other/Steam";
  home.InstallClient(folder, registry);
  // Installing it through the fixture also registers the folder, so this client is ended with the
  // rest when the home goes away.
  home.InstallClient(other, home / "other/registry.vdf");
  WriteTextFile(home / "other/registry.vdf", linux_test::kRegistry);
  const steam::LinuxInstall install = *steam::FindLinuxInstall(home.Environment(), std::nullopt);

  ASSERT_TRUE(home.StartClientIn(other, "ignore"));
  EXPECT_TRUE(steam::ClientProcesses(install.canonicalFolder).empty());
  EXPECT_EQ(SwitchTo(install, home, "bob"), steam::LaunchOutcome::kStarted);
  ASSERT_TRUE(SteamHome::AwaitStarts(folder, 1));
  // A single line: no "shutdown" and no "exit", so it was neither asked nor ended by SIGTERM. The
  // next check rules out SIGKILL, which would leave no line.
  EXPECT_EQ(SteamHome::Calls(other), "start alice\n");
  EXPECT_FALSE(steam::ClientProcesses(std::filesystem::canonical(other).string()).empty());
}

// A client of another user in the very same folder is not this user's client: it is neither
// asked, nor signalled, nor waited for. Only root can start a program as another user.
TEST(LinuxClient, LeavesAnotherUsersClientAlone) {
  if (getuid() != 0) GTEST_SKIP() << "needs root to run a program as another user";
  SteamHome home;
  const std::string folder = home.Home() + "/.local/share/Steam";
  const std::string registry = home.Home() + "/.steam/registry.vdf";
  home.InstallClient(folder, registry);
  WriteTextFile(registry, linux_test::kRegistry);
  // Cutting at the last slash gives the folder that holds the home. The other user must be able to
  // pass through it to reach steam.sh.
  ASSERT_EQ(chmod(home.Home().substr(0, home.Home().rfind('/')).c_str(), 0755), 0);
  // The fake client writes its log and state here, and now does so as a user who does not own the
  // folder.
  ASSERT_EQ(chmod((folder + "/fake").c_str(), 0777), 0);
  const steam::LinuxInstall install = *steam::FindLinuxInstall(home.Environment(), std::nullopt);

  const std::string launcher = folder + "/steam.sh";
  const pid_t other = fork();
  ASSERT_GE(other, 0);
  if (other == 0) {
    const int devNull = open("/dev/null", O_RDWR);
    for (int stream = 0; stream < 3; ++stream) dup2(devNull, stream);
    // The group is dropped before the user, because setgid is refused once root is given up. _exit
    // is used so that the child does not run the test program's exit handlers or flush its copied
    // buffers.
    if (setsid() < 0 || setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
    execl(launcher.c_str(), launcher.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  bool seen = false;
  // AwaitStarts cannot serve here: it also wants ClientProcesses to list the client, and another
  // user's client must not be listed. This loop goes by the log alone, for up to 200 times 25 ms,
  // or five seconds.
  for (int i = 0; i < 200 && !seen; ++i) {
    seen = SteamHome::Starts(folder) == 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(seen) << "the other user's client did not start";
  EXPECT_FALSE(steam::IsClientProcess(other, install.canonicalFolder));
  EXPECT_TRUE(steam::ClientProcesses(install.canonicalFolder).empty());

  EXPECT_EQ(SwitchTo(install, home, "bob"), steam::LaunchOutcome::kStarted);
  // Both clients share one folder and so one log, which makes the switch's own start the second.
  ASSERT_TRUE(SteamHome::AwaitStarts(folder, 2));
  EXPECT_EQ(SteamHome::Calls(folder), "start alice\nstart bob\n");
  EXPECT_EQ(kill(other, 0), 0) << "the other user's client still runs";
  // The fixture's clean-up goes by ClientProcesses, which leaves this process out, so it is killed
  // by hand. It is also a direct child and has to be reaped, or it would stay a zombie for later
  // tests in this process.
  kill(other, SIGKILL);
  int status = 0;
  waitpid(other, &status, 0);
}

// Without a launcher nothing can start the client again: the switch stops before it touches
// anything, and the start is reported failed.
TEST(LinuxClient, WithoutALauncherNothingIsWritten) {
  SteamHome home;
  const std::string folder = home.Home() + "/.local/share/Steam";
  const std::string registry = home.Home() + "/.steam/registry.vdf";
  home.InstallClient(folder, registry);
  std::filesystem::remove(folder + "/steam.sh");
  const steam::LinuxInstall install = *steam::FindLinuxInstall(home.Environment(), std::nullopt);

  steam::LinuxEnvironment environment = home.Environment();
  environment.path = home / "bin";
  const std::string registryBefore = ReadTextFile(registry);
  steam::SwitchRequest request;
  request.accountName = "bob";
  steam::LinuxClient client(install, environment, request, kQuick);
  EXPECT_EQ(steam::LaunchAsAccount(client, [] { return std::string("bob"); }),
            steam::LaunchOutcome::kStartFailed);
  EXPECT_NE(client.FailureReason().find("no steam.sh"), std::string::npos)
      << client.FailureReason();
  EXPECT_EQ(ReadTextFile(registry), registryBefore);
}

}  // namespace
