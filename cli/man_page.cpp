// tallowfen(1), written from the same table as the help.
#include <string>

#include "cli/help.h"
#include "cli/messages.h"

namespace cli {
namespace {

// Text as roff reads it literally: backslashes and hyphens escaped, and a line that would
// start with a control character guarded.
std::string Roff(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c == '\n') {
      out += "\n";
    } else {
      if ((c == '.' || c == '\'') && (out.empty() || out.back() == '\n')) out += "\\&";
      out += c;
    }
  }
  return out;
}

std::string Bold(std::string_view text) { return "\\fB" + Roff(text) + "\\fR"; }

std::string OptionTag(const OptionEntry& option) {
  std::string tag;
  if (!option.shortName.empty()) tag = Bold(option.shortName) + ", ";
  tag += Bold(option.name);
  if (option.value == OptionValue::kRequired) tag += " \\fI" + Roff(option.valueName) + "\\fR";
  if (option.value == OptionValue::kOptionalNumber)
    tag += " [\\fI" + Roff(option.valueName) + "\\fR]";
  return tag;
}

}  // namespace

std::string ManPage(const SystemFacts& facts, std::string_view version) {
  const std::string name = Roff(facts.programName);
  std::string out = ".TH TALLOWFEN 1 \"\" \"Tallowfen " + Roff(version) + "\" \"User Commands\"\n";
  out += ".SH NAME\n" + name + " \\- switch the Steam client between the accounts it remembers\n";
  out += ".SH SYNOPSIS\n";
  for (const CommandEntry& command : Commands()) {
    if (command.hidden) continue;
    out += ".br\n" + Bold(facts.programName) + " " + Roff(UsageLine(command, facts)) + "\n";
  }
  out +=
      ".br\n" + Bold(facts.programName) + " " + Bold("--help") + " | " + Bold("--version") + "\n";
  out += ".SH DESCRIPTION\n" + Roff(Say(kProgramSummary)) + "\n";
  out += ".PP\n" + Roff(facts.clientFolder) + "\n";
  out += ".SH COMMANDS\n";
  for (const CommandEntry& command : Commands()) {
    if (command.hidden) continue;
    out += ".TP\n" + Bold(command.name) + "\n" + Roff(Say(command.description)) + "\n";
    if (command.command == Command::kSwitch) out += Roff(facts.clientEnding) + "\n";
    if (command.command == Command::kShortcut) out += Roff(facts.shortcutPlace) + "\n";
  }
  out += ".SH OPTIONS\n";
  for (const OptionEntry& option : Options()) {
    if (option.hidden || (option.linuxOnly && !facts.onLinux)) continue;
    std::string with;
    for (const CommandEntry& command : Commands()) {
      if (!command.hidden && option.commands != 0 && OptionGoesWith(option, command.command))
        with += (with.empty() ? "" : ", ") + std::string(command.name);
    }
    out += ".TP\n" + OptionTag(option) + "\n" + Roff(Say(option.help));
    if (!with.empty()) out += " (" + Roff(with) + ")";
    out += "\n";
  }
  out += ".SH EXIT STATUS\n";
  for (const ExitEntry& exit : ExitCodes()) {
    out += ".TP\n.B " + std::to_string(exit.code) + "\n" + Roff(Say(exit.meaning)) + "\n";
  }
  out += ".SH ENVIRONMENT\n.TP\n.B LC_ALL, LC_MESSAGES, LANG\n" +
         Roff(Say(facts.onLinux ? kLanguageText : kWindowsLanguageText)) + "\n";
  if (facts.onLinux) {
    out += ".TP\n.B HOME, XDG_DATA_HOME\n" +
           Roff("Where the client's folder is looked for, and where shortcuts go.") + "\n";
  }
  out += ".SH SEE ALSO\n" + Roff(facts.programName + " completion bash|zsh|fish") +
         " prints the shell completions.\n";
  return out;
}

}  // namespace cli
