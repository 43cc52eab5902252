// The command line of tallowfen-cli and of the Linux program, read into what it asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/command_table.h"

namespace cli {

struct Invocation {
  Command command = Command::kHelp;
  std::string operand;                       // ACCOUNT, NAME, COMMAND (help) or SHELL
  bool all = false;                          // list --all
  bool json = false;                         // list --json
  bool force = false;                        // switch, new --force
  std::optional<int> waitSeconds;            // switch, new --wait [SECONDS]
  bool offline = false;                      // switch, new, shortcut --offline
  bool online = false;                       // switch, new --online
  bool dryRun = false;                       // switch, new --dry-run
  bool quiet = false;                        // switch, new --quiet
  bool menu = false;                         // shortcut --menu (Linux)
  std::optional<std::string> dir;            // shortcut --dir
  std::optional<std::string> steamDir;       // --steam-dir (Linux)
  std::vector<std::string> clientArguments;  // after "--", exactly as given
};

inline constexpr int kDefaultWaitSeconds = 60;
inline constexpr int kMostWaitSeconds = 86'400;

struct ParsedArguments {
  std::optional<Invocation> invocation;
  std::string error;  // in the user's language, when there is no invocation
  // The command the error is about, for the pointer to its help.
  std::optional<Command> about;
};

// The arguments after the program's own name, UTF-8; onLinux: the Linux program's options count.
// Options may stand anywhere before "--"; "--help" (then the command's own help) and
// "--version" win over everything else before it.
[[nodiscard]] ParsedArguments ParseArguments(const std::vector<std::string>& arguments,
                                             bool onLinux = false);

}  // namespace cli
