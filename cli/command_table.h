// The command line as one table: its commands, their options and operands, and the exit codes.
// The parser, the help, the man page and the shell completions all read it, so none of them can
// tell a different story from the program.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/language.h"

namespace cli {

enum class Command {
  kHelp,
  kVersion,
  kList,
  kSwitch,
  kNew,
  kShortcut,
  kCompletion,
  kManPage,
  kCompleteAccounts
};

// What stands after a command's name.
enum class Operand { kNone, kAccount, kNewName, kCommand, kShell };

enum class OptionValue { kNone, kRequired, kOptionalNumber };

// Commands as bits, for the options that go with them.
[[nodiscard]] constexpr unsigned Bit(Command command) {
  return 1u << static_cast<unsigned>(command);
}

struct CommandEntry {
  std::string_view name;
  Command command;
  Operand operand;
  bool operandOptional;       // help [COMMAND]; shortcut --menu has none
  bool takesClientArguments;  // "-- ARG..." goes to the client
  bool hidden;                // for the completions and the build, not for people
  Message summary;            // one line
  Message description;        // a paragraph
};

struct OptionEntry {
  std::string_view name;       // "--force"
  std::string_view shortName;  // "-h", or empty
  OptionValue value;
  std::string_view valueName;  // "DIR", "SECONDS"
  unsigned commands;           // Bit()s of the commands it goes with; 0: any (a global option)
  bool linuxOnly;              // only the Linux program has it
  bool hidden;
  Message help;
};

struct ExitEntry {
  int code;
  unsigned commands;  // Bit()s of the commands that can end with it; 0: any
  Message meaning;
};

// What a system's help says that another system's does not: the program's name, how the client
// is ended, where shortcuts go and how the client's folder is found. Each text already in the
// user's language.
struct SystemFacts {
  std::string programName;
  bool onLinux = false;  // --steam-dir, shortcut --menu, desktop entries
  std::string clientEnding;
  std::string shortcutPlace;
  std::string clientFolder;
};

[[nodiscard]] std::span<const CommandEntry> Commands();
[[nodiscard]] std::span<const OptionEntry> Options();
[[nodiscard]] std::span<const ExitEntry> ExitCodes();

[[nodiscard]] const CommandEntry* FindCommand(std::string_view name);
[[nodiscard]] const CommandEntry& EntryOf(Command command);
// The option of that name or short name on this system; null when there is none.
[[nodiscard]] const OptionEntry* FindOption(std::string_view name, bool onLinux);

[[nodiscard]] bool OptionGoesWith(const OptionEntry& option, Command command);
[[nodiscard]] bool ExitGoesWith(const ExitEntry& exit, Command command);

// The closest of the candidates to a mistyped word, when one is close enough to be meant.
[[nodiscard]] std::string_view ClosestName(std::string_view typed,
                                           std::span<const std::string_view> candidates);

// The facts of each system, as their programs tell them.
[[nodiscard]] SystemFacts LinuxFacts(int shutdownSeconds, int termSeconds);
[[nodiscard]] SystemFacts WindowsFacts(int shutdownSeconds);

}  // namespace cli
