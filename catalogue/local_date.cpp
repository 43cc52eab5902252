#include "catalogue/local_date.h"

#include <cstdio>
#include <optional>
#include <string>

#include "platform/time/local_offset.h"

namespace catalogue {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
constexpr std::int64_t kUnixEpochTicks = 116'444'736'000'000'000;  // 1970-01-01 as a file time
constexpr std::int64_t kDaysFrom1601To1970 = 134'774;

// Exact powers of ten, so that both builds start from the same double whatever their pow gives.
constexpr double kPowersOfTen[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7, 1e8,
                                   1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16};

int DigitCount(std::int64_t n) noexcept {
  int digits = 1;
  for (std::int64_t x = n; x / 10 >= 1; x /= 10) ++digits;
  return digits;
}

// Truncation toward zero. A value outside the 64-bit range is no tick count at all and fails
// like one the calendar split can't take; left to the processor's conversion it would come out
// as the most negative value, which a negative offset would then turn into a date in 30828.
std::optional<std::int64_t> TruncateToTicks(double value) noexcept {
  constexpr double kLimit = 9223372036854775808.0;  // 2^63
  if (!(value > -kLimit && value < kLimit)) return std::nullopt;
  return static_cast<std::int64_t>(value);
}

// The offset moves the ticks; a sum past either end of the range is beyond the calendar too.
std::optional<std::int64_t> AddOffset(std::int64_t ticks, std::int64_t offset) noexcept {
  std::int64_t sum = 0;
  if (__builtin_add_overflow(ticks, offset, &sum)) return std::nullopt;
  return sum;
}

bool IsLeapYear(int year) noexcept { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) noexcept {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
void CivilFromDays(std::int64_t days, int& year, int& month, int& day) noexcept {
  days += 719'468;
  const std::int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const std::int64_t dayOfEra = days - era * 146'097;
  const std::int64_t yearOfEra =
      (dayOfEra - dayOfEra / 1'460 + dayOfEra / 36'524 - dayOfEra / 146'096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
  month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

DateTime BoundedDate(int year, int month, int day) noexcept {
  DateTime date;
  date.year = year < 100 ? 100 : year;
  date.month = month < 1 ? 1 : (month > 12 ? 12 : month);
  const int lastDay = DaysInMonth(date.year, date.month);
  date.day = day < 1 ? 1 : (day > lastDay ? lastDay : day);
  return date;
}

}  // namespace

// The system's split takes the ticks as unsigned and refuses any with the top bit set, which
// is every negative tick count here.
SplitTime SplitFileTime(std::int64_t ticks) noexcept {
  SplitTime split;
  if (ticks < 0) return split;
  std::int64_t days = ticks / kTicksPerDay;
  const std::int64_t secondOfDay = (ticks % kTicksPerDay) / kTicksPerSecond;
  split.ok = true;
  CivilFromDays(days - kDaysFrom1601To1970, split.time.year, split.time.month, split.time.day);
  split.time.hour = static_cast<int>(secondOfDay / 3'600);
  split.time.minute = static_cast<int>(secondOfDay / 60 % 60);
  split.time.second = static_cast<int>(secondOfDay % 60);
  return split;
}

// The timestamp's digit count decides its unit: it is scaled to a 17-digit number, so ten
// digits (seconds) and thirteen (milliseconds) since 1970 both become ticks. The product is
// formed in double precision, so values past 2^53 round. Whatever can't be split gives all
// fields 0, which the date's bounds make 1 January of the year 100.
DateTime TimestampToLocalDate(std::int64_t timestamp, std::int64_t offsetTicks) noexcept {
  const int digits = DigitCount(timestamp);
  const double multiplier = digits < 17 ? kPowersOfTen[17 - digits] : 1.0;
  const std::optional<std::int64_t> ticks = TruncateToTicks(
      static_cast<double>(timestamp) * multiplier + static_cast<double>(kUnixEpochTicks));
  const std::optional<std::int64_t> local = ticks ? AddOffset(*ticks, offsetTicks) : std::nullopt;
  const SplitTime split = local ? SplitFileTime(*local) : SplitTime{};
  return BoundedDate(split.time.year, split.time.month, split.time.day);
}

DateTime TimestampToLocalDate(std::int64_t timestamp) noexcept {
  return TimestampToLocalDate(timestamp, LocalOffsetTicksNow());
}

Text DateToText(const DateTime& date) {
  char buffer[128];
  int length =
      std::snprintf(buffer, sizeof buffer, "%d年%d月%d日", date.year, date.month, date.day);
  std::string text(buffer, static_cast<std::size_t>(length));
  if (date.second != 0) {
    length =
        std::snprintf(buffer, sizeof buffer, "%d时%d分%d秒", date.hour, date.minute, date.second);
  } else if (date.minute != 0) {
    length = std::snprintf(buffer, sizeof buffer, "%d时%d分", date.hour, date.minute);
  } else if (date.hour != 0) {
    length = std::snprintf(buffer, sizeof buffer, "%d时", date.hour);
  } else {
    length = 0;
  }
  text.append(buffer, static_cast<std::size_t>(length));
  return TextFromUtf8(text);
}

}  // namespace catalogue
