// The command line of tallowfen-cli and of the Linux program, read into what it asks for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "steam/login_file_edits.h"

namespace cli {

enum class Command { kHelp, kVersion, kList, kSwitch, kNew, kShortcut };

struct Invocation {
  Command command = Command::kHelp;
  std::string operand;  // ACCOUNT for switch and shortcut, NAME for new
  bool all = false;     // list --all
  bool json = false;    // list --json
  bool force = false;   // switch, new --force
  steam::OfflineMode offline = steam::OfflineMode::kAsItIs;  // switch, new: --offline, --online
  std::optional<std::string> dir;                            // shortcut --dir
  std::vector<std::string> clientArguments;                  // after "--", exactly as given
};

struct ParsedArguments {
  std::optional<Invocation> invocation;
  std::string error;  // English, when there is no invocation
};

// The arguments after the program's own name, UTF-8. Options may stand anywhere before "--";
// "--help" and "--version" win over everything else before it.
[[nodiscard]] ParsedArguments ParseArguments(const std::vector<std::string>& arguments);

// The text of --help, UTF-8. programName is how the user starts the program.
[[nodiscard]] std::string HelpText(const std::string& programName);

}  // namespace cli
