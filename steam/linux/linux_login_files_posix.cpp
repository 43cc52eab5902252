#include "steam/linux/linux_login_files.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file/file_bytes.h"
#include "steam/login_file_edits.h"

namespace steam {
namespace {

bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The file's bytes; a missing file reads as empty when allowMissing.
std::optional<std::string> ReadBytes(const std::string& path, bool allowMissing, bool* existed,
                                     std::string* error) {
  std::string bytes;
  files::FileError fileError;
  switch (files::ReadFileBytes(path, bytes, &fileError)) {
    case files::ReadStatus::kRead:
      if (existed) *existed = true;
      return bytes;
    case files::ReadStatus::kMissing:
      if (existed) *existed = false;
      if (allowMissing) return std::string();
      Fail(error, path + " does not exist");
      return std::nullopt;
    case files::ReadStatus::kFailed:
      Fail(error, fileError.message);
      return std::nullopt;
  }
  return std::nullopt;
}

// The edit's bytes, or nothing with *error naming the file and, for a fault in it, the line.
std::optional<std::string> Edited(FileEdit edit, const std::string& path, std::string* error) {
  if (edit.bytes) return std::move(edit.bytes);
  Fail(error, path + (edit.errorLine > 0 ? " line " + std::to_string(edit.errorLine) : "") + ": " +
                  edit.reason);
  return std::nullopt;
}

std::string FolderOf(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

}  // namespace

// Each file in one pass: both registry values together, every flag of loginusers.vdf together.
std::optional<LoginFilesPlan> PlanLoginFiles(const LoginFiles& files,
                                             const std::string& accountName, OfflineMode offline,
                                             std::string* error) {
  LoginFilesPlan plan;
  std::optional<std::string> registry =
      ReadBytes(files.registryFile, true, &plan.registryExisted, error);
  if (!registry) return std::nullopt;
  std::optional<std::string> accounts = ReadBytes(files.accountFile, false, nullptr, error);
  if (!accounts) return std::nullopt;
  plan.registryBefore = *registry;
  plan.accountsBefore = *accounts;
  std::optional<std::string> registryAfter =
      Edited(EditRegistryLogin(std::move(*registry), accountName), files.registryFile, error);
  if (!registryAfter) return std::nullopt;
  std::optional<std::string> accountsAfter = Edited(
      EditLoginUsers(std::move(*accounts), {accountName, offline}), files.accountFile, error);
  if (!accountsAfter) return std::nullopt;
  plan.registryAfter = std::move(*registryAfter);
  plan.accountsAfter = std::move(*accountsAfter);
  return plan;
}

bool CheckLoginFilesWritable(const LoginFiles& files, const LoginFilesPlan& plan,
                             std::string* error) {
  files::FileError fileError;
  files::ReplaceCheck check;
  std::error_code ignored;
  // A registry folder that does not exist yet is made at the write, as the client makes it.
  if (plan.RegistryChanges() &&
      std::filesystem::is_directory(FolderOf(files.registryFile), ignored) &&
      !check.Add(files.registryFile, plan.registryAfter.size(), &fileError)) {
    return Fail(error, fileError.message);
  }
  if (plan.AccountsChange() &&
      (!check.Add(files.accountFile + ".bak", plan.accountsBefore.size(), &fileError,
                  &files.accountFile) ||
       !check.Add(files.accountFile, plan.accountsAfter.size(), &fileError))) {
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

bool WriteLoginFiles(const LoginFiles& files, const std::string& accountName, OfflineMode offline,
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
