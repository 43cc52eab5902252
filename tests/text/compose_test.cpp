// Canonical composition: what composes, what a mark in between blocks, and what passes as it is.
#include <gtest/gtest.h>

#include <string>

#include "platform/text/compose.h"

namespace {

struct ComposeCase {
  const char* name;
  std::u16string given;
  std::u16string composed;
};

const ComposeCase kComposeCases[] = {
    {"nothing to compose", u"Steam \u4E2D\u6587", u"Steam \u4E2D\u6587"},
    {"e and an acute", u"Ame\u0301lie", u"Am\u00E9lie"},
    {"a mark at the very start stays", u"\u0301e", u"\u0301e"},
    {"two marks in turn: u, diaeresis, macron", u"u\u0308\u0304", u"\u01D6"},
    {"a lower mark first, then an upper one", u"a\u0323\u0302", u"\u1EAD"},
    {"the upper mark composes past a lower one that does not", u"e\u0331\u0301", u"\u00E9\u0331"},
    {"a second acute finds no letter with two", u"e\u0301\u0301", u"\u00E9\u0301"},
    {"a letter in between blocks", u"ex\u0301", u"ex\u0301"},
    {"an excluded composition stays apart", u"\u05D9\u05B4", u"\u05D9\u05B4"},
    {"kana and the voicing mark", u"\u304B\u3099", u"\u304C"},
    {"kana, a star and brackets without a mark pass", u"\u30B2\u2605\u3010x\u3011",
     u"\u30B2\u2605\u3010x\u3011"},
    {"marks after kana and a star still compose", u"\u2605\u304B\u3099e\u0301",
     u"\u2605\u304C\u00E9"},
    {"a kana between a letter and its mark blocks", u"e\u30B2\u0301", u"e\u30B2\u0301"},
    {"Hangul lead and vowel, then trail", u"\u1100\u1161\u11A8", u"\uAC01"},
    {"a surrogate pair passes and blocks", u"\U0001F600\u0301", u"\U0001F600\u0301"},
};

TEST(ComposeCanonical, ComposesLettersAndTheirMarksAsUnicodeDoes) {
  for (const ComposeCase& c : kComposeCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ComposeCanonical(c.given), c.composed);
    std::u16string inPlace = c.given;
    ComposeCanonicalInPlace(inPlace);
    EXPECT_EQ(inPlace, c.composed);
  }
}

}  // namespace
