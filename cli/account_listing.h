// The two forms `list` prints the accounts in: lines for people, a JSON array for scripts.
// Both are UTF-8 and take the local offset in force now as an argument, so that they can be
// checked in any zone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "cli/accounts.h"

namespace cli {

// One line an account: "*" or a blank, a blank, the account name, a tab, the nickname, a tab
// and the last login as the window's date label shows it, a tab and whether the client keeps a
// sign-in for it ("saved sign-in", "asks for its password").
[[nodiscard]] std::string ListText(const std::vector<Account>& accounts, std::int64_t offsetTicks);

// Takes each piece of a listing's output as it is made.
using ListOutput = std::function<void(std::string_view)>;

// The two listings handed to write in pieces, so that a long list is never held whole.
void WriteListText(const std::vector<Account>& accounts, std::int64_t offsetTicks,
                   const ListOutput& write);
void WriteListJson(const std::vector<Account>& accounts, std::int64_t offsetTicks,
                   const ListOutput& write);

// [{"steamId", "accountName", "personaName", "lastLogin", "timestamp", "mostRecent",
//   "rememberPassword", "allowAutoLogin", "savedSignIn"}, ...], one object a line.
[[nodiscard]] std::string ListJson(const std::vector<Account>& accounts, std::int64_t offsetTicks);

// The last login as ISO 8601 local time with its offset ("2020-09-13T20:26:40+08:00"); nothing
// when the time lies outside the calendar.
[[nodiscard]] std::optional<std::string> IsoLocalTime(std::int64_t timestamp,
                                                      std::int64_t offsetTicks);

// The window's date label text for a timestamp as the file gives it, in UTF-8.
[[nodiscard]] std::string DateLabel(const std::string& timestampText, std::int64_t offsetTicks);

// A JSON string literal of UTF-8 text; malformed UTF-8 becomes U+FFFD.
[[nodiscard]] std::string JsonString(std::string_view utf8);

// The text as one line of a terminal: malformed UTF-8 becomes U+FFFD and every control
// character (line breaks, tabs, escape sequences) a blank.
[[nodiscard]] std::string OneLine(std::string_view utf8);

}  // namespace cli
