#include "cli/accounts.h"

#include <limits>
#include <vector>

#include "vdf/vdf_document.h"

namespace cli {
namespace {

std::string ValueOf(const vdf::Node& entry, std::string_view key) {
  const vdf::Node* node = entry.Find(key);
  return node && !node->IsSection() ? node->Value() : std::string();
}

bool IsOne(const vdf::Node& entry, std::string_view key) { return ValueOf(entry, key) == "1"; }

Account AccountFromEntry(const vdf::Node& entry) {
  Account account;
  account.steamId = entry.Key();
  account.accountName = ValueOf(entry, "AccountName");
  account.personaName = ValueOf(entry, "PersonaName");
  account.timestampText = ValueOf(entry, "Timestamp");
  account.timestamp = DecimalNumber(account.timestampText);
  account.rememberPassword = IsOne(entry, "RememberPassword");
  account.allowAutoLogin = IsOne(entry, "AllowAutoLogin");
  // Older clients write "mostrecent", current ones "MostRecent"; keys are found in any case.
  account.mostRecentFlag = IsOne(entry, "MostRecent");
  account.autoLoginFlag = IsOne(entry, "AutoLogin");
  return account;
}

}  // namespace

std::optional<std::int64_t> DecimalNumber(std::string_view text) {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  if (at == text.size()) return std::nullopt;
  // Gathered as a negative number so that the most negative value fits.
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    const int digit = text[at] - '0';
    if (value < (kMin + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (negative) return value;
  if (value == kMin) return std::nullopt;
  return -value;
}

AccountsRead ReadAccounts(std::string bytes) {
  AccountsRead read;
  vdf::ReadError error;
  const std::optional<vdf::Document> document = vdf::Document::Read(std::move(bytes), &error);
  if (!document) {
    read.errorLine = error.line;
    read.errorReason = error.reason;
    return read;
  }
  read.ok = true;
  const std::vector<const vdf::Node*> sections = document->Root().FindEvery("users");
  std::size_t count = 0;
  for (const vdf::Node* users : sections) count += users->Children().size();
  read.accounts.reserve(count);
  for (const vdf::Node* users : sections) {
    if (!users->IsSection()) continue;
    for (const vdf::Node& entry : users->Children()) {
      if (entry.Counts() && entry.IsSection()) read.accounts.push_back(AccountFromEntry(entry));
    }
  }
  return read;
}

std::vector<Account> ListedAccounts(std::vector<Account> accounts, bool all) {
  if (!all) {
    std::erase_if(accounts, [](const Account& account) { return !account.rememberPassword; });
  }
  return accounts;
}

std::optional<std::size_t> MostRecentIndex(const std::vector<Account>& accounts) {
  if (accounts.empty()) return std::nullopt;
  std::optional<std::size_t> flagged, autoLogin;
  std::size_t latest = 0;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    if (accounts[i].mostRecentFlag) flagged = i;
    if (accounts[i].autoLoginFlag) autoLogin = i;
    // An account without a readable timestamp counts as older than every one with it.
    const auto& best = accounts[latest].timestamp;
    const auto& here = accounts[i].timestamp;
    if (!best || (here && *here >= *best)) latest = i;
  }
  if (flagged) return flagged;
  if (autoLogin) return autoLogin;
  return latest;
}

}  // namespace cli
