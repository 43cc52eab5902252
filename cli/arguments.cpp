#include "cli/arguments.h"

#include <string_view>

namespace cli {
namespace {

struct CommandName {
  std::string_view name;
  Command command;
  bool takesOperand;
};

constexpr CommandName kCommands[] = {
    {"list", Command::kList, false},
    {"switch", Command::kSwitch, true},
    {"new", Command::kNew, true},
    {"shortcut", Command::kShortcut, true},
};

constexpr int kDefaultWaitSeconds = 60;

bool IsSeconds(const std::string& text) {
  if (text.empty() || text.size() > 5) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

ParsedArguments Fail(std::string error) { return {std::nullopt, std::move(error)}; }

ParsedArguments Only(Command command) {
  Invocation invocation;
  invocation.command = command;
  return {std::move(invocation), {}};
}

bool AllowsOption(Command command, std::string_view option) {
  switch (command) {
    case Command::kList:
      return option == "--all" || option == "--json";
    case Command::kSwitch:
    case Command::kNew:
      return option == "--force" || option == "--offline" || option == "--online" ||
             option == "--dry-run" || option == "--quiet" || option == "--wait";
    case Command::kShortcut:
      return option == "--dir";
    case Command::kHelp:
    case Command::kVersion:
      return false;
  }
  return false;
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments) {
  std::size_t end = 0;  // where "--" stands, or the end
  while (end < arguments.size() && arguments[end] != "--") ++end;
  for (std::size_t i = 0; i < end; ++i) {
    if (arguments[i] == "--help" || arguments[i] == "-h") return Only(Command::kHelp);
  }
  for (std::size_t i = 0; i < end; ++i) {
    if (arguments[i] == "--version") return Only(Command::kVersion);
  }

  Invocation invocation;
  std::vector<std::string> words;
  std::vector<std::string> options;
  for (std::size_t i = 0; i < end; ++i) {
    const std::string& argument = arguments[i];
    if (argument.size() > 1 && argument[0] == '-') {
      if (argument == "--dir") {
        if (i + 1 >= end) return Fail("--dir needs a folder");
        invocation.dir = arguments[++i];
        options.push_back("--dir");
      } else if (argument.rfind("--dir=", 0) == 0) {
        invocation.dir = argument.substr(6);
        options.push_back("--dir");
      } else if (argument == "--wait" || argument.rfind("--wait=", 0) == 0) {
        // The number is optional: the next argument is taken as it only when it is one.
        std::string seconds = argument.size() > 7 ? argument.substr(7) : std::string();
        if (seconds.empty() && i + 1 < end && IsSeconds(arguments[i + 1])) seconds = arguments[++i];
        if (argument.size() > 6 && !IsSeconds(seconds)) {
          return Fail("--wait takes a number of seconds, not \"" + seconds + "\"");
        }
        invocation.waitSeconds = seconds.empty() ? kDefaultWaitSeconds : std::stoi(seconds);
        options.push_back("--wait");
      } else {
        options.push_back(argument);
      }
    } else {
      words.push_back(argument);
    }
  }
  if (words.empty()) return Fail("no command given");

  const CommandName* command = nullptr;
  for (const CommandName& candidate : kCommands) {
    if (words.front() == candidate.name) command = &candidate;
  }
  if (!command) return Fail("unknown command \"" + words.front() + "\"");
  invocation.command = command->command;

  if (command->takesOperand) {
    if (words.size() < 2) return Fail(std::string(command->name) + " needs an account");
    invocation.operand = words[1];
    if (invocation.operand.empty())
      return Fail(std::string(command->name) + " needs a non-empty name");
  }
  const std::size_t expectedWords = command->takesOperand ? 2 : 1;
  if (words.size() > expectedWords)
    return Fail("unexpected argument \"" + words[expectedWords] + "\"");

  for (const std::string& option : options) {
    if (!AllowsOption(invocation.command, option)) {
      return Fail("option " + option + " does not go with " + std::string(command->name));
    }
    if (option == "--all") invocation.all = true;
    if (option == "--json") invocation.json = true;
    if (option == "--force") invocation.force = true;
    if (option == "--offline") invocation.offline = true;
    if (option == "--online") invocation.online = true;
    if (option == "--dry-run") invocation.dryRun = true;
    if (option == "--quiet") invocation.quiet = true;
  }
  if (invocation.dir && invocation.dir->empty()) return Fail("--dir needs a folder");
  if (invocation.offline && invocation.online)
    return Fail("--offline and --online exclude each other");

  if (end < arguments.size()) {
    if (invocation.command != Command::kSwitch && invocation.command != Command::kNew) {
      return Fail(std::string(command->name) + " starts no client, so it takes nothing after --");
    }
    invocation.clientArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(end) + 1,
                                      arguments.end());
  }
  return {std::move(invocation), {}};
}

std::string HelpText(const std::string& programName) {
  const std::string& p = programName;
  return "Lists the Steam accounts the client remembers and switches the client to one.\n"
         "\n"
         "Usage:\n"
         "  " +
         p +
         " list [--all] [--json]\n"
         "      The accounts the client keeps the credentials of (--all: every account), in\n"
         "      the file's order; * marks the most recent one. --json prints a JSON array.\n"
         "  " +
         p +
         " switch ACCOUNT [--force] [-- ARG...]\n"
         "      Ends the client, sets it to log ACCOUNT in (an account name or a SteamID64)\n"
         "      and starts it with ARG... The client is asked to exit first and ended\n"
         "      after 12 seconds; --force ends it at once.\n"
         "  " +
         p +
         " new NAME [--force] [-- ARG...]\n"
         "      The same for an account the client does not remember yet: log in once by\n"
         "      hand, and NAME joins the list.\n"
         "  " +
         p +
         " shortcut ACCOUNT [--dir DIR]\n"
         "      Makes a shortcut in DIR (default: the desktop) that switches to ACCOUNT.\n"
         "  " +
         p +
         " --help | --version\n"
         "\n"
         "Exit codes: 0 done, 2 usage, 3 no such account (or ambiguous), 4 the client is\n"
         "still running, 5 a write failed, 6 the client could not be started, 7 the client's\n"
         "folder or account file could not be read.\n";
}

}  // namespace cli
