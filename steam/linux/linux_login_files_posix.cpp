#include "steam/linux/linux_login_files.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file/file_bytes.h"
#include "steam/login_users_edit.h"
#include "vdf/vdf_document.h"
#include "vdf/vdf_text.h"

namespace steam {
namespace {

const std::vector<std::string_view> kSteamSection = {"Registry", "HKCU", "Software", "Valve",
                                                     "Steam"};

std::vector<std::string_view> SteamValue(std::string_view name) {
  std::vector<std::string_view> path = kSteamSection;
  path.push_back(name);
  return path;
}

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The file read and parsed; a missing file reads as an empty document when allowMissing.
std::optional<vdf::Document> ReadDocument(const std::string& path, bool allowMissing,
                                          std::string* error) {
  std::string bytes;
  files::FileError fileError;
  switch (files::ReadFileBytes(path, bytes, &fileError)) {
    case files::ReadStatus::kRead:
      break;
    case files::ReadStatus::kMissing:
      if (allowMissing) return vdf::Document::Empty();
      Fail(error, path + " does not exist");
      return std::nullopt;
    case files::ReadStatus::kFailed:
      Fail(error, fileError.message);
      return std::nullopt;
  }
  vdf::ReadError readError;
  std::optional<vdf::Document> document = vdf::Document::Read(std::move(bytes), &readError);
  if (!document) {
    Fail(error, path + " line " + std::to_string(readError.line) + ": " + readError.reason);
  }
  return document;
}

bool SetOrFail(vdf::Document& document, const std::vector<std::string_view>& path,
               std::string_view value, const std::string& file, std::string* error) {
  if (document.SetValue(path, value)) return true;
  return Fail(error, file + ": cannot set " + std::string(path.back()) +
                         " (a value stands where a section belongs, or the reverse)");
}

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace

std::optional<LoginFilesPlan> PlanLoginFiles(const LoginFiles& files,
                                             const std::string& accountName, OfflineChoice offline,
                                             std::string* error) {
  LoginFilesPlan plan;
  std::optional<vdf::Document> registry = ReadDocument(files.registryFile, true, error);
  if (!registry) return std::nullopt;
  std::string accountBytes;
  files::FileError fileError;
  switch (files::ReadFileBytes(files.accountFile, accountBytes, &fileError)) {
    case files::ReadStatus::kRead:
      break;
    case files::ReadStatus::kMissing:
      Fail(error, files.accountFile + " does not exist");
      return std::nullopt;
    case files::ReadStatus::kFailed:
      Fail(error, fileError.message);
      return std::nullopt;
  }
  std::error_code ignored;
  plan.registryExisted = std::filesystem::exists(files.registryFile, ignored);
  plan.registryBefore = registry->Bytes();
  plan.accountsBefore = accountBytes;

  // One pass over each file: both registry values set on the one document.
  if (!SetOrFail(*registry, SteamValue("AutoLoginUser"), accountName, files.registryFile, error) ||
      !SetOrFail(*registry, SteamValue("RememberPassword"), "1", files.registryFile, error)) {
    return std::nullopt;
  }
  std::string accountError;
  std::optional<std::string> accounts =
      SwitchedAccountFile(std::move(accountBytes), accountName, offline, &accountError);
  if (!accounts) {
    Fail(error,
         files.accountFile + (accountError.rfind("line ", 0) == 0 ? " " : ": ") + accountError);
    return std::nullopt;
  }
  plan.registryAfter = registry->Bytes();
  plan.accountsAfter = std::move(*accounts);
  return plan;
}

bool CheckLoginFilesWritable(const LoginFiles& files, const LoginFilesPlan& plan,
                             std::string* error) {
  files::FileError fileError;
  std::error_code ignored;
  // A registry folder that does not exist yet is made at the write, as the client makes it.
  if (plan.RegistryChanges() &&
      std::filesystem::is_directory(FolderOf(files.registryFile), ignored) &&
      !files::CheckReplaceable(files.registryFile, plan.registryAfter.size(), &fileError)) {
    return Fail(error, fileError.message);
  }
  if (plan.AccountsChange() &&
      (!files::CheckReplaceable(files.accountFile + ".bak", plan.accountsBefore.size(), &fileError,
                                &files.accountFile) ||
       !files::CheckReplaceable(files.accountFile, plan.accountsAfter.size(), &fileError))) {
    return Fail(error, fileError.message);
  }
  return true;
}

bool StageLoginFiles(const LoginFiles& files, const LoginFilesPlan& plan,
                     files::FileTransaction& transaction, std::string* error) {
  files::FileError fileError;
  if (plan.RegistryChanges()) {
    std::error_code ignored;
    std::filesystem::create_directories(FolderOf(files.registryFile), ignored);
    if (!transaction.Stage(files.registryFile, plan.registryAfter, &fileError)) {
      return Fail(error, fileError.message);
    }
  }
  if (plan.AccountsChange() &&
      (!transaction.Stage(files.accountFile + ".bak", plan.accountsBefore, &fileError,
                          &files.accountFile) ||
       !transaction.Stage(files.accountFile, plan.accountsAfter, &fileError))) {
    return Fail(error, fileError.message);
  }
  return true;
}

bool WriteLoginFiles(const LoginFiles& files, const std::string& accountName, OfflineChoice offline,
                     std::string* error) {
  const std::optional<LoginFilesPlan> plan = PlanLoginFiles(files, accountName, offline, error);
  if (!plan) return false;
  files::FileTransaction transaction;
  if (!StageLoginFiles(files, *plan, transaction, error)) return false;
  files::FileError fileError;
  if (!transaction.Commit(&fileError)) return Fail(error, fileError.message);
  transaction.Finish();
  return true;
}

}  // namespace steam
