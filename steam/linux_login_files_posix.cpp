#include "steam/linux_login_files.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file/file_bytes.h"
#include "steam/login_file_edits.h"

namespace steam {
namespace {

// Always returns false, so a caller can record the message and leave in one statement; error may
// be null.
bool Fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The file's bytes; a missing file reads as empty when allowMissing.
std::optional<std::string> ReadBytes(const std::string& path, bool allowMissing,
                                     std::string* error) {
  std::string bytes;
  files::FileError fileError;
  switch (files::ReadFileBytes(path, bytes, &fileError)) {
    case files::ReadStatus::kRead:
      return bytes;
    case files::ReadStatus::kMissing:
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

bool Replace(const std::string& path, std::string_view bytes, std::string* error) {
  files::FileError fileError;
  if (files::ReplaceFileBytes(path, bytes, &fileError)) return true;
  return Fail(error, fileError.message);
}

// The registry file's folder (~/.steam) is made when it is missing, as the client makes it.
bool WriteRegistry(const std::string& path, std::string_view bytes, std::string* error) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return Replace(path, bytes, error);
}

}  // namespace

bool WriteLoginUser(const LoginFiles& files, const LoginChoice& choice, std::string* error) {
  const std::optional<std::string> registryBefore = ReadBytes(files.registryFile, true, error);
  if (!registryBefore) return false;
  const std::optional<std::string> accountsBefore = ReadBytes(files.accountFile, false, error);
  if (!accountsBefore) return false;
  const std::optional<std::string> registry =
      Edited(EditRegistryLogin(*registryBefore, choice.accountName), files.registryFile, error);
  if (!registry) return false;
  const std::optional<std::string> accounts =
      Edited(EditLoginUsers(*accountsBefore, choice), files.accountFile, error);
  if (!accounts) return false;

  if (!WriteRegistry(files.registryFile, *registry, error)) return false;
  if (*accounts == *accountsBefore) return true;
  if (!Replace(files.accountFile + ".bak", *accountsBefore, error)) return false;
  return Replace(files.accountFile, *accounts, error);
}

bool WriteRememberPasswordOn(const LoginFiles& files, std::string* error) {
  const std::optional<std::string> before = ReadBytes(files.registryFile, true, error);
  if (!before) return false;
  const std::optional<std::string> after =
      Edited(EditRegistryValues(*before, {{"RememberPassword", "1"}}), files.registryFile, error);
  if (!after) return false;
  if (*after == *before) return true;
  return WriteRegistry(files.registryFile, *after, error);
}

}  // namespace steam
