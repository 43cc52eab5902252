// The Steam client's operations for a switch from the command line on Windows: the client is
// asked to exit before it is ended, and its arguments reach it exactly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/cli_platform.h"

namespace cli {

// How long a client asked to exit is given before it is ended.
inline constexpr int kShutdownWaitSeconds = 12;

[[nodiscard]] std::unique_ptr<CommandLineClient> MakeWindowsClient(
    const std::vector<std::string>& clientArguments, bool force);

// The client's command line: SteamExe in quotes, then each argument quoted by the rules
// CommandLineToArgvW reads it back with, each after one blank.
[[nodiscard]] std::wstring ClientCommandLine(const std::wstring& steamExe,
                                             const std::vector<std::string>& clientArguments);

}  // namespace cli
