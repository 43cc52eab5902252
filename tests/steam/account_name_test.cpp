// A typed login name on its way to the client's value in code page 936.
#include "steam/account_name.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// The expected bytes are code page 936, two for each Chinese character. The e and its mark compose
// to U+00E9, which the page holds as A8 A6.
TEST(WritableAccountName, IsTheComposedNameOrNothingWhenTheCodePageLacksACharacter) {
  const struct {
    const char* name;
    const char16_t* typed;
    // Nothing, rather than a text with "?" for the lacking character: a typed "?" is kept as
    // itself, so a substitute would silently name another account.
    std::optional<Text> written;
  } cases[] = {
      {"ASCII as typed, blanks kept", u"  new user  ", "  new user  "},
      {"Chinese", u"\u6D4B\u8BD5", "\xB2\xE2\xCA\xD4"},
      {"a typed question mark is itself", u"a?b", "a?b"},
      {"a letter and its combining mark become one character", u"e\u0301", "\xA8\xA6"},
      {"a mark with no precomposed character left over", u"q\u0301", std::nullopt},
      {"a character outside the code page", u"ab\U0001F600c", std::nullopt},
      {"Hangul", u"\uC2A4\uD300", std::nullopt},
      {"half a surrogate pair", u"a\xD800", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(steam::WritableAccountName(c.typed), c.written) << c.name;
  }
}

}  // namespace
