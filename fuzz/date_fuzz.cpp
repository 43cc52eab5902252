// The timestamp and date steps: reading the client's timestamp text, turning it into a local
// date, splitting file times and writing dates out. Decimal text of a number reads as that
// number; every date stays within the calendar's bounds; every text is whole code page 936.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "catalogue/local_date.h"
#include "catalogue/timestamp.h"
#include "fuzz/fuzz_check.h"
#include "platform/text/half_width.h"

namespace {

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

void CheckCalendarDate(const catalogue::DateTime& d) {
  FUZZ_CHECK(d.month >= 1 && d.month <= 12);
  FUZZ_CHECK(d.day >= 1 && d.day <= DaysInMonth(d.year, d.month));
  FUZZ_CHECK(d.hour >= 0 && d.hour < 24 && d.minute >= 0 && d.minute < 60);
  FUZZ_CHECK(d.second >= 0 && d.second < 60);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const auto number = in.ConsumeIntegral<std::int64_t>();
  const auto offset = in.ConsumeIntegral<std::int64_t>();
  const auto ticks = in.ConsumeIntegral<std::int64_t>();
  const Text text = in.ConsumeRemainingBytesAsString();

  FUZZ_CHECK(catalogue::ReadTimestamp(std::to_string(number)) == number);
  const std::int64_t read = catalogue::ReadTimestamp(text);
  const Text halfWidth = HalfWidthText(text);
  FUZZ_CHECK(fuzz::IsWellFormedCp936(halfWidth));

  for (const std::int64_t timestamp : {number, read}) {
    const catalogue::DateTime date = catalogue::TimestampToLocalDate(timestamp, offset);
    CheckCalendarDate(date);
    FUZZ_CHECK(date.year >= 100);
    FUZZ_CHECK(date.hour == 0 && date.minute == 0 && date.second == 0);
    FUZZ_CHECK(fuzz::IsWellFormedCp936(catalogue::DateToText(date)));
  }

  const catalogue::SplitTime split = catalogue::SplitFileTime(ticks);
  FUZZ_CHECK(split.ok == (ticks >= 0));
  if (split.ok) {
    CheckCalendarDate(split.time);
    FUZZ_CHECK(fuzz::IsWellFormedCp936(catalogue::DateToText(split.time)));
  }
  return 0;
}
