#include "cli/help.h"

#include <string>

#include "cli/messages.h"

namespace cli {
namespace {

bool Shown(const OptionEntry& option, const SystemFacts& facts) {
  return !option.hidden && (facts.onLinux || !option.linuxOnly);
}

std::string OperandText(const CommandEntry& command, const SystemFacts& facts) {
  switch (command.operand) {
    case Operand::kAccount:
      return command.command == Command::kShortcut && facts.onLinux ? "ACCOUNT|--menu" : "ACCOUNT";
    case Operand::kNewName:
      return "NAME";
    case Operand::kCommand:
      return "[COMMAND]";
    case Operand::kShell:
      return "bash|zsh|fish";
    case Operand::kNone:
      break;
  }
  return {};
}

std::string OptionLabel(const OptionEntry& option) {
  std::string label;
  if (!option.shortName.empty()) label = std::string(option.shortName) + ", ";
  label += option.name;
  if (option.value == OptionValue::kRequired) label += " " + std::string(option.valueName);
  if (option.value == OptionValue::kOptionalNumber)
    label += " [" + std::string(option.valueName) + "]";
  return label;
}

// Words filled into lines of at most 78 columns after the indent; a text without blanks
// (Chinese) is left to the terminal.
std::string Wrapped(const std::string& text, std::size_t indent, std::size_t first = 0) {
  const std::size_t width = 78;
  if (CurrentLanguage() == Language::kChinese)
    return std::string(indent - first, ' ') + text + "\n";
  std::string out(indent - first, ' ');
  std::size_t column = indent;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t stop = text.find(' ', start);
    if (stop == std::string::npos) stop = text.size();
    const std::string word = text.substr(start, stop - start);
    if (column > indent && column + 1 + word.size() > width) {
      out += "\n" + std::string(indent, ' ');
      column = indent;
    } else if (column > indent) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    start = stop + 1;
  }
  return out + "\n";
}

void AppendOptionLines(std::string& out, const SystemFacts& facts, Command command, bool global) {
  for (const OptionEntry& option : Options()) {
    if (!Shown(option, facts)) continue;
    const bool isGlobal = option.commands == 0;
    if (global ? !isGlobal : (isGlobal || !OptionGoesWith(option, command))) continue;
    std::string label = "  " + OptionLabel(option);
    label.resize(std::max<std::size_t>(label.size() + 2, 24), ' ');
    out += label + Wrapped(Say(option.help), label.size(), label.size());
  }
}

void AppendExitLines(std::string& out, std::optional<Command> command) {
  out += Say(kExitCodesWord) + ":\n";
  for (const ExitEntry& exit : ExitCodes()) {
    if (command && !ExitGoesWith(exit, *command)) continue;
    out += "  " + std::to_string(exit.code) + Wrapped(Say(exit.meaning), 5, 3);
  }
}

std::string CommandHelp(const CommandEntry& command, const SystemFacts& facts) {
  std::string out = Say(kUsageWord) + ": " + facts.programName + " " + UsageLine(command, facts) +
                    "\n\n" + Wrapped(Say(command.description), 0);
  if (command.command == Command::kSwitch || command.command == Command::kNew)
    out += Wrapped(facts.clientEnding, 0);
  if (command.command == Command::kShortcut) out += Wrapped(facts.shortcutPlace, 0);
  if (command.command == Command::kList || command.command == Command::kSwitch)
    out += Wrapped(facts.clientFolder, 0);
  out += "\n" + Say(kOptionsWord) + ":\n";
  AppendOptionLines(out, facts, command.command, false);
  AppendOptionLines(out, facts, command.command, true);
  out += "\n";
  AppendExitLines(out, command.command);
  return out;
}

}  // namespace

std::string UsageLine(const CommandEntry& command, const SystemFacts& facts) {
  std::string line(command.name);
  const std::string operand = OperandText(command, facts);
  if (!operand.empty()) line += " " + operand;
  for (const OptionEntry& option : Options()) {
    if (Shown(option, facts) && option.commands != 0 && OptionGoesWith(option, command.command)) {
      line += " [OPTION...]";
      break;
    }
  }
  if (command.takesClientArguments) line += " [-- ARG...]";
  return line;
}

std::string HelpText(const SystemFacts& facts, std::optional<Command> command) {
  if (command && *command != Command::kHelp) return CommandHelp(EntryOf(*command), facts);
  std::string out = Say(kProgramSummary) + "\n\n" + Say(kUsageWord) + ":\n";
  for (const CommandEntry& entry : Commands()) {
    if (entry.hidden) continue;
    std::string line = "  " + facts.programName + " " + UsageLine(entry, facts);
    out += line + "\n      " + Say(entry.summary) + "\n";
  }
  out += "\n" + Say(kOptionsWord) + ":\n";
  AppendOptionLines(out, facts, Command::kHelp, true);
  out += "\n" + Wrapped(Say(kMoreHelpText, {facts.programName}), 0);
  out += Wrapped(Say(facts.onLinux ? kLanguageText : kWindowsLanguageText), 0);
  out += "\n";
  AppendExitLines(out, std::nullopt);
  return out;
}

}  // namespace cli
