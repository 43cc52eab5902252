// tallowfen: the account switcher's commands for the Linux Steam client.
#include <signal.h>

#include <cstdlib>

#include <optional>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/exit_codes.h"
#include "cli/language.h"
#include "cli/messages.h"
#include "cli/platform_posix.h"

namespace {

struct SteamDirOption {
  std::optional<std::string> steamDir;
  std::vector<std::string> rest;
  bool missingFolder = false;
};

// --steam-dir DIR (or --steam-dir=DIR) anywhere before "--" names the client's folder; the
// other arguments go to the commands as they stand.
SteamDirOption TakeSteamDir(const std::vector<std::string>& arguments) {
  SteamDirOption taken;
  bool forwarded = false;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (!forwarded && argument == "--") forwarded = true;
    if (!forwarded && argument == "--steam-dir") {
      if (i + 1 >= arguments.size() || arguments[i + 1] == "--" || arguments[i + 1].empty()) {
        taken.missingFolder = true;
        return taken;
      }
      taken.steamDir = arguments[++i];
    } else if (!forwarded && argument.rfind("--steam-dir=", 0) == 0) {
      taken.steamDir = argument.substr(12);
      if (taken.steamDir->empty()) taken.missingFolder = true;
    } else {
      taken.rest.push_back(argument);
    }
  }
  return taken;
}

const char* Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
  // A closed pipe on the output ends the writing, not the program with its exit code unsaid.
  signal(SIGPIPE, SIG_IGN);
  cli::SetLanguage(
      cli::LanguageOfEnvironment(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")));
  const SteamDirOption option = TakeSteamDir(std::vector<std::string>(argv + 1, argv + argc));
  cli::LinuxPlatform platform(cli::EnvironmentNow(), option.steamDir);
  if (option.missingFolder) {
    platform.WriteErr("tallowfen: " + cli::Say(cli::kOptionNeedsValueText, {"--steam-dir", "DIR"}) +
                      "\n" + cli::Say(cli::kSeeHelpText, {"tallowfen --help"}) + "\n");
    return cli::kExitUsage;
  }
  return cli::RunCommandLine(option.rest, platform, "tallowfen");
}
