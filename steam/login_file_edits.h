// The switch's edits of the client's two key-value files, as functions from a file's bytes to
// its new bytes: loginusers.vdf's flags for the chosen account, in every generation of the
// client's layout, and registry.vdf's auto-login values. Nothing is read or written here, so a
// switch can work out every file before it touches the client.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "steam/switch_request.h"
#include "vdf/vdf_document.h"

namespace steam {

// A file's new bytes, or why they cannot be had.
struct FileEdit {
  std::optional<std::string> bytes;
  int errorLine = 0;   // the line of a fault in the file; 0 when the fault is not the file's
  std::string reason;  // English, when there are no bytes
};

struct LoginChoice {
  std::string accountName;  // UTF-8, as the user gave it
  OfflineMode offline = OfflineMode::kAsItIs;
};

// loginusers.vdf with the flags set for choice.accountName: AutoLogin, MostRecent and
// AllowAutoLogin "1" for the chosen account where it has them, "0" in the same fields of every
// other account; with offline or online, WantsOfflineMode "1" or "0" and SkipOfflineModeWarning
// "1" for it, added where missing. The chosen account is the first whose AccountName equals the
// name, else the only one that equals it without ASCII case; a name no account (or more than one
// without case) carries flags no account, and then an offline mode asked for is an error.
[[nodiscard]] FileEdit EditLoginUsers(std::string bytes, const LoginChoice& choice,
                                      vdf::System system = vdf::RunningSystem());

// The key (the SteamID64) of the account EditLoginUsers would flag for accountName; nothing when
// the bytes do not parse or no account is chosen. For a new account the client has only now
// written there, so that who signs in can be told.
[[nodiscard]] std::optional<std::string> ChosenAccountKey(
    std::string bytes, std::string_view accountName, vdf::System system = vdf::RunningSystem());

// registry.vdf (empty bytes for a file that does not exist) with each of values set under
// Registry/HKCU/Software/Valve/Steam, in every counting copy, missing ones added.
[[nodiscard]] FileEdit EditRegistryValues(
    std::string bytes, const std::vector<std::pair<std::string_view, std::string_view>>& values,
    vdf::System system = vdf::RunningSystem());

// registry.vdf with AutoLoginUser set to accountName and RememberPassword "1", in one pass.
[[nodiscard]] FileEdit EditRegistryLogin(std::string bytes, std::string_view accountName,
                                         vdf::System system = vdf::RunningSystem());

}  // namespace steam
