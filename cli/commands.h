// The commands of tallowfen-cli and of the Linux program, over the system they are given: one
// run of the program from its arguments to its exit code.
#pragma once

#include <string>
#include <vector>

#include "cli/cli_platform.h"

namespace cli {

// arguments: those after the program's own name, UTF-8. Gives the exit code (exit_codes.h).
[[nodiscard]] int RunCommandLine(const std::vector<std::string>& arguments, Platform& platform,
                                 const std::string& programName);

}  // namespace cli
