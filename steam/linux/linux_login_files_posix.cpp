#include "steam/linux/linux_login_files.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/file/file_bytes.h"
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

bool Replace(const std::string& path, std::string_view bytes, std::string* error) {
  files::FileError fileError;
  if (files::ReplaceFileBytes(path, bytes, &fileError)) return true;
  return Fail(error, fileError.message);
}

// The registry file's folder (~/.steam) is made when it is missing, as the client makes it.
bool WriteRegistry(const std::string& path, const vdf::Document& document, std::string* error) {
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
  return Replace(path, document.Bytes(), error);
}

bool SetOrFail(vdf::Document& document, const std::vector<std::string_view>& path,
               std::string_view value, const std::string& file, std::string* error) {
  if (document.SetValue(path, value)) return true;
  return Fail(error, file + ": cannot set " + std::string(path.back()) +
                         " (a value stands where a section belongs, or the reverse)");
}

// Gives the flags of loginusers.vdf to the account named accountName. The users' section and
// each account are found without ASCII case, as the client reads them.
bool SetAccountFlags(vdf::Document& document, const std::string& accountName) {
  const vdf::Node* users = document.Root().Find("users");
  if (!users || !users->IsSection()) return true;
  // Copies of the keys: setting a value rereads the document.
  std::vector<std::pair<std::string, bool>> accounts;
  for (const vdf::Node& account : users->Children()) {
    if (!account.IsSection()) continue;
    const vdf::Node* name = account.Find("AccountName");
    const bool chosen =
        name && !name->IsSection() && vdf::EqualsIgnoringAsciiCase(name->Value(), accountName);
    accounts.emplace_back(account.Key(), chosen);
  }
  for (const auto& [steamId, chosen] : accounts) {
    const vdf::Node* account = document.Find({"users", steamId});
    if (!account) continue;
    for (std::string_view flag : {"MostRecent", "AllowAutoLogin"}) {
      const vdf::Node* value = account->Find(flag);
      if (!value || value->IsSection()) continue;
      if (flag == "AllowAutoLogin" && !chosen) continue;
      if (!document.SetValue({"users", steamId, flag}, chosen ? "1" : "0")) return false;
      account = document.Find({"users", steamId});
    }
  }
  return true;
}

}  // namespace

bool WriteLoginUser(const LoginFiles& files, const std::string& accountName, std::string* error) {
  std::optional<vdf::Document> registry = ReadDocument(files.registryFile, true, error);
  if (!registry) return false;
  std::optional<vdf::Document> accounts = ReadDocument(files.accountFile, false, error);
  if (!accounts) return false;
  const std::string before = accounts->Bytes();

  if (!SetOrFail(*registry, SteamValue("AutoLoginUser"), accountName, files.registryFile, error)) {
    return false;
  }
  if (!SetAccountFlags(*accounts, accountName)) {
    return Fail(error, files.accountFile + ": cannot set the account's flags");
  }

  if (!WriteRegistry(files.registryFile, *registry, error)) return false;
  if (accounts->Bytes() == before) return true;
  if (!Replace(files.accountFile + ".bak", before, error)) return false;
  return Replace(files.accountFile, accounts->Bytes(), error);
}

bool WriteRememberPasswordOn(const LoginFiles& files, std::string* error) {
  std::optional<vdf::Document> registry = ReadDocument(files.registryFile, true, error);
  if (!registry) return false;
  if (!SetOrFail(*registry, SteamValue("RememberPassword"), "1", files.registryFile, error)) {
    return false;
  }
  return WriteRegistry(files.registryFile, *registry, error);
}

}  // namespace steam
