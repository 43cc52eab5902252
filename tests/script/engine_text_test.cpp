#include "platform/script/engine_text.h"

#include <gtest/gtest.h>

#include "platform/text/text.h"

namespace {

using script_detail::Cesu8FromWide;
using script_detail::EngineFromText;
using script_detail::TextFromEngine;
using script_detail::WideFromCesu8;

TEST(EngineTextTest, Cesu8EncodesEachUtf16UnitOnItsOwn) {
  struct Case {
    std::u16string wide;
    std::string cesu8;
  };
  const Case cases[] = {
      {u"A", "A"},
      {u"\u00E9", "\xC3\xA9"},
      {u"\u4E2D", "\xE4\xB8\xAD"},
      {u"\U0001F600", "\xED\xA0\xBD\xED\xB8\x80"},  // a pair: two 3-byte sequences
      {std::u16string(1, u'\0'), std::string(1, '\0')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cesu8FromWide(c.wide), c.cesu8);
    EXPECT_EQ(WideFromCesu8(c.cesu8), c.wide);
  }
}

TEST(EngineTextTest, EngineBytesThatAreNotCesu8BecomeReplacementCharacters) {
  EXPECT_EQ(WideFromCesu8("\xF0\x9F\x98\x80"), u"\U0001F600");  // 4-byte UTF-8 Duktape may hold
  EXPECT_EQ(WideFromCesu8("a\xFF"
                          "b"),
            u"a\uFFFDb");
  EXPECT_EQ(WideFromCesu8("\xE4\xB8"), u"\uFFFD\uFFFD");  // cut short
  EXPECT_EQ(WideFromCesu8("\xC0\x80"), u"\uFFFD\uFFFD");  // overlong
}

TEST(EngineTextTest, CharactersCodePage936LacksComeBackAsOneQuestionMarkEach) {
  EXPECT_EQ(TextFromEngine("\xED\xA0\xBD\xED\xB8\x80"), "?");   // surrogate pair
  EXPECT_EQ(TextFromEngine("\xF0\x9F\x98\x80"), "?");           // same, as UTF-8
  EXPECT_EQ(TextFromEngine("x\xED\xA0\xBDy"), "x?y");           // lone high surrogate
  EXPECT_EQ(TextFromEngine("\xED\xB8\x80\xED\xA0\xBD"), "??");  // reversed pair
  EXPECT_EQ(TextFromEngine("\xE4\xB8\xAD\xE6\x96\x87"), TextFromUtf8("中文"));
}

TEST(EngineTextTest, MalformedCodePage936NeverJoinsTheNextCharacter) {
  // A lead byte before a quote, at the end, or before a byte that cannot trail it.
  EXPECT_EQ(EngineFromText("a\x81'"), "a?'");
  EXPECT_EQ(EngineFromText("a\x81"), "a?");
  EXPECT_EQ(EngineFromText("\x81\x7F"), "?\x7F");
  // Double-byte characters whose trail byte has the value of "\" or "[" stay one character.
  EXPECT_EQ(EngineFromText("\x81\x5C'"), "\xE4\xB9\x97'");  // U+4E57, then the quote
  EXPECT_EQ(EngineFromText("\x81\x5B"), "\xE4\xB9\x95");    // U+4E55
}

// A text ends at its first NUL, on its way in and on its way out.
TEST(EngineTextTest, TextEndsAtItsFirstNul) {
  EXPECT_EQ(EngineFromText(std::string("a\0b", 3)), "a");
  EXPECT_EQ(EngineFromText(std::string("\0b", 2)), "");
  EXPECT_EQ(EngineFromText(std::string("\x81\0b", 3)), "?");  // a lead byte left alone
  EXPECT_EQ(TextFromEngine(std::string("a\0b", 3)), "a");
  EXPECT_EQ(TextFromEngine(std::string("\xE4\xB8\xAD\0\xE6\x96\x87", 7)), TextFromUtf8("中"));
}

TEST(EngineTextTest, DoubleByteTextRoundTrips) {
  const Text text = TextFromUtf8("账户名：中文　测试\\乗");
  EXPECT_EQ(TextFromEngine(EngineFromText(text)), text);
}

}  // namespace
