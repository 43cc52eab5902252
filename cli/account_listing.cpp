#include "cli/account_listing.h"

#include <algorithm>
#include <cstdio>

#include "catalogue/local_date.h"
#include "catalogue/timestamp.h"
#include "cli/language.h"
#include "cli/messages.h"
#include "platform/text/codepage.h"
#include "vdf/vdf_text.h"

namespace cli {
namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
// The file time of 1970-01-01 00:00 UTC: 11,644,473,600 seconds after 1601, times ten million.
constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;

// Well-formed UTF-8 of the text: each ill-formed part becomes U+FFFD. Text the key-value files
// may hold (well-formed, no control byte but tab and line breaks), as nearly every name is,
// stands as it is.
std::string WellFormed(std::string_view utf8) {
  if (vdf::FindBinaryByte(utf8) == std::string_view::npos) return std::string(utf8);
  return Utf8FromWide(WideFromUtf8(utf8));
}

// Two digits of value (0-99), appended.
void AppendTwoDigits(std::string& out, int value) {
  out += static_cast<char>('0' + value / 10);
  out += static_cast<char>('0' + value % 10);
}

// Collects the output and hands it on in pieces, so that a long list is never held whole.
class Chunks {
 public:
  explicit Chunks(const ListOutput& write) : write_(write) { text_.reserve(kSize + 4096); }
  ~Chunks() { Flush(); }
  Chunks(const Chunks&) = delete;
  Chunks& operator=(const Chunks&) = delete;

  std::string& Text() { return text_; }
  // Hands on what is gathered once it reaches the size of a piece.
  void Line() {
    if (text_.size() >= kSize) Flush();
  }

 private:
  static constexpr std::size_t kSize = 1 << 16;
  void Flush() {
    if (!text_.empty()) write_(text_);
    text_.clear();
  }
  const ListOutput& write_;
  std::string text_;
};

// The JSON string literal of the text, appended to out.
void AppendJsonString(std::string& out, std::string_view utf8);

// The window's scaling: a timestamp of d digits is multiplied by 10^(17-d), so seconds and
// milliseconds alike come out as ticks since 1970; computed in double precision.
std::optional<std::int64_t> TicksOf(std::int64_t timestamp) {
  // 1600000000 has 10 digits and is multiplied by 10^7; 1600000000000 has 13 and is multiplied by
  // 10^4; both give 1.6e16 ticks. Zero and negative numbers never enter the loop and count as one
  // digit, and from 17 digits on the multiplier stays 1.
  int digits = 1;
  for (std::int64_t x = timestamp; x / 10 >= 1; x /= 10) ++digits;
  double multiplier = 1.0;
  for (int i = digits; i < 17; ++i) multiplier *= 10.0;
  const double ticks =
      static_cast<double>(timestamp) * multiplier + static_cast<double>(kUnixEpochTicks);
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  // Casting a double outside the 64-bit range is undefined, so the range is tested first. The
  // limit is written as 2^63 because the largest 64-bit integer has no exact double.
  if (!(ticks > -kLimit && ticks < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(ticks);
}

// "+08:00": the sign, hours of at least two digits, minutes.
void AppendOffset(std::string& out, std::int64_t offsetTicks) {
  const std::int64_t minutes = offsetTicks / (60 * kTicksPerSecond);
  const std::int64_t magnitude = minutes < 0 ? -minutes : minutes;
  out += minutes < 0 ? '-' : '+';
  const std::int64_t hours = magnitude / 60;
  if (hours < 100) {
    AppendTwoDigits(out, static_cast<int>(hours));
  } else {
    out += std::to_string(hours);
  }
  out += ':';
  AppendTwoDigits(out, static_cast<int>(magnitude % 60));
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
  // Written digit by digit: a listing formats one for every account.
  std::string text;
  text.reserve(25);
  AppendTwoDigits(text, split.time.year / 100);
  AppendTwoDigits(text, split.time.year % 100);
  text += '-';
  AppendTwoDigits(text, split.time.month);
  text += '-';
  AppendTwoDigits(text, split.time.day);
  text += 'T';
  AppendTwoDigits(text, split.time.hour);
  text += ':';
  AppendTwoDigits(text, split.time.minute);
  text += ':';
  AppendTwoDigits(text, split.time.second);
  AppendOffset(text, offsetTicks);
  return text;
}

std::string DateLabel(const std::string& timestampText, std::int64_t offsetTicks) {
  // The window reads the timestamp as code page 936 text (full-width digits count as digits).
  const Text cp936 = Cp936FromWide(WideFromUtf8(timestampText));
  const catalogue::DateTime date =
      catalogue::TimestampToLocalDate(catalogue::ReadTimestamp(cp936), offsetTicks);
  if (CurrentLanguage() == Language::kChinese)
    return Utf8FromWide(WideFromCp936(catalogue::DateToText(date)));
  // ISO 8601 elsewhere: the date, and the time of day when it is not midnight.
  char buffer[64];
  int length =
      std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
  if (date.hour != 0 || date.minute != 0 || date.second != 0) {
    length += std::snprintf(buffer + length, sizeof buffer - static_cast<std::size_t>(length),
                            " %02d:%02d:%02d", date.hour, date.minute, date.second);
  }
  return std::string(buffer, static_cast<std::size_t>(length));
}

std::string JsonString(std::string_view utf8) {
  std::string out;
  AppendJsonString(out, utf8);
  return out;
}

namespace {

void AppendJsonString(std::string& out, std::string_view utf8) {
  // Repairing the text first lets the loop copy bytes from 0x80 up unchanged and still produce
  // valid UTF-8.
  const std::string text = WellFormed(utf8);
  out += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    switch (c) {
      case '"':
        out += "\\\"";
        // Each continue goes on to the next byte of the for loop; only the default case reaches
        // the tests below the switch.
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
      // Skips the two trailing bytes of the three-byte sequence, which the escape already stands
      // for.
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
    // Bytes of multi-byte characters are all 0x80 or above, so they are left alone. A tab in a
    // nickname has to go because ListText separates its columns with tabs.
    if (byte < 0x20 || byte == 0x7F) c = ' ';
  }
  return text;
}

std::string ListText(const std::vector<Account>& accounts, std::int64_t offsetTicks) {
  std::string out;
  WriteListText(accounts, offsetTicks, [&out](std::string_view piece) { out += piece; });
  return out;
}

std::string ListJson(const std::vector<Account>& accounts, std::int64_t offsetTicks) {
  std::string out;
  WriteListJson(accounts, offsetTicks, [&out](std::string_view piece) { out += piece; });
  return out;
}

void WriteListText(const std::vector<Account>& accounts, std::int64_t offsetTicks,
                   const ListOutput& write) {
  const std::optional<std::size_t> mostRecent = MostRecentIndex(accounts);
  Chunks chunks(write);
  std::string& out = chunks.Text();
  for (std::size_t i = 0; i < accounts.size(); ++i) {
    const Account& account = accounts[i];
    out += mostRecent == i ? "* " : "  ";
    out += OneLine(account.accountName);
    out += '\t';
    out += OneLine(account.personaName);
    out += '\t';
    out += DateLabel(account.timestampText, offsetTicks);
    out += '\t';
    out += Say(account.savedSignIn ? kSavedSignInWord : kAsksForPasswordWord);
    out += '\n';
    chunks.Line();
  }
}

void WriteListJson(const std::vector<Account>& accounts, std::int64_t offsetTicks,
                   const ListOutput& write) {
  if (accounts.empty()) {
    write("[]\n");
    return;
  }
  const std::optional<std::size_t> mostRecent = MostRecentIndex(accounts);
  Chunks chunks(write);
  std::string& out = chunks.Text();
  out += "[\n";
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
    chunks.Line();
  }
  out += "]\n";
}

}  // namespace cli
