// Reading numbers out of JSON texts and writing doubles as decimal text.

#include "json/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/text/half_width.h"
#include "platform/text/text.h"

namespace {

// Both pairs of bounds are 64-bit so that one call form takes either range: the limits passed to
// LeadingInteger, not its result type, decide where it saturates.
constexpr std::int64_t kInt32Min = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kInt64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::int64_t kInt64Max = std::numeric_limits<std::int64_t>::max();

// Reading takes an optional sign and the digits right after it, then stops, so "3.9" gives 3 and
// "1e+21" gives 1. With no digit in that place, as in "--5" or " 5", the result is 0.
TEST(NumberTextTest, LeadingIntegerStopsAtTheFirstOtherCharacterAndSaturates) {
  struct Case {
    Text text;
    std::int64_t int32;
    std::int64_t int64;
  };
  const Case cases[] = {
      {"42", 42, 42},
      {"-7", -7, -7},
      {"+5", 5, 5},
      {"3.9", 3, 3},
      {"1e+21", 1, 1},
      {"12abc", 12, 12},
      {"\"5\"", 0, 0},  // a string keeps its quotes
      {"", 0, 0},
      {"-", 0, 0},
      {"--5", 0, 0},
      {" 5", 0, 0},
      {"2147483647", kInt32Max, kInt32Max},
      {"2147483648", kInt32Max, 2147483648LL},
      {"-2147483648", kInt32Min, -2147483648LL},
      {"-2147483649", kInt32Min, -2147483649LL},
      {"9223372036854775807", kInt32Max, kInt64Max},
      {"9223372036854775808", kInt32Max, kInt64Max},
      {"-9223372036854775808", kInt32Min, kInt64Min},
      {"-9223372036854775809", kInt32Min, kInt64Min},
      {"99999999999999999999999999", kInt32Max, kInt64Max},
      {"-99999999999999999999999999", kInt32Min, kInt64Min},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Each text is read under both ranges: "2147483648" is clamped to 2147483647 by the narrow one
    // and comes back whole from the wide one.
    EXPECT_EQ(LeadingInteger(c.text, kInt32Min, kInt32Max), c.int32);
    EXPECT_EQ(LeadingInteger(c.text, kInt64Min, kInt64Max), c.int64);
  }
}

// HalfWidthText has to run first, and the readers then work on its result: "－４５" becomes "-45" and
// reads as -45.
TEST(NumberTextTest, FullWidthDigitsAndSignsReadAsTheirHalfWidthForms) {
  EXPECT_EQ(LeadingInteger(HalfWidthText(TextFromUtf8("１２３")), kInt64Min, kInt64Max), 123);
  EXPECT_EQ(LeadingInteger(HalfWidthText(TextFromUtf8("－４５")), kInt64Min, kInt64Max), -45);
  EXPECT_EQ(LeadingDouble(HalfWidthText(TextFromUtf8("２．５"))), 2.5);
}

// The longest number at the start counts. An exponent without digits is dropped, so "7e+" gives 7,
// and "0x10" stops at the x with 0. Too large a value becomes infinity with its sign, too small a
// one 0.
TEST(NumberTextTest, LeadingDouble) {
  struct Case {
    Text text;
    double value;
  };
  const double inf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {"1.5", 1.5},
      {"-2.5e3", -2500},
      {"1e-7", 1e-7},
      {"1E+2", 100},
      {"0.1", 0.1},
      {".5", 0.5},
      {"5.", 5},
      {"5.x", 5},
      {"7e", 7},
      {"7e+", 7},
      {"abc", 0},
      {"", 0},
      {"-", 0},
      {".", 0},
      {"\"5\"", 0},
      {"1e999", inf},
      {"-1e999", -inf},
      {"1e-999", 0},
      {"0.000e999", 0},
      {"4.9e-324", 4.9e-324},
      {"1.7976931348623157e308", DBL_MAX},
      {"12,5", 12},
      {"0x10", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(LeadingDouble(c.text), c.value);
  }
  // -0.0 compares equal to 0.0, so only the sign bit can show that the minus was kept.
  EXPECT_TRUE(std::signbit(LeadingDouble("-0")));
}

TEST(NumberTextTest, NarrowToFloatRoundsTheIeeeWay) {
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_EQ(NarrowToFloat(3.5), 3.5f);
  EXPECT_EQ(NarrowToFloat(1e39), inf);
  EXPECT_EQ(NarrowToFloat(-1e300), -inf);
  EXPECT_EQ(NarrowToFloat(FLT_MAX), FLT_MAX);
  // FLT_MAX is 0x1.fffffep127 and the next step up would be 2^128, so the halfway point between
  // them is 0x1.ffffffp127.
  EXPECT_EQ(NarrowToFloat(0x1.fffffefffp127), FLT_MAX);  // just below halfway: rounds down
  EXPECT_EQ(NarrowToFloat(0x1.ffffffp127), inf);         // halfway: rounds to even, up
  EXPECT_TRUE(std::isnan(NarrowToFloat(std::nan(""))));
}

TEST(NumberTextTest, TruncatedInt32) {
  EXPECT_EQ(TruncatedInt32(-1), -1);
  EXPECT_EQ(TruncatedInt32(2.9), 2);
  EXPECT_EQ(TruncatedInt32(-2.9), -2);
  EXPECT_EQ(TruncatedInt32(4294967295.0), kInt32Max);
  EXPECT_EQ(TruncatedInt32(-1e300), kInt32Min);
  EXPECT_EQ(TruncatedInt32(std::nan("")), 0);
}

// The whole text must be a number, unlike LeadingDouble, which is content with a prefix: it reads
// ".5" and "5.", while ".5" and "1." are refused here.
TEST(NumberTextTest, DecimalNumbersAreJsonNumbersWithAnOptionalSign) {
  const Text numbers[] = {"0", "12", "-1.5e3", "+7", "1E-7", "0.25", "-0", "1e+308"};
  for (const Text& text : numbers) EXPECT_TRUE(IsDecimalNumber(text)) << text;
  const Text others[] = {"",       "+",        "-",        "007",   "1.",      ".5", "1e",
                         "0x10",   "1+1",      "Infinity", "NaN",   "1 ",      " 1", "1e5x",
                         "mark()", "1;mark()", "--1",      "1_000", "\xA3\xB1"};
  for (const Text& text : others) EXPECT_FALSE(IsDecimalNumber(text)) << text;
}

// Six decimals are kept only if they read back as the same double. 0.1 + 0.2 would become 0.3,
// another double, so it gets all 17 digits; no exponent is written even for 1e20.
TEST(NumberTextTest, DoubleTextKeepsSixDecimalsWhereTheyLoseNothing) {
  struct Case {
    double value;
    Text text;
  };
  const Case cases[] = {
      {2.5, "2.5"},
      {0.1, "0.1"},
      {123.456, "123.456"},
      {-3, "-3"},
      {0, "0"},
      {1.25e-4, "0.000125"},
      {1e20, "100000000000000000000"},
      {18446744073709551616.0, "18446744073709551616"},  // six decimals write every digit
      {1e-7, "0.0000001"},                               // six decimals would give 0
      {0.1 + 0.2, "0.30000000000000004"},
      {1.0 / 3, "0.3333333333333333"},
      {-2.5e-10, "-0.00000000025"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Text text = DoubleText(c.value);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(LeadingDouble(text), c.value);
  }
  // Compared as text, since -0.0 and 0.0 are equal as numbers.
  EXPECT_EQ(DoubleText(-0.0), "-0");
  const Text tiny = DoubleText(4.9e-324);
  EXPECT_EQ(LeadingDouble(tiny), 4.9e-324);
  EXPECT_EQ(LeadingDouble(DoubleText(DBL_MAX)), DBL_MAX);
}

}  // namespace
