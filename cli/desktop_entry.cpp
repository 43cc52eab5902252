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

namespace {

// The nickname as one line of valid UTF-8: a desktop's menu shows one line.
std::string EntryName(const DesktopAccount& account) {
  const std::string persona = OneLine(account.personaName);
  const std::string name = OneLine(account.accountName);
  return persona.empty() ? name : persona + " (" + name + ")";
}

}  // namespace

std::string DesktopEntry(const DesktopAccount& account) {
  return "[Desktop Entry]\n"
         "Type=Application\n"
         "Name=" +
         DesktopEntryString(EntryName(account)) +
         "\n"
         "Comment=" +
         DesktopEntryString("Switch the Steam client to " + OneLine(account.accountName)) +
         "\n"
         "Exec=" +
         DesktopEntryExec(account.command) +
         "\n"
         "Icon=steam\n"
         "Terminal=false\n"
         "Categories=Game;\n";
}

// Action identifiers may hold only letters, digits and "-", so they are numbered.
std::string DesktopMenuEntry(const std::vector<DesktopAccount>& accounts) {
  std::string actions;
  for (std::size_t i = 0; i < accounts.size(); ++i)
    actions += "account-" + std::to_string(i + 1) + ";";
  std::string out =
      "[Desktop Entry]\n"
      "Type=Application\n"
      "Name=Steam accounts\n"
      "Comment=Switch the Steam client to one of its remembered accounts\n"
      "Exec=" +
      (accounts.empty() ? std::string() : DesktopEntryExec(accounts.front().command)) +
      "\n"
      "Icon=steam\n"
      "Terminal=false\n"
      "Categories=Game;\n"
      "Actions=" +
      actions + "\n";
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    out += "\n[Desktop Action account-" + std::to_string(i + 1) + "]\n" +
           "Name=" + DesktopEntryString(EntryName(accounts[i])) + "\n" +
           "Exec=" + DesktopEntryExec(accounts[i].command) + "\n";
  }
  return out;
}

}  // namespace cli
