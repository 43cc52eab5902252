#include "steam/windows/login_values.h"

#include "platform/file/file_bytes.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "steam/login_file_edits.h"
#include "steam/steam_client.h"

namespace steam {
namespace {

constexpr wchar_t kSteamKey[] = L"Software\\Valve\\Steam";
constexpr wchar_t kAutoLoginUser[] = L"AutoLoginUser";
constexpr wchar_t kRememberPassword[] = L"RememberPassword";
constexpr char kSteamKeyText[] = "HKCU\\Software\\Valve\\Steam";

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

std::string SystemError(LSTATUS status) {
  return "system error " + std::to_string(static_cast<long>(status));
}

RegistryValueBefore ReadValue(HKEY key, const wchar_t* name) {
  RegistryValueBefore before;
  DWORD size = 0;
  for (int attempt = 0; attempt < 8; ++attempt) {
    before.data.resize(size);
    DWORD type = REG_NONE;
    const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type,
                                            size == 0 ? nullptr : before.data.data(), &size);
    if (status == ERROR_FILE_NOT_FOUND) return {};
    if (status == ERROR_MORE_DATA || (status == ERROR_SUCCESS && size > before.data.size())) {
      continue;
    }
    if (status != ERROR_SUCCESS) return {};
    before.existed = true;
    before.type = type;
    before.data.resize(size);
    return before;
  }
  return {};
}

std::vector<BYTE> StringBytes(const std::wstring& text) {
  const auto* bytes = reinterpret_cast<const BYTE*>(text.c_str());
  return std::vector<BYTE>(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

std::vector<BYTE> DwordBytes(DWORD value) {
  const auto* bytes = reinterpret_cast<const BYTE*>(&value);
  return std::vector<BYTE>(bytes, bytes + sizeof value);
}

bool Holds(const RegistryValueBefore& value, DWORD type, const std::vector<BYTE>& data) {
  return value.existed && value.type == type && value.data == data;
}

LSTATUS Put(HKEY key, const wchar_t* name, DWORD type, const std::vector<BYTE>& data) {
  return RegSetValueExW(key, name, 0, type, data.data(), static_cast<DWORD>(data.size()));
}

LSTATUS PutBack(HKEY key, const wchar_t* name, const RegistryValueBefore& before) {
  if (before.existed) return Put(key, name, before.type, before.data);
  const LSTATUS status = RegDeleteValueW(key, name);
  return status == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : status;
}

win32::UniqueRegistryKey OpenSteamKey(REGSAM access, LSTATUS* status) {
  win32::UniqueRegistryKey key;
  *status = RegOpenKeyExW(HKEY_CURRENT_USER, kSteamKey, 0, access, key.put());
  if (*status != ERROR_SUCCESS) static_cast<void>(key.release());
  return key;
}

}  // namespace

bool LoginValues::Plan(const std::string& accountName, OfflineMode offline, std::string* error) {
  accountName_ = win32::WideFromUtf8Text(accountName);
  LSTATUS status = ERROR_SUCCESS;
  const win32::UniqueRegistryKey key = OpenSteamKey(KEY_QUERY_VALUE, &status);
  if (!key) {
    return Fail(error, std::string(kSteamKeyText) + " cannot be read: " + SystemError(status));
  }
  autoLoginBefore_ = ReadValue(key.get(), kAutoLoginUser);
  rememberBefore_ = ReadValue(key.get(), kRememberPassword);
  registryChanges_ = !Holds(autoLoginBefore_, REG_SZ, StringBytes(accountName_)) ||
                     !Holds(rememberBefore_, REG_DWORD, DwordBytes(kRememberPasswordOn));

  std::string bytes;
  files::FileError fileError;
  switch (files::ReadFileBytes(accountFile_, bytes, &fileError)) {
    case files::ReadStatus::kRead:
      break;
    case files::ReadStatus::kMissing:
      // A client that has not signed anyone in yet has no file: there are no flags to set.
      hasAccountFile_ = false;
      accountsBefore_.clear();
      accountsAfter_.clear();
      return true;
    case files::ReadStatus::kFailed:
      return Fail(error, fileError.message);
  }
  hasAccountFile_ = true;
  accountsBefore_ = bytes;
  FileEdit edit = EditLoginUsers(std::move(bytes), {accountName, offline});
  if (!edit.bytes) {
    return Fail(error, accountFile_ +
                           (edit.errorLine > 0 ? " line " + std::to_string(edit.errorLine) : "") +
                           ": " + edit.reason);
  }
  accountsAfter_ = std::move(*edit.bytes);
  return true;
}

bool LoginValues::CheckWritable(std::string* error) const {
  if (registryChanges_) {
    LSTATUS status = ERROR_SUCCESS;
    if (!OpenSteamKey(KEY_SET_VALUE | KEY_QUERY_VALUE, &status)) {
      return Fail(error, std::string(kSteamKeyText) + " cannot be written: " + SystemError(status));
    }
  }
  files::FileError fileError;
  files::ReplaceCheck check;
  if (AccountsChange() && (!check.Add(accountFile_ + ".bak", accountsBefore_.size(), &fileError) ||
                           !check.Add(accountFile_, accountsAfter_.size(), &fileError))) {
    return Fail(error, fileError.message);
  }
  return true;
}

// Both values are set on the one key; when the second cannot be, the first is put back.
bool LoginValues::WriteRegistry(std::string* error) {
  if (!registryChanges_) return true;
  LSTATUS status = ERROR_SUCCESS;
  const win32::UniqueRegistryKey key = OpenSteamKey(KEY_SET_VALUE | KEY_QUERY_VALUE, &status);
  if (!key) {
    return Fail(error, std::string(kSteamKeyText) + " cannot be written: " + SystemError(status));
  }
  status = Put(key.get(), kAutoLoginUser, REG_SZ, StringBytes(accountName_));
  if (status != ERROR_SUCCESS) {
    return Fail(error, std::string(kSteamKeyText) +
                           " AutoLoginUser cannot be written: " + SystemError(status));
  }
  status = Put(key.get(), kRememberPassword, REG_DWORD, DwordBytes(kRememberPasswordOn));
  if (status != ERROR_SUCCESS) {
    const bool back = PutBack(key.get(), kAutoLoginUser, autoLoginBefore_) == ERROR_SUCCESS;
    return Fail(error, std::string(kSteamKeyText) +
                           " RememberPassword cannot be written: " + SystemError(status) +
                           (back ? "; AutoLoginUser was put back"
                                 : "; AutoLoginUser could not be put back and names the account"));
  }
  registryWritten_ = true;
  return true;
}

bool LoginValues::RestoreRegistry(std::string* error) {
  if (!registryWritten_) return true;
  LSTATUS status = ERROR_SUCCESS;
  const win32::UniqueRegistryKey key = OpenSteamKey(KEY_SET_VALUE | KEY_QUERY_VALUE, &status);
  if (key) {
    const LSTATUS first = PutBack(key.get(), kAutoLoginUser, autoLoginBefore_);
    status = PutBack(key.get(), kRememberPassword, rememberBefore_);
    if (status == ERROR_SUCCESS) status = first;
  }
  if (status != ERROR_SUCCESS) {
    return Fail(
        error, std::string(kSteamKeyText) + " could not be put back (" + SystemError(status) + ")");
  }
  registryWritten_ = false;
  return true;
}

bool LoginValues::Write(std::string* error) {
  transaction_ = std::make_unique<files::FileTransaction>();
  files::FileError fileError;
  if (AccountsChange() &&
      (!transaction_->Stage(accountFile_ + ".bak", accountsBefore_, &fileError) ||
       !transaction_->Stage(accountFile_, accountsAfter_, &fileError))) {
    transaction_.reset();
    return Fail(error, fileError.message + "; nothing was written");
  }
  std::string registryError;
  if (!WriteRegistry(&registryError)) {
    transaction_.reset();
    return Fail(error, registryError + "; " + accountFile_ + " was not written");
  }
  if (!transaction_->Commit(&fileError)) {
    transaction_.reset();
    std::string restoreError;
    return Fail(error, fileError.message + (RestoreRegistry(&restoreError)
                                                ? "; the registry values were put back"
                                                : "; " + restoreError +
                                                      ": the registry and the file may name "
                                                      "different accounts"));
  }
  return true;
}

bool LoginValues::Undo(std::string* error) {
  files::FileError fileError;
  const bool filesBack = !transaction_ || transaction_->Undo(&fileError);
  transaction_.reset();
  std::string registryError;
  const bool registryBack = RestoreRegistry(&registryError);
  if (filesBack && registryBack) return true;
  return Fail(error, !filesBack ? fileError.message : registryError);
}

void LoginValues::Finish() {
  if (transaction_) transaction_->Finish();
  transaction_.reset();
  registryWritten_ = false;
}

}  // namespace steam
