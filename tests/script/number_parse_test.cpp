// The engine's reading of a number text, against the C library's strtod: every way a script
// reads one (a literal in source code, Number of a string, JSON.parse, parseFloat) gives the
// double nearest to the text, and of two equally near the one whose last mantissa bit is 0.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/script/script_host.h"

namespace {

class NumberParseTest : public ::testing::Test {
 protected:
  ScriptHost host;

  // Each reading of text must give the bits strtod gives.
  void ExpectEveryReadingIsStrtods(const std::string& text) {
    SCOPED_TRACE(text);
    const double expected = std::strtod(text.c_str(), nullptr);
    const std::string quoted = "'" + text + "'";
    for (const std::string& code : {"(" + text + ")", "Number(" + quoted + ")",
                                    "JSON.parse(" + quoted + ")", "parseFloat(" + quoted + ")"}) {
      SCOPED_TRACE(code);
      const ScriptValue value = host.Eval(code);
      ASSERT_EQ(value.kind, ScriptValueKind::Number);
      EXPECT_EQ(std::bit_cast<std::uint64_t>(value.number), std::bit_cast<std::uint64_t>(expected))
          << value.number << " vs " << expected;
    }
  }
};

// Texts chosen by hand: ties above 2^53 (odd integers there lie halfway between two doubles),
// ties written with a fraction or an exponent, a tie with a non-zero digit far behind it (no
// longer a tie), the edges of the double range and texts that are famously hard to round.
TEST_F(NumberParseTest, HandPickedTextsGiveStrtodsDouble) {
  const char* const texts[] = {
      "9007199254740993",  // 2^53 + 1: tie, to 2^53 (even)
      "9007199254740995",  // 2^53 + 3: tie, to 2^53 + 4 (even)
      "9007199254740997",  // 2^53 + 5: tie, to 2^53 + 4 (even), not up
      "9007199254740993.0",
      "9007199254740993.000000000000000000",  // zeros beyond the twentieth digit
      "900719925474099.3e1",
      "90071992547409930e-1",
      "9007199254740993.00000000001",  // just above the tie
      "9007199254740992.99999999999",  // just below it
      "18014398509481986",             // 2^54 + 2: tie, to 2^54
      "18014398509481990",             // 2^54 + 6: tie, to 2^54 + 8
      "9223372036854775808",           // 2^63
      "9223372036854776832",           // 2^63 + 1024: tie, to 2^63
      "9223372036854778880",           // 2^63 + 3072: tie, to 2^63 + 4096
      "18446744073709551615",          // 2^64 - 1
      "0.1",
      "0.2",
      "0.3",
      "1e23",
      "8.589973e9",
      "2.2250738585072011e-308",
      "2.2250738585072014e-308",
      "4.9406564584124654e-324",
      "2.4703282292062328e-324",
      "1.7976931348623157e308",
      "1.7976931348623158e308",
      "123456789012345678901",
      "0.000000000000000000001",
      "1.00000000000000011102230246251565",
  };
  for (const char* text : texts) ExpectEveryReadingIsStrtods(text);
}

// The two doubles around every halfway point, and the point itself, for doubles from 2^53 up to
// 2^64: all three are integers there, written out in full.
TEST_F(NumberParseTest, HalfwayIntegersAbove2To53GoToTheEvenDouble) {
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 1500; ++i) {
    const int bits = 54 + static_cast<int>(random() % 11);  // the double's magnitude: 2^53 to 2^64
    const std::uint64_t ulp = std::uint64_t{1} << (bits - 53);
    const std::uint64_t top = std::uint64_t{1} << (bits - 1);
    const std::uint64_t low = ((random() >> (64 - bits)) | top) & ~(ulp - 1);
    if (low > UINT64_MAX - ulp) continue;
    const std::uint64_t half = low + ulp / 2;
    for (const std::uint64_t value : {half, half - 1, half + 1}) {
      ExpectEveryReadingIsStrtods(std::to_string(value));
    }
  }
}

// Halfway points between doubles from 2^50 to 2^53, where the step between two doubles is
// 1/4, 1/2 or 1: decimals of 19 digits with a fraction, and the texts 1/8 below and above.
TEST_F(NumberParseTest, HalfwayDecimalsBelow2To53GoToTheEvenDouble) {
  std::mt19937_64 random(53);
  for (int i = 0; i < 1500; ++i) {
    const int bits = 51 + static_cast<int>(random() % 3);  // the double's magnitude: 2^50 to 2^53
    const std::uint64_t ulpEighths = std::uint64_t{1} << (bits - 50);
    const std::uint64_t top = std::uint64_t{1} << (bits + 2);
    const std::uint64_t low = ((random() >> (61 - bits)) | top) & ~(ulpEighths - 1);
    const std::uint64_t half = low + ulpEighths / 2;
    for (const std::uint64_t eighths : {half, half - 1, half + 1}) {
      const std::string fraction = std::to_string(1000 + eighths % 8 * 125).substr(1);
      ExpectEveryReadingIsStrtods(std::to_string(eighths / 8) + "." + fraction);
    }
  }
}

// Decimals of 17 to 20 significant digits, with exponents across the whole double range.
TEST_F(NumberParseTest, SeventeenToTwentyDigitDecimalsGiveStrtodsDouble) {
  std::mt19937_64 random(1224);
  for (int i = 0; i < 3000; ++i) {
    const int digits = 17 + static_cast<int>(random() % 4);
    std::string text = std::to_string(1 + random() % 9) + ".";
    for (int d = 1; d < digits; ++d) text += static_cast<char>('0' + random() % 10);
    const int exponent = static_cast<int>(random() % 630) - 325;
    text += "e" + std::to_string(exponent);
    ExpectEveryReadingIsStrtods(text);
  }
}

}  // namespace
