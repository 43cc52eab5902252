// The accounts of the client's account file as the command line reads them: through the
// key-value reader, so names and nicknames stay whole UTF-8, with key names in any letter case
// as current clients write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cli {

struct Account {
  std::string steamId;  // the entry's key
  std::string accountName;
  std::string personaName;
  std::string timestampText;              // as the file gives it; empty when missing
  std::optional<std::int64_t> timestamp;  // when that text is a decimal number
  bool rememberPassword = false;          // "1"
  bool allowAutoLogin = false;            // "1"
  bool mostRecentFlag = false;            // a MostRecent key in any case, "1"
  bool autoLoginFlag = false;             // an AutoLogin key, "1"
  bool savedSignIn = false;               // the client keeps a sign-in for it (local.vdf)
};

struct AccountsRead {
  bool ok = false;
  int errorLine = 0;              // when not ok
  std::string errorReason;        // when not ok, English
  std::vector<Account> accounts;  // in file order
};

// Every entry of every top-level "users" section, as the client reads them on this system (an
// entry or key whose condition fails does not count); a file without that section has none.
[[nodiscard]] AccountsRead ReadAccounts(std::string bytes);

// The accounts the window lists (the client keeps their credentials), or all of them.
[[nodiscard]] std::vector<Account> ListedAccounts(std::vector<Account> accounts, bool all);

// Which of the accounts is the most recent one: the last with a MostRecent "1", else the last
// with an AutoLogin "1", else the one with the highest timestamp (the later one on a tie).
// Nothing only for an empty list.
[[nodiscard]] std::optional<std::size_t> MostRecentIndex(const std::vector<Account>& accounts);

// A decimal number with an optional sign that fits 64 bits; nothing for any other text.
[[nodiscard]] std::optional<std::int64_t> DecimalNumber(std::string_view text);

}  // namespace cli
