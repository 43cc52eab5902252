#include "cli/arguments.h"

#include <string_view>

#include "cli/messages.h"

namespace cli {
namespace {

ParsedArguments Fail(std::string error, std::optional<Command> about = std::nullopt) {
  return {std::nullopt, std::move(error), about};
}

std::vector<std::string_view> CommandNames() {
  std::vector<std::string_view> names;
  for (const CommandEntry& entry : Commands()) {
    if (!entry.hidden) names.push_back(entry.name);
  }
  return names;
}

std::vector<std::string_view> OptionNames(bool onLinux) {
  std::vector<std::string_view> names;
  for (const OptionEntry& entry : Options()) {
    if (!entry.hidden && (onLinux || !entry.linuxOnly)) names.push_back(entry.name);
  }
  return names;
}

std::string UnknownCommand(std::string_view word) {
  const std::vector<std::string_view> names = CommandNames();
  const std::string_view close = ClosestName(word, names);
  if (close.empty()) return Say(kUnknownCommandText, {word});
  return Say(kUnknownCommandSuggestionText, {word, close});
}

std::string UnknownOption(std::string_view word, bool onLinux) {
  const std::vector<std::string_view> names = OptionNames(onLinux);
  const std::string_view close = ClosestName(word, names);
  if (close.empty()) return Say(kUnknownOptionText, {word});
  return Say(kUnknownOptionSuggestionText, {word, close});
}

bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

// --wait's number, when it is one this program waits for.
std::optional<int> Seconds(std::string_view text) {
  if (!AllDigits(text) || text.size() > 6) return std::nullopt;
  const int seconds = std::stoi(std::string(text));
  if (seconds > kMostWaitSeconds) return std::nullopt;
  return seconds;
}

struct GivenOption {
  const OptionEntry* entry;
  std::string value;
};

// The first command word before "--", if any; for --help to know whose help is asked for.
const CommandEntry* FirstCommand(const std::vector<std::string>& arguments, std::size_t end,
                                 bool onLinux) {
  for (std::size_t i = 0; i < end; ++i) {
    const std::string& argument = arguments[i];
    if (argument.size() > 1 && argument[0] == '-') {
      const OptionEntry* option = FindOption(argument.substr(0, argument.find('=')), onLinux);
      if (option && option->value == OptionValue::kRequired &&
          argument.find('=') == std::string::npos)
        ++i;
      continue;
    }
    return FindCommand(argument);
  }
  return nullptr;
}

ParsedArguments Only(Command command, std::string operand = {}) {
  Invocation invocation;
  invocation.command = command;
  invocation.operand = std::move(operand);
  return {std::move(invocation), {}, std::nullopt};
}

}  // namespace

ParsedArguments ParseArguments(const std::vector<std::string>& arguments, bool onLinux) {
  std::size_t end = 0;  // where "--" stands, or the end
  while (end < arguments.size() && arguments[end] != "--") ++end;
  for (std::size_t i = 0; i < end; ++i) {
    if (arguments[i] == "--help" || arguments[i] == "-h") {
      const CommandEntry* command = FirstCommand(arguments, end, onLinux);
      if (command && command->command == Command::kHelp) return Only(Command::kHelp);
      return Only(Command::kHelp, command ? std::string(command->name) : std::string());
    }
  }
  for (std::size_t i = 0; i < end; ++i) {
    if (arguments[i] == "--version" || arguments[i] == "-V") return Only(Command::kVersion);
  }

  Invocation invocation;
  std::vector<std::string> words;
  std::vector<GivenOption> options;
  for (std::size_t i = 0; i < end; ++i) {
    const std::string& argument = arguments[i];
    if (argument.size() < 2 || argument[0] != '-') {
      words.push_back(argument);
      continue;
    }
    const std::size_t equals = argument.find('=');
    const std::string name = argument.substr(0, equals);
    const OptionEntry* option = FindOption(name, onLinux);
    if (!option || (equals != std::string::npos && option->value == OptionValue::kNone)) {
      const CommandEntry* command = FirstCommand(arguments, end, onLinux);
      return Fail(UnknownOption(argument, onLinux),
                  command ? std::optional<Command>(command->command) : std::nullopt);
    }
    GivenOption given{option, {}};
    if (equals != std::string::npos) {
      given.value = argument.substr(equals + 1);
    } else if (option->value == OptionValue::kRequired) {
      if (i + 1 >= end) return Fail(Say(kOptionNeedsValueText, {option->name, option->valueName}));
      given.value = arguments[++i];
    } else if (option->value == OptionValue::kOptionalNumber && i + 1 < end &&
               AllDigits(arguments[i + 1])) {
      given.value = arguments[++i];
    }
    if (option->value == OptionValue::kRequired && given.value.empty())
      return Fail(Say(kOptionNeedsValueText, {option->name, option->valueName}));
    options.push_back(std::move(given));
  }

  if (words.empty()) {
    if (options.size() == 1 && options.front().entry->name == "--man")
      return Only(Command::kManPage);
    return Fail(Say(kNoCommandText));
  }
  const CommandEntry* command = FindCommand(words.front());
  if (!command) return Fail(UnknownCommand(words.front()));
  invocation.command = command->command;
  const std::string_view commandName = command->name;

  for (const GivenOption& given : options) {
    const OptionEntry& option = *given.entry;
    if (option.hidden || !OptionGoesWith(option, invocation.command))
      return Fail(Say(kOptionNotForCommandText, {option.name, commandName}), command->command);
    if (option.name == "--all") invocation.all = true;
    if (option.name == "--json") invocation.json = true;
    if (option.name == "--force") invocation.force = true;
    if (option.name == "--offline") invocation.offline = true;
    if (option.name == "--online") invocation.online = true;
    if (option.name == "--dry-run") invocation.dryRun = true;
    if (option.name == "--quiet") invocation.quiet = true;
    if (option.name == "--menu") invocation.menu = true;
    if (option.name == "--dir") invocation.dir = given.value;
    if (option.name == "--steam-dir") invocation.steamDir = given.value;
    if (option.name == "--wait") {
      invocation.waitSeconds =
          given.value.empty() ? std::optional<int>(kDefaultWaitSeconds) : Seconds(given.value);
      if (!invocation.waitSeconds)
        return Fail(Say(kWaitSecondsText, {given.value, std::to_string(kMostWaitSeconds)}),
                    command->command);
    }
  }
  if (invocation.offline && invocation.online)
    return Fail(Say(kOfflineOnlineText), command->command);

  // The operand: none for shortcut --menu, at most one otherwise.
  const bool wantsOperand = command->operand != Operand::kNone && !invocation.menu;
  if (wantsOperand && words.size() < 2 && !command->operandOptional) {
    return Fail(Say(command->operand == Operand::kShell     ? kNeedsShellText
                    : command->operand == Operand::kNewName ? kNeedsNameText
                                                            : kNeedsAccountText,
                    {commandName}),
                command->command);
  }
  const std::size_t expectedWords = wantsOperand ? 2 : 1;
  if (words.size() > expectedWords)
    return Fail(Say(kUnexpectedArgumentText, {words[expectedWords]}), command->command);
  if (wantsOperand && words.size() == 2) invocation.operand = words[1];

  switch (command->operand) {
    case Operand::kAccount:
      if (wantsOperand && invocation.operand.empty())
        return Fail(Say(kNeedsAccountText, {commandName}), command->command);
      break;
    case Operand::kCommand:
      if (!invocation.operand.empty()) {
        const CommandEntry* topic = FindCommand(invocation.operand);
        if (!topic || topic->hidden) return Fail(UnknownCommand(invocation.operand));
      }
      break;
    case Operand::kShell:
      if (invocation.operand != "bash" && invocation.operand != "zsh" &&
          invocation.operand != "fish") {
        return Fail(Say(kUnknownShellText, {invocation.operand}), command->command);
      }
      break;
    case Operand::kNewName:  // what a client can hold is the command's to judge
    case Operand::kNone:
      break;
  }

  if (end < arguments.size()) {
    if (!command->takesClientArguments)
      return Fail(Say(kNoClientArgumentsText, {commandName}), command->command);
    invocation.clientArguments.assign(arguments.begin() + static_cast<std::ptrdiff_t>(end) + 1,
                                      arguments.end());
  }
  return {std::move(invocation), {}, std::nullopt};
}

}  // namespace cli
