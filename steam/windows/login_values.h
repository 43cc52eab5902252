// The Windows command line's login values: AutoLoginUser and RememberPassword under
// HKCU\Software\Valve\Steam, and the flags of the client's loginusers.vdf, which current clients
// read as well. Both are planned and checked before the client is touched, and change together
// or not at all: what stood before is kept until the change is let go, so it can be put back.
#pragma once

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file/file_transaction.h"
#include "steam/switch_request.h"

namespace steam {

// One registry value as it stood: its type and bytes, or that there was none.
struct RegistryValueBefore {
  bool existed = false;
  DWORD type = REG_NONE;
  std::vector<BYTE> data;
};

class LoginValues {
 public:
  // accountFile: SteamPath's config\loginusers.vdf, in UTF-8.
  explicit LoginValues(std::string accountFile) : accountFile_(std::move(accountFile)) {}
  LoginValues(const LoginValues&) = delete;
  LoginValues& operator=(const LoginValues&) = delete;

  // Reads what stands now and makes the new content, one pass each: both registry values for
  // accountName, and loginusers.vdf's flags for it (a file that does not exist is left so).
  // False with *error (English, naming the file and for a fault in it the line).
  [[nodiscard]] bool Plan(const std::string& accountName, OfflineMode offline, std::string* error);
  // Whether everything the plan changes can be written: the Steam key opened for writing, and
  // loginusers.vdf and its .bak each replaceable with room for their content. Nothing changes.
  [[nodiscard]] bool CheckWritable(std::string* error) const;

  // Writes the plan: loginusers.vdf.bak and loginusers.vdf staged, the registry values set, then
  // the files put in place. Anything that fails puts back what was changed before it; *error
  // says what failed and what stands.
  [[nodiscard]] bool Write(std::string* error);
  // After a Write: everything back as it stood before. False, with *error, when something could
  // not be put back.
  [[nodiscard]] bool Undo(std::string* error);
  // After a Write: the change stands for good.
  void Finish();

  [[nodiscard]] bool RegistryChanges() const { return registryChanges_; }
  [[nodiscard]] bool AccountsChange() const { return accountsAfter_ != accountsBefore_; }
  [[nodiscard]] bool HasAccountFile() const { return hasAccountFile_; }
  [[nodiscard]] const std::string& AccountFile() const { return accountFile_; }

 private:
  [[nodiscard]] bool WriteRegistry(std::string* error);
  [[nodiscard]] bool RestoreRegistry(std::string* error);

  std::string accountFile_;
  std::wstring accountName_;
  bool hasAccountFile_ = false;
  std::string accountsBefore_;
  std::string accountsAfter_;
  RegistryValueBefore autoLoginBefore_;
  RegistryValueBefore rememberBefore_;
  bool registryChanges_ = false;
  bool registryWritten_ = false;
  std::unique_ptr<files::FileTransaction> transaction_;
};

}  // namespace steam
