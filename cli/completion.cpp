// The shell completions, written from the command table: the commands, each command's options,
// and the remembered accounts, which the script asks this program for as it completes
// ("complete-accounts"), so that a completion never knows less than the program.
#include <string>
#include <vector>

#include "cli/help.h"

namespace cli {
namespace {

struct Shape {
  std::string program;
  std::string function;  // a shell function's name for the program
  std::vector<const CommandEntry*> commands;
};

Shape ShapeOf(const SystemFacts& facts) {
  Shape shape{facts.programName, "_" + facts.programName, {}};
  for (char& c : shape.function) {
    if (c == '-') c = '_';
  }
  for (const CommandEntry& command : Commands()) {
    if (!command.hidden) shape.commands.push_back(&command);
  }
  return shape;
}

bool Offered(const OptionEntry& option, const SystemFacts& facts) {
  return !option.hidden && (facts.onLinux || !option.linuxOnly);
}

// The options a command takes, global ones included, by their long names.
std::string OptionWords(Command command, const SystemFacts& facts) {
  std::string words;
  for (const OptionEntry& option : Options()) {
    if (!Offered(option, facts) || !OptionGoesWith(option, command)) continue;
    words += (words.empty() ? "" : " ") + std::string(option.name);
  }
  return words;
}

std::string GlobalOptionWords(const SystemFacts& facts) {
  std::string words;
  for (const OptionEntry& option : Options()) {
    if (Offered(option, facts) && option.commands == 0)
      words += (words.empty() ? "" : " ") + std::string(option.name);
  }
  return words;
}

std::string CommandWords(const Shape& shape) {
  std::string words;
  for (const CommandEntry* command : shape.commands)
    words += (words.empty() ? "" : " ") + std::string(command->name);
  return words;
}

// The options whose value is a folder, joined as a shell's case pattern joins them.
std::string DirectoryOptions(const SystemFacts& facts, const char* separator = "|") {
  std::string words;
  for (const OptionEntry& option : Options()) {
    if (Offered(option, facts) && option.valueName == "DIR")
      words += (words.empty() ? "" : separator) + std::string(option.name);
  }
  return words;
}

// What a command's operand is completed from, as a word list in the shell's syntax.
std::string OperandWords(const CommandEntry& command, const Shape& shape, const char* accounts) {
  switch (command.operand) {
    case Operand::kAccount:
      return accounts;
    case Operand::kCommand:
      return CommandWords(shape);
    case Operand::kShell:
      return "bash zsh fish";
    case Operand::kNewName:
    case Operand::kNone:
      break;
  }
  return {};
}

std::string Bash(const SystemFacts& facts) {
  const Shape shape = ShapeOf(facts);
  std::string out = "# bash completion for " + shape.program + "\n" + shape.function + "() {\n";
  out +=
      "  local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]} cmd= operand= i w\n"
      "  for ((i = 1; i < COMP_CWORD; i++)); do\n"
      "    w=${COMP_WORDS[i]}\n"
      "    case $w in\n"
      "      --) return 0 ;;\n"
      "      " +
      DirectoryOptions(facts) +
      ") ((i++)) ;;\n"
      "      -*) ;;\n"
      "      *) if [[ -z $cmd ]]; then cmd=$w; else operand=$w; fi ;;\n"
      "    esac\n"
      "  done\n"
      "  case $prev in\n"
      "    " +
      DirectoryOptions(facts) +
      ")\n"
      "      COMPREPLY=($(compgen -d -- \"$cur\")); return 0 ;;\n"
      "  esac\n"
      "  local options words\n"
      "  case $cmd in\n"
      "    '') options='" +
      GlobalOptionWords(facts) + "'; words='" + CommandWords(shape) + "' ;;\n";
  const std::string accounts = "$(\"" + shape.program + "\" complete-accounts 2>/dev/null)";
  for (const CommandEntry* command : shape.commands) {
    out += "    " + std::string(command->name) + ") options='" +
           OptionWords(command->command, facts) + "'; [[ -z $operand ]] && words=\"" +
           OperandWords(*command, shape, accounts.c_str()) + "\" ;;\n";
  }
  out +=
      "    *) return 0 ;;\n"
      "  esac\n"
      "  if [[ $cur == -* ]]; then\n"
      "    COMPREPLY=($(compgen -W \"$options\" -- \"$cur\"))\n"
      "  else\n"
      "    COMPREPLY=($(compgen -W \"$words\" -- \"$cur\"))\n"
      "  fi\n"
      "}\n"
      "complete -F " +
      shape.function + " " + shape.program + "\n";
  return out;
}

std::string Zsh(const SystemFacts& facts) {
  const Shape shape = ShapeOf(facts);
  std::string out = "#compdef " + shape.program + "\n# zsh completion for " + shape.program + "\n" +
                    shape.function + "() {\n";
  out +=
      "  local cmd= operand= i w\n"
      "  for ((i = 2; i < CURRENT; i++)); do\n"
      "    w=${words[i]}\n"
      "    case $w in\n"
      "      --) return 1 ;;\n"
      "      " +
      DirectoryOptions(facts) +
      ") ((i++)) ;;\n"
      "      -*) ;;\n"
      "      *) if [[ -z $cmd ]]; then cmd=$w; else operand=$w; fi ;;\n"
      "    esac\n"
      "  done\n"
      "  case ${words[CURRENT-1]} in\n"
      "    " +
      DirectoryOptions(facts) +
      ") _files -/; return ;;\n"
      "  esac\n"
      "  local -a options candidates\n"
      "  case $cmd in\n"
      "    '') options=(" +
      GlobalOptionWords(facts) + "); candidates=(" + CommandWords(shape) + ") ;;\n";
  const std::string accounts = "${(f)\"$(" + shape.program + " complete-accounts 2>/dev/null)\"}";
  for (const CommandEntry* command : shape.commands) {
    out += "    " + std::string(command->name) + ") options=(" +
           OptionWords(command->command, facts) + "); [[ -z $operand ]] && candidates=(" +
           OperandWords(*command, shape, accounts.c_str()) + ") ;;\n";
  }
  out +=
      "    *) return 1 ;;\n"
      "  esac\n"
      "  if [[ $PREFIX == -* ]]; then\n"
      "    compadd -- $options\n"
      "  else\n"
      "    compadd -- $candidates\n"
      "  fi\n"
      "}\n"
      "if [[ ${funcstack[1]} == " +
      shape.function +
      " ]]; then\n"
      "  " +
      shape.function +
      " \"$@\"\n"
      "else\n"
      "  compdef " +
      shape.function + " " + shape.program +
      "\n"
      "fi\n";
  return out;
}

std::string FishQuoted(std::string_view text) {
  std::string out = "'";
  for (const char c : text) {
    if (c == '\'' || c == '\\') out += '\\';
    out += c;
  }
  return out + "'";
}

std::string Fish(const SystemFacts& facts) {
  const Shape shape = ShapeOf(facts);
  const std::string& p = shape.program;
  std::string out = "# fish completion for " + p + "\ncomplete -c " + p + " -f\n";
  for (const CommandEntry* command : shape.commands) {
    out += "complete -c " + p + " -n '__fish_use_subcommand' -a " + std::string(command->name) +
           " -d " + FishQuoted(Say(command->summary)) + "\n";
  }
  for (const OptionEntry& option : Options()) {
    if (!Offered(option, facts)) continue;
    std::string line = "complete -c " + p;
    if (option.commands != 0) {
      std::string with;
      for (const CommandEntry* command : shape.commands) {
        if (OptionGoesWith(option, command->command)) with += " " + std::string(command->name);
      }
      line += " -n '__fish_seen_subcommand_from" + with + "'";
    }
    line += " -l " + std::string(option.name.substr(2));
    if (!option.shortName.empty()) line += " -s " + std::string(option.shortName.substr(1));
    if (option.valueName == "DIR") line += " -x -a '(__fish_complete_directories)'";
    out += line + " -d " + FishQuoted(Say(option.help)) + "\n";
  }
  // The operand is offered only while the command has none.
  const std::string needsOperand = shape.function + "_needs_operand";
  out += "function " + needsOperand +
         "\n"
         "    set -l tokens (commandline -opc)\n"
         "    set -e tokens[1]\n"
         "    set -l words\n"
         "    set -l skip 0\n"
         "    for t in $tokens\n"
         "        if test $skip -eq 1\n"
         "            set skip 0\n"
         "            continue\n"
         "        end\n"
         "        switch $t\n"
         "            case --\n"
         "                return 1\n"
         "            case " +
         DirectoryOptions(facts, " ") +
         "\n"
         "                set skip 1\n"
         "            case '-*'\n"
         "            case '*'\n"
         "                set -a words $t\n"
         "        end\n"
         "    end\n"
         "    test (count $words) -eq 1; and test \"$words[1]\" = $argv[1]\n"
         "end\n";
  for (const CommandEntry* command : shape.commands) {
    const std::string words =
        OperandWords(*command, shape, ("(" + p + " complete-accounts 2>/dev/null)").c_str());
    if (words.empty()) continue;
    out += "complete -c " + p + " -n '" + needsOperand + " " + std::string(command->name) +
           "' -a '" + words + "'\n";
  }
  return out;
}

}  // namespace

std::string CompletionScript(std::string_view shell, const SystemFacts& facts) {
  if (shell == "bash") return Bash(facts);
  if (shell == "zsh") return Zsh(facts);
  if (shell == "fish") return Fish(facts);
  return {};
}

}  // namespace cli
