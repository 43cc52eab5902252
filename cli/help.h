// The help, the man page and the shell completions, all written from the command table
// (cli/command_table.h) with the facts of the system they are asked on.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/command_table.h"

namespace cli {

// The program's help, or one command's: usage, what it does, its options and exit codes.
[[nodiscard]] std::string HelpText(const SystemFacts& facts,
                                   std::optional<Command> command = std::nullopt);

// One command's usage line without the program's name: "switch ACCOUNT [OPTION...] [-- ARG...]".
[[nodiscard]] std::string UsageLine(const CommandEntry& command, const SystemFacts& facts);

// tallowfen(1) in man(7) markup.
[[nodiscard]] std::string ManPage(const SystemFacts& facts, std::string_view version);

// The completion script for "bash", "zsh" or "fish"; empty for any other shell.
[[nodiscard]] std::string CompletionScript(std::string_view shell, const SystemFacts& facts);

}  // namespace cli
