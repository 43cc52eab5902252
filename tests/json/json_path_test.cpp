#include <gtest/gtest.h>

#include "json/json_document.h"
#include "platform/text/text.h"

namespace {

// Two double-byte characters whose trail bytes have the values of "\" and "[".
const Text kTrailBackslash = "\x81\x5C";  // U+4E57
const Text kTrailBracket = "\x81\x5B";    // U+4E55

TEST(JsonPathTest, PathToExpression) {
  struct Case {
    Text path;
    Text expression;
  };
  const Case cases[] = {
      // The worked examples.
      {"Json.123.AccountName", "Json['123'].AccountName"},
      {"Json.a.for.b", "Json.a['for'].b"},
      {"Json.list[2].x", "Json.list[2].x"},
      {"Json.a b.c", "Json['a b'].c"},
      {"Json.x-y", "Json.xy"},
      // Variable alone; trailing spaces of both kinds; empty segments left to fail to compile.
      {"Json", "Json"},
      {"Json.a  ", "Json.a"},
      {"Json.a" + TextFromUtf8("　 　"), "Json.a"},
      {"Json.a..b", "Json.a..b"},
      {"Json.a.", "Json.a."},
      // Escapes in the bracket form.
      {"Json.it's", "Json['it\\'s']"},
      {"Json.a\\b", "Json['a\\\\b']"},
      {"Json.a:b", "Json['a:b']"},
      // Index parts: digit groups and bracket-form names count; anything else is a name.
      {"Json.m[0][12]", "Json.m[0][12]"},
      {"Json.a['b c']", "Json.a['b c']"},
      {"Json.a['it\\'s'][3]", "Json.a['it\\'s'][3]"},
      {"Json.a[x]", "Json['a[x]']"},
      {"Json.a[1", "Json['a[1']"},
      {"Json.a[]", "Json['a[]']"},
      {"Json.a['b]", "Json['a[\\'b]']"},
      {"Json.['b c']", "Json.['b c']"},
      {"Json.123[0]", "Json['123'][0]"},
      // An index of more than seven digits stays an index that does not compile.
      {"Json.a[9999999]", "Json.a[9999999]"},
      {"Json.a[10000000]", "Json.a[]"},
      {"Json.a[0000000001]", "Json.a[]"},
      {"Json.a[0][2147483646].b", "Json.a[].b"},
      // Words in neither reserved list stay in dot form, as do letters outside ASCII.
      {"Json.null.true.false", "Json.null.true.false"},
      {"Json.final.native", "Json.final.native"},
      {"Json.fimal.mative", "Json['fimal']['mative']"},
      {"Json." + TextFromUtf8("中文"), "Json." + TextFromUtf8("中文")},
      // An ideographic space inside a name brackets it like an ASCII space.
      {"Json." + TextFromUtf8("a　b"), "Json['" + TextFromUtf8("a　b") + "']"},
      // Whole characters: a trail byte is never taken for "\", "[" or "-".
      {"Json.x" + kTrailBackslash, "Json.x" + kTrailBackslash},
      {"Json.x" + kTrailBackslash + "'", "Json['x" + kTrailBackslash + "\\'']"},
      {"Json.x" + kTrailBracket + "0]", "Json['x" + kTrailBracket + "0]']"},
      // A lead byte without its trail byte becomes "?", which brackets the name.
      {"Json.a\x81", "Json['a?']"},
      {"Json.a\x81.b", "Json['a?'].b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(JsonDocument::PathToExpression(c.path), c.expression);
  }
}

TEST(JsonPathTest, SplitIndex) {
  struct Case {
    Text segment;
    bool hasIndex;
    Text name;
    Text index;
  };
  const Case cases[] = {
      {"list[2]", true, "list", "[2]"},
      {"list", false, "list", ""},
      {"[2]", true, "", "[2]"},
      {"a[2]x", true, "a[2]x", ""},
      {"a['x'][1]", true, "a", "['x'][1]"},
      {"a['x\\\\']", true, "a", "['x\\\\']"},
      {"a['x\\']", true, "a['x\\']", ""},    // the quote is escaped: the literal never closes
      {"a['x\\n']", true, "a['x\\n']", ""},  // only \\ and \' are the bracket form's escapes
      {"a['x\r']", true, "a['x\r']", ""},
      {"a[-1]", true, "a[-1]", ""},
      {"x" + kTrailBracket + "1]", false, "x" + kTrailBracket + "1]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.segment);
    EXPECT_EQ(JsonDocument::HasIndex(c.segment), c.hasIndex);
    Text name = "old";
    Text index = "old";
    JsonDocument::SplitIndex(c.segment, name, index);
    EXPECT_EQ(name, c.name);
    EXPECT_EQ(index, c.index);
  }
}

TEST(JsonPathTest, NeedsBracketsAndIsAllDigits) {
  struct Case {
    Text name;
    bool brackets;
    bool digits;
  };
  const Case cases[] = {
      {"AccountName", false, false},
      {"_$a1", false, false},
      {"", false, false},
      {"76561198000000000", true, true},
      {"0", true, true},
      {"1a", false, false},
      {"a b", true, false},
      {"a:b", true, false},
      {"a,b", true, false},
      {"a-b", true, false},
      {"a'b", true, false},
      {"a(b", true, false},
      {"a\tb", true, false},
      {std::string("a\0b", 3), true, false},
      {TextFromUtf8("名字"), false, false},
      {"Abstract", false, false},  // the words are matched case-sensitively
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JsonDocument::NeedsBrackets(c.name), c.brackets);
    EXPECT_EQ(JsonDocument::IsAllDigits(c.name), c.digits);
  }
}

TEST(JsonPathTest, EveryReservedWordNeedsBrackets) {
  const char* words[] = {
      "break",     "case",    "catch",  "continue",     "default",    "delete",    "do",
      "else",      "finally", "for",    "function",     "if",         "in",        "instanceof",
      "new",       "return",  "switch", "this",         "throw",      "try",       "typeof",
      "var",       "void",    "while",  "with",         "abstract",   "boolean",   "byte",
      "char",      "class",   "const",  "debugger",     "double",     "enum",      "export",
      "extends",   "fimal",   "float",  "goto",         "implements", "import",    "int",
      "interface", "long",    "mative", "package",      "private",    "protected", "public",
      "short",     "static",  "super",  "synchronized", "throws",     "transient", "volatile"};
  for (const char* word : words) {
    EXPECT_TRUE(JsonDocument::NeedsBrackets(word)) << word;
  }
  for (const char* word : {"null", "true", "false", "final", "native", "let", "yield"}) {
    EXPECT_FALSE(JsonDocument::NeedsBrackets(word)) << word;
  }
}

TEST(JsonPathTest, CollapseBackslashes) {
  struct Case {
    Text in;
    Text out;
  };
  const Case cases[] = {
      {"\"a\\\\b\"", "\"a\\b\""},
      {"\\\\\\\\", "\\\\"},
      {"\\\\\\", "\\\\"},
      {"\\\"\\n", "\\\"\\n"},
      {"", ""},
      // The trail byte of a double-byte character is no backslash.
      {kTrailBackslash + "\\\\", kTrailBackslash + "\\"},
      {kTrailBackslash + "\\\"", kTrailBackslash + "\\\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(JsonDocument::CollapseBackslashes(c.in), c.out);
  }
}

}  // namespace
