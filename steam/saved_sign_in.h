// Whether the client keeps a saved sign-in for an account, so that a switch to it signs in
// without a password, and whether the client asks which account to use at every start. Both are
// read from the client's own files (local.vdf, config/config.vdf); no value of the saved
// sign-in itself is ever read out.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

#include "vdf/vdf_document.h"

namespace steam {

// CRC-32 with zlib's polynomial (reflected 0xEDB88320, all ones in and out).
[[nodiscard]] std::uint32_t Crc32(std::string_view bytes) noexcept;

// The ConnectCache key the client writes for accountName: its CRC-32 in lower-case hexadecimal
// without leading zeros, then "1".
[[nodiscard]] std::string ConnectCacheKey(std::string_view accountName);

// The saved sign-ins local.vdf names, read once for every account of a listing.
class SavedSignIns {
 public:
  // local.vdf's bytes; a file that is empty, missing or does not read names none.
  [[nodiscard]] static SavedSignIns FromLocalConfig(std::string bytes,
                                                    vdf::System system = vdf::RunningSystem());

  // Whether a sign-in is saved for the account: its RememberPassword is "1" and ConnectCache
  // holds the key of its name as the file writes it, or lower-cased.
  [[nodiscard]] bool For(std::string_view accountName, bool rememberPassword) const;

 private:
  std::unordered_set<std::string> keys_;
};

// The same for one account, as a switch asks it.
[[nodiscard]] bool HasSavedSignIn(std::string localConfigBytes, std::string_view accountName,
                                  bool rememberPassword, vdf::System system = vdf::RunningSystem());

// Whether config.vdf says AlwaysShowUserChooser "1" anywhere: the client then asks which account
// to use at every start, whatever a switch wrote. False for a file that does not read.
[[nodiscard]] bool AsksForAccountAtStart(std::string configBytes,
                                         vdf::System system = vdf::RunningSystem());

}  // namespace steam
