/*
 * Checks that LowerAsciiLetters folds A to Z in double-byte text but leaves a byte with a letter's
 * value alone where it is a trail byte.
 */
#include "platform/text/ascii_case.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(LowerAsciiLetters, FoldsOnlyLettersThatStandAlone) {
  struct Case {
    const char* name;
    std::string text;
    std::string expected;
  };
  // Literals are split after a hex escape because \x would also swallow a following A or B as a
  // digit.
  const Case cases[] = {
      {"ascii", "Steam.EXE [X]", "steam.exe [x]"},
      {"a trail byte with a letter's value stays",
       "\x81"
       "A\xB0"
       "Z",
       "\x81"
       "A\xB0"
       "Z"},
      {"0x80 and 0xFF are one byte, the letter after them folds",
       "\x80"
       "A\xFF"
       "B",
       "\x80"
       "a\xFF"
       "b"},
      {"a lead byte before a byte no trail can be", "\x81!A", "\x81!a"},
      {"a lead byte at the end", "A\x81", "a\x81"},
      {"NUL inside", std::string("A\0B", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LowerAsciiLetters(c.text), c.expected);
  }
}

}  // namespace
