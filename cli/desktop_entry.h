// A desktop entry that runs this program's switch for one account: what a Linux desktop shows
// in its menu and launcher, with the texts escaped and the command quoted by the desktop-entry
// rules, so that any nickname and any program path come through whole.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cli {

// A string value: backslash, line feed, tab and carriage return written as \\ \n \t \r, and a
// leading blank as \s.
[[nodiscard]] std::string DesktopEntryString(std::string_view text);

// The Exec value for argv: an argument with a reserved character (or an empty one) in double
// quotes with " ` $ \ escaped inside, every % doubled, then the whole written as a string value.
[[nodiscard]] std::string DesktopEntryExec(const std::vector<std::string>& argv);

struct DesktopAccount {
  std::string accountName;
  std::string personaName;
  // The whole command that switches to it: the program, "switch", the account, its options.
  std::vector<std::string> command;
};

// The whole file for one account: "Nickname (account)" as its name (the account alone without
// a nickname), the account's command, the client's icon, in the Game category.
[[nodiscard]] std::string DesktopEntry(const DesktopAccount& account);

// One entry for every account: its own command is the first account's, and each account is a
// desktop action of its own (the launcher's right-click menu), in the order given.
[[nodiscard]] std::string DesktopMenuEntry(const std::vector<DesktopAccount>& accounts);

}  // namespace cli
