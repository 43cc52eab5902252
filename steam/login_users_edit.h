// loginusers.vdf as a switch leaves it, on every system: the chosen account's flags set as each
// client generation reads them, every other account's cleared, and its offline choice. Only the
// bytes of the values set change.
#pragma once

#include <optional>
#include <string>

#include "steam/switch_request.h"

namespace steam {

// For the account named accountName: AutoLogin "1" where the file has that key, MostRecent "1"
// and AllowAutoLogin "1" where it has those; every other account "0" in the same keys; for
// offline, its WantsOfflineMode and SkipOfflineModeWarning, added where missing. A name no
// account carries leaves every flag "0". Nothing when the bytes do not parse or a key cannot be
// set, with *error ("line N: reason", or the key).
[[nodiscard]] std::optional<std::string> SwitchedAccountFile(std::string bytes,
                                                             const std::string& accountName,
                                                             OfflineChoice offline,
                                                             std::string* error);

}  // namespace steam
