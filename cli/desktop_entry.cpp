/*
 * Builds the text of a desktop entry in which clicking the item runs the switch for one account.
 * The Exec line is escaped twice, first as command words and then as a string value, and the order
 * matters because a reader undoes them in reverse. The name and comment need only the second step.
 */
#include "cli/desktop_entry.h"

#include "cli/account_listing.h"

namespace cli {
namespace {

constexpr std::string_view kReserved = " \t\n\"'\\><~|&;$*?#()`";

std::string QuotedArgument(const std::string& argument) {
  std::string word;
  // A percent sign starts a field code in Exec, so it is doubled even in a word that needs no
  // quotes: 50% becomes 50%%.
  for (const char c : argument) word += c == '%' ? std::string("%%") : std::string(1, c);
  if (!word.empty() && word.find_first_of(kReserved) == std::string::npos) return word;
  std::string quoted = "\"";
  for (const char c : word) {
    if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string DesktopEntryString(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      case ' ':
        out += out.empty() ? "\\s" : " ";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string DesktopEntryExec(const std::vector<std::string>& argv) {
  std::string command;
  for (const std::string& argument : argv) {
    if (!command.empty()) command += ' ';
    command += QuotedArgument(argument);
  }
  // The backslashes added by the quoting are doubled here: a$b becomes "a\$b" and then "a\\$b".
  return DesktopEntryString(command);
}

// The nickname as one line of valid UTF-8: a desktop's menu shows one line.
std::string DesktopEntry(const std::string& programPath, const std::string& steamId,
                         const std::string& accountName, const std::string& personaName) {
  // Whether there is a nickname is judged after OneLine, on the text that would be shown.
  const std::string persona = OneLine(personaName);
  const std::string account = OneLine(accountName);
  const std::string name = persona.empty() ? account : persona + " (" + account + ")";
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         DesktopEntryString(name) +
         "\n"
         "Comment=" +
         DesktopEntryString("Switch the Steam client to " + account) +
         "\n"
         "Exec=" +
         DesktopEntryExec({programPath, "switch", steamId}) +
         "\n"
         "Icon=steam\n"
         "Terminal=false\n"
         "Categories=Game;\n";
}

}  // namespace cli
