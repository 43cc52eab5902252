#include "cli/account_match.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "steam/steam_id.h"

namespace cli {
namespace {

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c; }

// UTF-8 bytes at or above 0x80 are never ASCII letters, so a byte-wise fold is safe here.
bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  // The sizes are compared first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}

}  // namespace

bool IsSteamId64(std::string_view text) {
  return text.size() == 17 &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

AccountMatch MatchAccount(const std::vector<Account>& accounts, std::string_view query) {
  AccountMatch match;
  if (query.empty()) return match;
  const auto found = [&](std::size_t i) {
    match.kind = AccountMatch::Kind::kFound;
    match.index = i;
    return match;
  };
  // An empty account name can't be handed to the client, so such an entry matches nothing.
  const auto usable = [&](std::size_t i) { return !accounts[i].accountName.empty(); };
  // A 17-digit query that is no entry's key goes on to the name passes, as an account name may be
  // all digits too.
  if (IsSteamId64(query)) {
    for (std::size_t i = 0; i < accounts.size(); ++i) {
      if (accounts[i].steamId == query && usable(i)) return found(i);
    }
  }
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    if (accounts[i].accountName == query && usable(i)) return found(i);
  }
  std::vector<std::size_t> folded;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    if (EqualIgnoringAsciiCase(accounts[i].accountName, query) && usable(i)) {
      // Entries spelled the same count once. For "bob", the names "Bob", "Bob" and "BOB" leave
      // indexes 0 and 2 and are ambiguous, while "Bob" twice resolves to index 0.
      const bool seen = std::any_of(folded.begin(), folded.end(), [&](std::size_t j) {
        return accounts[j].accountName == accounts[i].accountName;
      });
      if (!seen) folded.push_back(i);
    }
  }
  if (folded.size() == 1) return found(folded.front());
  if (folded.size() > 1) {
    match.kind = AccountMatch::Kind::kAmbiguous;
    for (std::size_t i : folded) match.names.push_back(accounts[i].accountName);
  }
  return match;
}

// A person's SteamID64 is the base plus an account number of 32 bits.
bool IsAccountSteamId64(std::string_view text) {
  if (!IsSteamId64(text)) return false;
  const std::optional<std::uint64_t> id = steam::DecimalNumber(text);
  return id && *id >= steam::kSteamId64Base && *id - steam::kSteamId64Base <= 0xFFFFFFFFULL;
}

}  // namespace cli
