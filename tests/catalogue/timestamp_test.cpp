// Reading the client's timestamp text as a number, full-width forms included.
#include "catalogue/timestamp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

struct TimestampCase {
  const char* text;  // UTF-8; converted to code page 936 as the catalogue holds it
  std::int64_t value;
};

TEST(ReadTimestamp, ReadsASignedDecimalPrefix) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const TimestampCase cases[] = {
      {"", 0},
      {"1525000000", 1525000000},
      {"1525032000000", 1525032000000},
      {"-20", -20},
      {"+7", 7},
      {" \t\r\n12", 12},
      {"12ab34", 12},
      {"abc", 0},
      {"- 5", 0},
      {"1.5e9", 1},
      {"１５２５００００００", 1525000000},
      {"－２０", -20},
      {"＋７", 7},
      {"\u3000１２", 12},
      {"１２ａ３", 12},
      {"9223372036854775807", kMax},
      {"-9223372036854775808", kMin},
      {"99999999999999999999", kMax},
      {"-99999999999999999999", kMin},
  };
  for (const TimestampCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(catalogue::ReadTimestamp(TextFromUtf8(c.text)), c.value);
  }
}

}  // namespace
