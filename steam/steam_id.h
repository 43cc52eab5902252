// The client's two numbers for one account: the SteamID64 that keys it in loginusers.vdf, and
// the 32-bit account ID the client reports as ActiveUser once it is signed in.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace steam {

// Every individual account's SteamID64 is this base plus its account ID.
inline constexpr std::uint64_t kSteamId64Base = 76561197960265728ULL;

// The number a text of decimal digits only (at most 20) gives; nothing for any other text.
[[nodiscard]] std::optional<std::uint64_t> DecimalNumber(std::string_view text);

// The SteamID64 of the account with this account ID; none for 0, which means nobody.
[[nodiscard]] constexpr std::optional<std::uint64_t> SteamId64OfAccount(std::uint64_t accountId) {
  if (accountId == 0 || accountId > 0xFFFFFFFFULL) return std::nullopt;
  return kSteamId64Base + accountId;
}

}  // namespace steam
