#include "steam/login_users_edit.h"

#include <string_view>
#include <utility>
#include <vector>

#include "vdf/vdf_document.h"
#include "vdf/vdf_text.h"

namespace steam {
namespace {

// The flags every client generation reads to pick the account it signs in: AutoLogin since
// July 2026, MostRecent and AllowAutoLogin before.
constexpr std::string_view kFlags[] = {"AutoLogin", "MostRecent", "AllowAutoLogin"};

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
    for (std::string_view flag : kFlags) {
      const vdf::Node* value = account->Find(flag);
      if (!value || value->IsSection()) continue;
      if (!document.SetValue({"users", steamId, flag}, chosen ? "1" : "0")) return false;
      account = document.Find({"users", steamId});
    }
  }
  return true;
}

// The chosen account's offline choice, its keys added where missing.
bool SetOfflineChoice(vdf::Document& document, const std::string& accountName,
                      OfflineChoice offline) {
  if (offline == OfflineChoice::kAsItIs) return true;
  const vdf::Node* users = document.Root().Find("users");
  if (!users || !users->IsSection()) return true;
  std::string steamId;
  for (const vdf::Node& account : users->Children()) {
    const vdf::Node* name = account.IsSection() ? account.Find("AccountName") : nullptr;
    if (name && !name->IsSection() && vdf::EqualsIgnoringAsciiCase(name->Value(), accountName)) {
      steamId = account.Key();
      break;
    }
  }
  if (steamId.empty()) return true;
  return document.SetValue({"users", steamId, "WantsOfflineMode"},
                           offline == OfflineChoice::kOffline ? "1" : "0") &&
         document.SetValue({"users", steamId, "SkipOfflineModeWarning"}, "1");
}

}  // namespace

std::optional<std::string> SwitchedAccountFile(std::string bytes, const std::string& accountName,
                                               OfflineChoice offline, std::string* error) {
  vdf::ReadError readError;
  std::optional<vdf::Document> document = vdf::Document::Read(std::move(bytes), &readError);
  if (!document) {
    if (error) *error = "line " + std::to_string(readError.line) + ": " + readError.reason;
    return std::nullopt;
  }
  if (!SetAccountFlags(*document, accountName) ||
      !SetOfflineChoice(*document, accountName, offline)) {
    if (error) *error = "cannot set the account's flags";
    return std::nullopt;
  }
  return document->Bytes();
}

}  // namespace steam
