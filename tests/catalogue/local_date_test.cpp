// Timestamps to local dates at a given offset, the calendar split, and the date's text.
#include "catalogue/local_date.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <ostream>

void PrintTo(const catalogue::DateTime& d, std::ostream* out) {
  *out << d.year << '-' << d.month << '-' << d.day << ' ' << d.hour << ':' << d.minute << ':'
       << d.second;
}

namespace {

constexpr std::int64_t kHour = 36'000'000'000;

struct DateCase {
  std::int64_t timestamp;
  std::int64_t offset;
  catalogue::DateTime date;
};

TEST(TimestampToLocalDate, ScalesByDigitCountAndTakesTheLocalDate) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const DateCase cases[] = {
      // 2018-04-29 11:06:40 UTC: seconds, milliseconds and ticks since 1970 alike
      {1525000000, 8 * kHour, {2018, 4, 29}},
      {1525000000000, 8 * kHour, {2018, 4, 29}},
      {15250000000000000, 8 * kHour, {2018, 4, 29}},
      // 2018-04-29 20:00:00 UTC is the next day at UTC+8
      {1525032000, 8 * kHour, {2018, 4, 30}},
      {1525032000000, 8 * kHour, {2018, 4, 30}},
      {1525032000, 0, {2018, 4, 29}},
      // nine digits are scaled by 10^8
      {999999999, 8 * kHour, {2286, 11, 21}},
      // an empty timestamp is 0, which is 1970-01-01 00:00 UTC
      {0, 8 * kHour, {1970, 1, 1}},
      {0, -5 * kHour, {1969, 12, 31}},
      // a single digit, negative or not, is scaled by 10^16
      {1, 0, {2001, 9, 9}},
      {-1, 0, {1938, 4, 24}},
      // a negative tick count, or one past the range, can't be split: 1 January of the year 100
      {-20, 8 * kHour, {100, 1, 1}},
      {kMin, 8 * kHour, {100, 1, 1}},
      {kMin, -5 * kHour, {100, 1, 1}},
      {kMax, 8 * kHour, {100, 1, 1}},
      {kMax, -5 * kHour, {100, 1, 1}},
      {-11644473600, -5 * kHour, {100, 1, 1}},
      // the largest tick count the split takes, and past it once the offset is added
      {9223372036854775807 - 116444736000000000 - 36'000'000'000, 0, {30828, 9, 14}},
      {9223372036854775807 - 116444736000000000 - 36'000'000'000, 8 * kHour, {100, 1, 1}},
      // -11 still lands after 1601: -1.1 * 10^17 ticks from 1970
      {-11, 0, {1621, 6, 4}},
      // 17 digits past 2^53 round to the nearest double, here exactly midnight; an exact sum in
      // wider precision would give the day before
      {10000799999999999, 0, {2001, 9, 10}},
  };
  for (const DateCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.timestamp << " at offset " << c.offset / kHour << "h");
    EXPECT_EQ(catalogue::TimestampToLocalDate(c.timestamp, c.offset), c.date);
  }
}

TEST(SplitFileTime, CoversTheSystemsRange) {
  const catalogue::SplitTime first = catalogue::SplitFileTime(0);
  EXPECT_TRUE(first.ok);
  EXPECT_EQ(first.time, (catalogue::DateTime{1601, 1, 1, 0, 0, 0}));

  const catalogue::SplitTime example = catalogue::SplitFileTime(131694736000000000 + 8 * kHour);
  EXPECT_TRUE(example.ok);
  EXPECT_EQ(example.time, (catalogue::DateTime{2018, 4, 29, 19, 6, 40}));

  const catalogue::SplitTime leapDay =
      catalogue::SplitFileTime(125962560000000000);  // 2000-02-29 00:00 UTC
  EXPECT_EQ(leapDay.time, (catalogue::DateTime{2000, 2, 29, 0, 0, 0}));

  const catalogue::SplitTime last =
      catalogue::SplitFileTime(std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(last.ok);
  EXPECT_EQ(last.time, (catalogue::DateTime{30828, 9, 14, 2, 48, 5}));

  const catalogue::SplitTime negative = catalogue::SplitFileTime(-1);
  EXPECT_FALSE(negative.ok);
  EXPECT_EQ(negative.time, catalogue::DateTime{});
}

struct TextCase {
  catalogue::DateTime date;
  const char* text;  // UTF-8
};

TEST(DateToText, WritesTheDateAndTheTimeDownToItsLastNonZeroPart) {
  const TextCase cases[] = {
      {{2018, 4, 29, 0, 0, 0}, "2018年4月29日"},
      {{100, 1, 1, 0, 0, 0}, "100年1月1日"},
      {{2018, 4, 29, 7, 0, 0}, "2018年4月29日7时"},
      {{2018, 4, 29, 0, 5, 0}, "2018年4月29日0时5分"},
      {{2018, 4, 29, 0, 0, 9}, "2018年4月29日0时0分9秒"},
      {{2018, 12, 3, 19, 6, 40}, "2018年12月3日19时6分40秒"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(catalogue::DateToText(c.date), TextFromUtf8(c.text));
  }
}

}  // namespace
