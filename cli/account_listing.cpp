#include "cli/account_listing.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/local_date.h"
#include "catalogue/timestamp.h"
#include "platform/text/codepage.h"

namespace cli {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;

// Well-formed UTF-8 of the text: each ill-formed part becomes U+FFFD. ASCII, the account
// names and ids, is well-formed as it stands.
std::string WellFormed(std::string_view utf8) {
  const bool ascii = std::all_of(utf8.begin(), utf8.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  return ascii ? std::string(utf8) : Utf8FromWide(WideFromUtf8(utf8));
}

// The JSON string literal of the text, appended to out.
void AppendJsonString(std::string& out, std::string_view utf8);

// The window's scaling: a timestamp of d digits is multiplied by 10^(17-d), so seconds and
// milliseconds alike come out as ticks since 1970; computed in double precision.
std::optional<std::int64_t> TicksOf(std::int64_t timestamp) {
  int digits = 1;
  for (std::int64_t x = timestamp; x / 10 >= 1; x /= 10) ++digits;
  double multiplier = 1.0;
  for (int i = digits; i < 17; ++i) multiplier *= 10.0;
  const double ticks =
      static_cast<double>(timestamp) * multiplier + static_cast<double>(kUnixEpochTicks);
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(ticks > -kLimit && ticks < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(ticks);
}

std::string OffsetText(std::int64_t offsetTicks) {
  const std::int64_t minutes = offsetTicks / (60 * kTicksPerSecond);
  const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", minutes < 0 ? '-' : '+',
                static_cast<int>(magnitude / 60), static_cast<int>(magnitude % 60));
  return buffer;
}

const char* Boolean(bool value) { return value ? "true" : "false"; }

}  // namespace

std::optional<std::string> IsoLocalTime(std::int64_t timestamp, std::int64_t offsetTicks) {
  const std::optional<std::int64_t> ticks = TicksOf(timestamp);
  std::int64_t local = 0;
  if (!ticks || __builtin_add_overflow(*ticks, offsetTicks, &local)) return std::nullopt;
  const catalogue::SplitTime split = catalogue::SplitFileTime(local);
  // Years past 9999 have no four-digit form.
  if (!split.ok || split.time.year > 9999) return std::nullopt;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", split.time.year,
                split.time.month, split.time.day, split.time.hour, split.time.minute,
                split.time.second);
  return std::string(buffer) + OffsetText(offsetTicks);
}

std::string DateLabel(const std::string& timestampText, std::int64_t offsetTicks) {
  // The window reads the timestamp as code page 936 text (full-width digits count as digits).
  const Text cp936 = Cp936FromWide(WideFromUtf8(timestampText));
  const Text label = catalogue::DateToText(
      catalogue::TimestampToLocalDate(catalogue::ReadTimestamp(cp936), offsetTicks));
  return Utf8FromWide(WideFromCp936(label));
}

std::string JsonString(std::string_view utf8) {
  std::string out;
  AppendJsonString(out, utf8);
  return out;
}

namespace {

void AppendJsonString(std::string& out, std::string_view utf8) {
  const std::string text = WellFormed(utf8);
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (c < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", c);
      out += escape;
    } else if (c == 0xE2 && i + 2 < text.size() &&
               static_cast<unsigned char>(text[i + 1]) == 0x80 &&
               (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                static_cast<unsigned char>(text[i + 2]) == 0xA9)) {
      // The line and paragraph separators end a line in script source that embeds the text.
      out += static_cast<unsigned char>(text[i + 2]) == 0xA8 ? "\\u2028" : "\\u2029";
      i += 2;
    } else {
      out += static_cast<char>(c);
    }
  }
  out += '"';
}

}  // namespace

std::string OneLine(std::string_view utf8) {
  std::string text = WellFormed(utf8);
  for (char& c : text) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return text;
}

std::string ListText(const std::vector<Account>& accounts, std::int64_t offsetTicks) {
  const std::optional<std::size_t> mostRecent = MostRecentIndex(accounts);
  std::string out;
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const Account& account = accounts[i];
    out += mostRecent == i ? "* " : "  ";
    out += OneLine(account.accountName);
    out += '\t';
    out += OneLine(account.personaName);
    out += '\t';
    out += DateLabel(account.timestampText, offsetTicks);
    out += account.savedSignIn ? "\tsaved sign-in\n" : "\tasks for its password\n";
  }
  return out;
}

std::string ListJson(const std::vector<Account>& accounts, std::int64_t offsetTicks) {
  if (accounts.empty()) return "[]\n";
  const std::optional<std::size_t> mostRecent = MostRecentIndex(accounts);
  std::string out = "[\n";
  // The names and the field names, and room for the rest: one allocation for most lists.
  std::size_t estimate = 0;
  for (const Account& account : accounts) {
    estimate +=
        200 + account.steamId.size() + account.accountName.size() + account.personaName.size();
  }
  out.reserve(estimate);
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const Account& account = accounts[i];
    const std::optional<std::string> lastLogin =
        account.timestamp ? IsoLocalTime(*account.timestamp, offsetTicks) : std::nullopt;
    out += "  {\"steamId\": ";
    AppendJsonString(out, account.steamId);
    out += ", \"accountName\": ";
    AppendJsonString(out, account.accountName);
    out += ", \"personaName\": ";
    AppendJsonString(out, account.personaName);
    out += ", \"lastLogin\": ";
    if (lastLogin) {
      AppendJsonString(out, *lastLogin);
    } else {
      out += "null";
    }
    out += ", \"timestamp\": ";
    out += account.timestamp ? std::to_string(*account.timestamp) : std::string("null");
    out += ", \"mostRecent\": ";
    out += Boolean(mostRecent == i);
    out += ", \"rememberPassword\": ";
    out += Boolean(account.rememberPassword);
    out += ", \"allowAutoLogin\": ";
    out += Boolean(account.allowAutoLogin);
    out += ", \"savedSignIn\": ";
    out += Boolean(account.savedSignIn);
    out += i + 1 < accounts.size() ? "},\n" : "}\n";
  }
  out += "]\n";
  return out;
}

}  // namespace cli
