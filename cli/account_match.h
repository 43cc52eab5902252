// Which account of the file a name or id on the command line means.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/accounts.h"

namespace cli {

struct AccountMatch {
  enum class Kind { kFound, kUnknown, kAmbiguous } kind = Kind::kUnknown;
  std::size_t index = 0;           // when found
  std::vector<std::string> names;  // when ambiguous: every account name that matched
};

// A 17-digit SteamID64 names the entry with that key; otherwise an account name is matched
// exactly, then without regard to the case of ASCII letters. Names that match only without
// case and differ among themselves are ambiguous.
[[nodiscard]] AccountMatch MatchAccount(const std::vector<Account>& accounts,
                                        std::string_view query);

// True for 17 decimal digits.
[[nodiscard]] bool IsSteamId64(std::string_view text);

// True for the SteamID64 of a person's account: 17 digits from 76561197960265728 (account
// number 0) to 76561202255233023 (the last 32-bit account number).
[[nodiscard]] bool IsAccountSteamId64(std::string_view text);

}  // namespace cli
