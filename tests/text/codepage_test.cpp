// The same table runs against the system's converters (win32 build, under Wine) and against
// iconv (native builds): both must agree with Windows on every row.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/text/codepage.h"
#include "platform/text/text.h"

namespace {

// The directions a row is checked in. One-way rows lose information: "A\x81" reads as "A?", but
// writing "A?" gives a real question mark, not the lead byte.
enum class Way { Both, ToWideOnly, FromWideOnly };

struct Cp936Case {
  const char* name;
  std::string cp936;
  std::u16string wide;
  Way way;
};

// The first user-defined area has 6 lead bytes (AA to AF) with 94 trails each (A1 to FE), 564
// characters, hence U+E000 to U+E233. In the rows that only read, a lead byte and its trail become
// one question mark together, while a NUL after a lead byte is kept as a character of its own. In
// the rows that only write, each UTF-16 unit that cannot be converted gives its own mark, so a
// surrogate pair gives two.
const Cp936Case kCp936Cases[] = {
    {"ascii", "Steam 1.0\r\n", u"Steam 1.0\r\n", Way::Both},
    {"chinese", "\xD6\xD0\xCE\xC4", u"\u4E2D\u6587", Way::Both},
    {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3), Way::Both},
    {"euro at 0x80", "\x80", u"\u20AC", Way::Both},
    {"pinyin e acute", "\xA8\xA6", u"\u00E9", Way::Both},
    {"0xFF to private use", "\xFF", u"\uF8F5", Way::Both},
    {"first user-defined area", "\xAA\xA1\xAF\xFE", u"\uE000\uE233", Way::Both},
    {"third user-defined area", "\xA1\x40", u"\uE4C6", Way::Both},
    {"gap after the areas", "\xA2\xAB\xFE\xA0", u"\uE766\uE864", Way::Both},
    {"lone lead byte at the end", "A\x81", u"A?", Way::ToWideOnly},
    {"lead byte takes any non-nul trail",
     "\x81\x30\x81\x0A"
     "B",
     u"??B", Way::ToWideOnly},
    {"lead byte before nul", std::string("\x81\0A", 3), std::u16string(u"?\0A", 3),
     Way::ToWideOnly},
    {"four-byte GB18030 form is not read", "\x81\x30\x81\x30", u"??", Way::ToWideOnly},
    {"letter GBK lacks, no best fit", "?a?", u"\u00F1a\u00C0", Way::FromWideOnly},
    {"outside the BMP", "??", u"\U0001F600", Way::FromWideOnly},
    {"lone surrogates", "?x?", u"\xD800x\xDC00", Way::FromWideOnly},
};

class Cp936Test : public testing::TestWithParam<Cp936Case> {};

TEST_P(Cp936Test, ConvertsLikeWindows) {
  const Cp936Case& c = GetParam();
  if (c.way != Way::FromWideOnly) {
    EXPECT_EQ(WideFromCp936(c.cp936), c.wide);
  }
  if (c.way != Way::ToWideOnly) {
    EXPECT_EQ(Cp936FromWide(c.wide), c.cp936);
  }
}

// GoogleTest takes only letters, digits and underscores in these names, so "0xFF to private use"
// becomes "0xFF_to_private_use". Names must stay distinct after that: "a b" and "a-b" would
// collide.
INSTANTIATE_TEST_SUITE_P(Table, Cp936Test, testing::ValuesIn(kCp936Cases), [](const auto& row) {
  std::string name;
  for (const char ch : std::string(row.param.name))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

struct Utf8Case {
  const char* name;
  std::string utf8;
  std::u16string wide;
  Way way;
};

// Malformed input gives one U+FFFD for each longest piece that could still begin a valid
// character. E4 B8 before "A" is one such piece, so one mark; in ED A0 80 the A0 cannot follow ED,
// so each of the three bytes gets its own. In the other direction a lone surrogate is written as
// U+FFFD itself, EF BF BD.
const Utf8Case kUtf8Cases[] = {
    {"ascii", "abc", u"abc", Way::Both},
    {"chinese", "\xE4\xB8\xAD\xE6\x96\x87", u"\u4E2D\u6587", Way::Both},
    {"byte order mark is kept",
     "\xEF\xBB\xBF"
     "A",
     u"\uFEFF"
     "A",
     Way::Both},
    {"outside the BMP", "\xF0\x9F\x98\x80", u"\U0001F600", Way::Both},
    {"truncated two-byte form",
     "\xC3"
     "A",
     u"\uFFFD"
     "A",
     Way::ToWideOnly},
    {"truncated three-byte form is one subpart",
     "\xE4\xB8"
     "A",
     u"\uFFFD"
     "A",
     Way::ToWideOnly},
    {"truncated at the end", "\xF0\x9F\x98", u"\uFFFD", Way::ToWideOnly},
    {"overlong", "\xC0\x80", u"\uFFFD\uFFFD", Way::ToWideOnly},
    {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", Way::ToWideOnly},
    {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD", Way::ToWideOnly},
    {"stray continuation and bad bytes", "\x80\xFE\xFF", u"\uFFFD\uFFFD\uFFFD", Way::ToWideOnly},
    {"lone surrogates",
     "\xEF\xBF\xBD"
     "A\xEF\xBF\xBD",
     u"\xDC00"
     "A\xD800",
     Way::FromWideOnly},
};

class Utf8Test : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Test, ConvertsByMaximalSubparts) {
  const Utf8Case& c = GetParam();
  if (c.way != Way::FromWideOnly) {
    EXPECT_EQ(WideFromUtf8(c.utf8), c.wide);
  }
  if (c.way != Way::ToWideOnly) {
    EXPECT_EQ(Utf8FromWide(c.wide), c.utf8);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, Utf8Test, testing::ValuesIn(kUtf8Cases), [](const auto& row) {
  std::string name;
  for (const char ch : std::string(row.param.name))
    name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return name;
});

// The literals have to reach the compiler as UTF-8. Four Chinese characters give eight bytes, and
// the ñ, two bytes in UTF-8, gives a single question mark because it is replaced as one character.
TEST(TextFromUtf8, GivesGbkBytesAndQuestionMarksForWhatGbkLacks) {
  EXPECT_EQ(TextFromUtf8("写入失败"), "\xD0\xB4\xC8\xEB\xCA\xA7\xB0\xDC");
  EXPECT_EQ(TextFromUtf8("Señor"), "Se?or");
  EXPECT_EQ(TextFromUtf8(""), "");
}

}  // namespace
