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

// The whole file for the account: "Nickname (account)" as its name (the account alone without
// a nickname), the program's switch by SteamID64, the client's icon, in the Game category.
[[nodiscard]] std::string DesktopEntry(const std::string& programPath, const std::string& steamId,
                                       const std::string& accountName,
                                       const std::string& personaName);

}  // namespace cli
