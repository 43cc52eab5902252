// The Linux client's login values, written into its two key-value files: registry.vdf names the
// account to log in, and loginusers.vdf's flags name the same account, since the Linux client
// also logs in whoever those flags name. Only the bytes of the values set change, and the two
// files change together or not at all.
#pragma once

#include <optional>
#include <string>

#include "platform/file/file_transaction.h"
#include "steam/switch_request.h"

namespace steam {

struct LoginFiles {
  std::string registryFile;  // registry.vdf
  std::string accountFile;   // config/loginusers.vdf
};

// Both files as they are and as a switch leaves them.
struct LoginFilesPlan {
  bool registryExisted = false;
  std::string registryBefore;
  std::string registryAfter;
  std::string accountsBefore;
  std::string accountsAfter;
  [[nodiscard]] bool RegistryChanges() const {
    return !registryExisted || registryBefore != registryAfter;
  }
  [[nodiscard]] bool AccountsChange() const { return accountsBefore != accountsAfter; }
};

// Reads both files and makes their new content in one pass each: AutoLoginUser and
// RememberPassword "1" in registry.vdf (a missing file is made with only that tree) and, where
// loginusers.vdf carries them, MostRecent "1" for the account named accountName and "0" for
// every other, AllowAutoLogin "1" for that account, and for offline its WantsOfflineMode and
// SkipOfflineModeWarning; a missing flag is not added, and a name no account carries leaves
// every MostRecent "0". Nothing when a file cannot be read or parsed, with *error (English,
// naming the file and for a fault in it the line).
[[nodiscard]] std::optional<LoginFilesPlan> PlanLoginFiles(const LoginFiles& files,
                                                           const std::string& accountName,
                                                           OfflineMode offline, std::string* error);

// Whether every file the plan changes can be replaced, keeping its owner and mode, with room for
// its new content; loginusers.vdf.bak too. Nothing is changed; *error names what cannot.
[[nodiscard]] bool CheckLoginFilesWritable(const LoginFiles& files, const LoginFilesPlan& plan,
                                           std::string* error);

// Stages every file the plan changes in transaction: registry.vdf (its folder, ~/.steam, made
// when missing, as the client makes it), loginusers.vdf.bak holding loginusers.vdf's content
// before the change, then loginusers.vdf.
[[nodiscard]] bool StageLoginFiles(const LoginFiles& files, const LoginFilesPlan& plan,
                                   files::FileTransaction& transaction, std::string* error);

// Plan, stage and commit in one: both files switched, or neither changed.
[[nodiscard]] bool WriteLoginFiles(const LoginFiles& files, const std::string& accountName,
                                   OfflineMode offline, std::string* error);

}  // namespace steam
