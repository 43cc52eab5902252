#include "cli/accounts.h"

#include <limits>
#include <vector>

#include "vdf/vdf_scan.h"
#include "vdf/vdf_text.h"

namespace cli {
namespace {

// The fields an account entry gives, each taken from its first counting copy, keys in any case.
// Older clients write "mostrecent", current ones "MostRecent".
enum Field : unsigned {
  kAccountName,
  kPersonaName,
  kTimestamp,
  kRememberPassword,
  kAllowAutoLogin,
  kMostRecent,
  kAutoLogin,
  kFieldCount
};
constexpr std::string_view kFieldKeys[kFieldCount] = {
    "AccountName",    "PersonaName", "Timestamp", "RememberPassword",
    "AllowAutoLogin", "MostRecent",  "AutoLogin"};

// Reads the accounts while the file is scanned, so that no tree of the whole file is held: a
// listing of a large file keeps only its bytes and the accounts.
class AccountsVisitor final : public vdf::Visitor {
 public:
  explicit AccountsVisitor(std::vector<Account>& accounts) : accounts_(accounts) {}

  void Section(std::string_view key, bool counts) override {
    ++depth_;
    if (skipFrom_ != 0) return;
    if (!counts) {
      skipFrom_ = depth_;
    } else if (depth_ == 1) {
      if (!vdf::EqualsIgnoringAsciiCase(key, "users")) skipFrom_ = depth_;
    } else if (depth_ == 2) {
      accounts_.emplace_back();
      accounts_.back().steamId = std::string(key);
      seen_ = 0;
    } else {
      skipFrom_ = depth_;  // a section inside an account holds none of its fields
    }
  }

  void EndSection() override {
    if (depth_ == 2 && skipFrom_ == 0) Finish(accounts_.back());
    if (skipFrom_ == depth_) skipFrom_ = 0;
    --depth_;
  }

  void Value(std::string_view key, std::string_view value, bool counts) override {
    if (depth_ != 2 || skipFrom_ != 0 || !counts) return;
    for (unsigned field = 0; field < kFieldCount; ++field) {
      if (!vdf::EqualsIgnoringAsciiCase(key, kFieldKeys[field])) continue;
      if (seen_ & (1u << field)) return;
      seen_ |= 1u << field;
      Take(accounts_.back(), static_cast<Field>(field), value);
      return;
    }
  }

 private:
  static void Take(Account& account, Field field, std::string_view value) {
    const bool one = value == "1";
    switch (field) {
      case kAccountName:
        account.accountName = std::string(value);
        break;
      case kPersonaName:
        account.personaName = std::string(value);
        break;
      case kTimestamp:
        account.timestampText = std::string(value);
        break;
      case kRememberPassword:
        account.rememberPassword = one;
        break;
      case kAllowAutoLogin:
        account.allowAutoLogin = one;
        break;
      case kMostRecent:
        account.mostRecentFlag = one;
        break;
      case kAutoLogin:
        account.autoLoginFlag = one;
        break;
      case kFieldCount:
        break;
    }
  }

  static void Finish(Account& account) { account.timestamp = DecimalNumber(account.timestampText); }

  std::vector<Account>& accounts_;
  int depth_ = 0;
  int skipFrom_ = 0;   // the depth of the section being passed over; 0 for none
  unsigned seen_ = 0;  // the fields the current account has had
};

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
    // The bound is the lowest value that can still take this digit. After 922337203685477580 a
    // digit 8 passes and gives exactly the minimum, while for a 9 the bound is one higher and the
    // number is refused.
    if (value < (kMin + digit) / 10) return std::nullopt;
    value = value * 10 - digit;
  }
  if (negative) return value;
  // The minimum has no positive counterpart in 64 bits, so negating it would overflow.
  if (value == kMin) return std::nullopt;
  return -value;
}

AccountsRead ReadAccounts(std::string bytes) {
  AccountsRead read;
  // The file's bytes go when the accounts are read.
  const std::string file = std::move(bytes);
  AccountsVisitor visitor(read.accounts);
  vdf::ReadError error;
  if (!vdf::Scan(file, visitor, &error)) {
    read.accounts.clear();
    read.errorLine = error.line;
    read.errorReason = error.reason;
    return read;
  }
  read.ok = true;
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
    // Overwriting on each hit makes the last flagged entry win.
    if (accounts[i].mostRecentFlag) flagged = i;
    if (accounts[i].autoLoginFlag) autoLogin = i;
    // An account without a readable timestamp counts as older than every one with it.
    const auto& best = accounts[latest].timestamp;
    const auto& here = accounts[i].timestamp;
    // While the best so far has no timestamp, the next entry replaces it, whatever it holds.
    // Timestamps none, 5, none, 5 move latest through 0, 1, 1, 3; with no timestamps at all the
    // last entry wins.
    if (!best || (here && *here >= *best)) latest = i;
  }
  if (flagged) return flagged;
  if (autoLogin) return autoLogin;
  return latest;
}

}  // namespace cli
