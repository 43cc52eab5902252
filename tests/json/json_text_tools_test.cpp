// The document's text utilities: escaping for a script string, escape and percent decoding,
// radix conversion and UTF-16 bytes to text.

#include <gtest/gtest.h>

#include <string>

#include "json/json_document.h"
#include "platform/text/text.h"

namespace {

// Double-byte characters whose trail byte has the value of an ASCII character.
const Text kTrailBackslash = "\x81\x5C";  // U+4E57
const Text kTrailOpen = "\x81\x5B";       // U+4E56
const Text kTrailClose = "\x81\x5D";      // U+4E58
const Text kTrailBar = "\x81\x7C";        // U+4E9C
const Text kTrailCaret = "\x81\x5E";      // U+4E5A
const Text kTrailU = "\x81\x75";          // trail byte "u"
const Text kTrailF = "\x81\x66";          // trail byte "f"
const Text kLoneLead = "\x81";

Text Cp(const char* utf8) { return TextFromUtf8(utf8); }

TEST(EscapeTextTest, TableRowsAndLineBreaks) {
  struct Case {
    Text text;
    Text escaped;
  };
  const Case cases[] = {
      {"", ""},
      {"plain text 123", "plain text 123"},
      {"a\\b", "a\\\\b"},
      {"?*+[]().|^$'", "\\?\\*\\+\\[\\]\\(\\)\\.\\|\\^\\$\\'"},
      {"\"", "\""},
      {"a\r\nb", "a\\nb"},  // a line break is one line feed
      {"a\rb", "a\\rb"},
      {"a\nb", "a\\nb"},
      {"\n\r", "\\n\\r"},
      {"\r\r\n", "\\r\\n"},
      {"end\\", "end\\\\"},
      {kTrailBackslash + "'", kTrailBackslash + "\\'"},
      {kTrailOpen + kTrailClose + kTrailBar + kTrailCaret,
       kTrailOpen + kTrailClose + kTrailBar + kTrailCaret},
      {Cp("中文　"), Cp("中文　")},
      {"a" + kLoneLead, "a?"},
      {kLoneLead + "'", "?\\'"},
      {"\x80\xFF", "\x80\xFF"},
      {std::string("a\0b", 3), "a"},  // a text ends at its first NUL
      {std::string("'\0'", 3), "\\'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Text text = c.text;
    EXPECT_EQ(JsonDocument::EscapeText(text, true), c.escaped);
    EXPECT_EQ(text, c.escaped);  // the caller's text is replaced
    Text again = c.text;
    EXPECT_EQ(JsonDocument::EscapeText(again, false), c.escaped);
  }
}

TEST(DecodeEscapesTest, ScriptAndPercentEscapes) {
  struct Case {
    Text text;
    Text decoded;
  };
  const Case cases[] = {
      {"", ""},
      {"plain", "plain"},
      {"\\u4e2d\\u6587", Cp("中文")},
      {"%u4E2D", Cp("中")},
      {"%41%42c", "ABc"},
      {"a\\nb\\tc", "a\nb\tc"},
      {"a\\\\b", "a\\b"},
      {"\\x41", "A"},
      {"it's", "it's"},
      {"a\r\nb", "a\r\nb"},
      {Cp("’"), "'"},
      {"x{$}y", "x\r\ny"},
      {"\rabc", "abc"},  // one leading carriage return goes
      {"%u00e9", Cp("é")},
      {"%uD83D%uDE00", "?"},                 // one character outside code page 936
      {kTrailU + "0041", kTrailU + "0041"},  // a trail byte "\" is no backslash
      {kTrailBackslash + "u0041", kTrailBackslash + "u0041"},
      {kTrailBackslash, kTrailBackslash},
      {kLoneLead + "'", "?'"},
      {"%", "%"},
      {"a\\0b", "a"},  // a text ends at its first NUL, however it was written
      {"a\\u0000b", "a"},
      {"a%00b", "a"},
      {std::string("a\0b", 3), "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonDocument::DecodeEscapes(c.text), c.decoded);
  }
}

// A text that a script string cannot hold is decoded by the percent decoder instead, which
// leaves script escapes as written.
TEST(DecodeEscapesTest, FallsBackToThePercentDecoder) {
  struct Case {
    Text text;
    Text decoded;
  };
  const Case cases[] = {
      {"abc\\", "abc\\"},   {"%41\\", "A\\"},     {"\\u0041\\n\\", "A\\n\\"}, {"a\nb%42", "a\nbB"},
      {"a\rb%42", "a\rbB"}, {"it's\\", "it's\\"}, {"x\r\ny\\", "x\r\ny\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonDocument::DecodeEscapes(c.text), c.decoded);
  }
}

TEST(DecodePercentTest, DecodesAsTheScriptsUnescape) {
  struct Case {
    Text text;
    Text decoded;
  };
  const Case cases[] = {
      {"", ""},
      {"%u4E2D%u6587", Cp("中文")},
      {"%u4e2d", Cp("中")},
      {"%41%62", "Ab"},
      {"%E9", Cp("é")},
      {"%E4", "?"},           // no look-alike: code page 936 has no ä
      {"%uD83D%uDE00", "?"},  // a surrogate pair is one character
      {"%uD83Dx", "?x"},
      {"%uDE00", "?"},
      {Cp("中") + "%41" + kTrailBackslash, Cp("中") + "A" + kTrailBackslash},
      {"%", "%"},
      {"100%", "100%"},
      {"%4", "%4"},
      {"%zz", "%zz"},
      {"%u12", "%u12"},
      {"%u12zz", "%u12zz"},
      {"%u0041%", "A%"},
      {"%%41", "%A"},
      {"%2541", "%41"},  // decoded once
      {"%00", ""},       // a text ends at its first NUL
      {"a%00b", "a"},
      {"a%u0000b", "a"},
      {kLoneLead + "%41", "?A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(JsonDocument::DecodePercent(c.text), c.decoded);
  }
}

TEST(ConvertRadixTest, Table) {
  struct Case {
    Text digits;
    int from;
    int to;
    Text result;
    Text normalised;
  };
  const Case cases[] = {
      {"ff", 16, 10, "255", "FF"},
      {"255", 10, 16, "FF", "255"},
      {"19", 8, 10, "", "19"},
      {"ff", 1, 10, "", "ff"},
      {"ff", 16, 37, "", "ff"},
      {"ff", 37, 16, "", "ff"},
      {"10", 10, 1, "", "10"},
      {"ff", 16, 16, "FF", "FF"},
      {"10", 10, 2, "1010", "10"},
      {"zz", 36, 10, "1295", "ZZ"},
      {"1295", 10, 36, "ZZ", "1295"},
      {"0", 10, 16, "0", "0"},
      {"9007199254740991", 10, 16, "1FFFFFFFFFFFFF", "9007199254740991"},
      {Cp("ｆｆ"), 16, 10, "255", "FF"},
      {"1-1", 10, 16, "", "1-1"},
      {kTrailF + "f", 16, 10, "", kTrailF + "F"},  // the trail byte is no letter
      {"f" + kLoneLead, 16, 10, "", "F?"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits + " " + std::to_string(c.from) + " " + std::to_string(c.to));
    Text digits = c.digits;
    EXPECT_EQ(JsonDocument::ConvertRadix(digits, c.from, c.to), c.result);
    EXPECT_EQ(digits, c.normalised);
  }
}

// Digits worth more than a double holds give no result rather than an endless division.
TEST(ConvertRadixTest, ValueBeyondTheDoubleRangeGivesEmptyText) {
  Text digits(400, 'F');
  EXPECT_EQ(JsonDocument::ConvertRadix(digits, 16, 10), "");
}

ByteSet Bytes(std::initializer_list<int> values) {
  ByteSet bytes;
  for (const int v : values) bytes.push_back(static_cast<std::uint8_t>(v));
  return bytes;
}

TEST(ConvertCharsetTest, Utf16LittleEndianBytesToText) {
  struct Case {
    ByteSet bytes;
    Text text;
  };
  const Case cases[] = {
      {Bytes({}), ""},
      {Bytes({'A', 0, 'b', 0}), "Ab"},
      {Bytes({0x2D, 0x4E, 0x87, 0x65}), Cp("中文")},
      {Bytes({'A', 0, 'B'}), "A"},                      // an odd last byte is dropped
      {Bytes({0x3D, 0xD8, 'x', 0}), "?x"},              // a lone high surrogate
      {Bytes({0x00, 0xDE}), "?"},                       // a lone low surrogate
      {Bytes({0x3D, 0xD8, 0x00, 0xDE, 'y', 0}), "?y"},  // a pair is one character
      {Bytes({0xE4, 0x00}), "?"},                       // no look-alike for ä
      {Bytes({0x00, 0x30}), Cp("　")},
      {Bytes({'a', 0, 0, 0, 'b', 0}), "a"},  // a text ends at its first NUL
      {Bytes({0, 0, 'b', 0}), ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JsonDocument::ConvertCharset(c.bytes), c.text);
  }
}

TEST(ParseDecodeFlagTest, DecodesEscapesBeforeParsing) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":\"%u4E2D\",\"b\":\"\\u0041\"}", true));
  EXPECT_EQ(document.GetText("a"), "\"" + Cp("中") + "\"");
  EXPECT_EQ(document.GetText("b"), "\"A\"");
  ASSERT_TRUE(document.Parse("{\"a\":\"%u4E2D\"}"));  // without the flag: as written
  EXPECT_EQ(document.GetText("a"), "\"%u4E2D\"");
  EXPECT_TRUE(document.Parse("", true));
  EXPECT_EQ(document.GetText(""), "{}");
}

}  // namespace
