// Runs the native tallowfen as a user's shell would: in a throwaway home, with its own
// environment, its output collected from files.
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/steam/linux_steam_home.h"

extern char** environ;

namespace linux_test {

struct ProgramRun {
  std::optional<int> exitCode;  // nothing when it did not exit normally
  std::string out;
  std::string err;
};

inline std::string ProgramPath() { return TALLOWFEN_PROGRAM; }

// The locale the program runs in (LANG, with LC_ALL and LC_MESSAGES unset): English unless a
// test asks for another.
inline std::string& ProgramLocale() {
  static std::string locale = "C.UTF-8";
  return locale;
}

// Runs argv (argv[0] a path) with the test process's environment, which the SteamHome set,
// TZ fixed to UTC+8, so that dates read the same everywhere, and ProgramLocale(). Standard
// output goes to outTo when one is given.
inline ProgramRun RunProgram(const SteamHome& home, const std::vector<std::string>& argv,
                             const std::string& outTo = {}) {
  ProgramRun run;
  const std::string outPath = outTo.empty() ? home / "out.txt" : outTo;
  const std::string errPath = home / "err.txt";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(),
                                   O_WRONLY | (outTo.empty() ? O_CREAT | O_TRUNC : 0), 0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  setenv("TZ", "CST-8", 1);
  unsetenv("LC_ALL");
  unsetenv("LC_MESSAGES");
  setenv("LANG", ProgramLocale().c_str(), 1);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
  }
  if (WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
  if (outTo.empty()) run.out = test_support::ReadTextFile(outPath);
  run.err = test_support::ReadTextFile(errPath);
  return run;
}

// A home with the fake client installed in the first place the search looks, and its
// registry.vdf naming alice.
struct Installed {
  SteamHome home;
  std::string folder = home.Home() + "/.local/share/Steam";
  std::string registry = home.Home() + "/.steam/registry.vdf";
  std::string accounts = folder + "/config/loginusers.vdf";
  Installed() {
    home.InstallClient(folder, registry);
    test_support::WriteTextFile(registry, kRegistry);
  }
};

inline ProgramRun RunTallowfen(const SteamHome& home, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), ProgramPath());
  return RunProgram(home, arguments);
}

}  // namespace linux_test
