// Inputs that once ran a single call past the time-out or the heap, at sizes that stay quick now
// that each is bounded; bench/json_bounds_bench.cpp runs them at full size.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>

#include "json/json_document.h"
#include "json/script_component.h"

namespace {

// A dotted path of `depth` one-letter steps.
Text DeepPath(int depth) {
  Text path = "a";
  for (int i = 1; i < depth; ++i) path += ".a";
  return path;
}

TEST(JsonBoundsTest, IndexPastSevenDigitsWritesAndReadsNothing) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":[1,2]}"));
  const char* paths[] = {"a[10000000]", "a[100000000]", "a[2147483646]", "b[00000000]",
                         "a[0][10000000].c"};
  for (const char* path : paths) {
    SCOPED_TRACE(path);
    document.SetString(path, "x");
    document.SetInt(path, 1);
    document.SetItem(path, 0, "x", JsonDocument::kKindString);
    EXPECT_EQ(document.ArraySplice(path, 0, 1), 0);
    EXPECT_EQ(document.Remove(path), 0);
    EXPECT_EQ(document.DeleteMember(path), 0);
    EXPECT_EQ(document.GetJson(path), "");
    EXPECT_FALSE(document.Exists(path));
    EXPECT_EQ(document.GetCount(path), 0);
    EXPECT_EQ(document.GetDocumentText(), "{\"a\":[1,2]}");
  }
  // The member-suffix steps refuse the same indexes.
  document.Assign(".a[10000000]", "1");
  document.EnsureArray(".b[10000000]");
  document.SetEmptyObject(".a[10000000]");
  EXPECT_EQ(document.GetDocumentText(), "{\"a\":[1,2]}");
  // Seven digits are still an index.
  document.SetString("c[9999999]", "x");
  EXPECT_EQ(document.GetJson("c[9999999]"), "\"x\"");
  EXPECT_EQ(document.GetCount("c"), 1);  // one element among holes
}

// A name of digits is an index on an array: past seven digits a write there makes nothing, as
// the index form does, while the same name on an object, and names the engine takes for no
// index (a leading zero, 2^32 - 1 and more), are written as any name is. (A path's bracket
// group makes its container an array, so a path's write of such a name always meets one.)
TEST(JsonBoundsTest, LongIndexNamesWriteNothingIntoArrays) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":[1],\"o\":{}}"));
  const char* refused[] = {"a['10000000']", "a.10000000", "a['4294967294']", "a.12345678.b",
                           "a['12345678'].c[0]"};
  for (const char* path : refused) {
    SCOPED_TRACE(path);
    document.SetString(path, "x");
    document.SetInt(path, 1);
    EXPECT_EQ(document.GetDocumentText(), "{\"a\":[1],\"o\":{}}");
  }
  document.Assign(".a['10000000']", "1");
  document.SetEmptyObject(".a['99999999']");
  EXPECT_EQ(document.GetDocumentText(), "{\"a\":[1],\"o\":{}}");

  // On an object the member step writes the name.
  document.Assign(".o['10000000']", "'x'");
  EXPECT_EQ(document.GetJson("o"), "{\"10000000\":\"x\"}");
  // A write through a bracket group makes its container an array; names that are no index
  // there are written as names.
  document.SetString("a['01234567']", "z");
  document.SetString("a['4294967295']", "w");
  document.SetString("s.76561190000000101.AccountName", "y");
  EXPECT_EQ(document.GetJson("a['01234567']"), "\"z\"");
  EXPECT_EQ(document.GetJson("a['4294967295']"), "\"w\"");
  EXPECT_EQ(document.GetJson("s.76561190000000101.AccountName"), "\"y\"");
  EXPECT_EQ(document.GetJson("a"), "[1]");
}

// Each step of a deep path is checked once, and the check grows with the depth: 400 steps
// land and read back (400 steps once took most of a time-out; a thousand, ten).
TEST(JsonBoundsTest, DeepPathWriteLandsAndReadsBack) {
  JsonDocument document;
  const Text path = DeepPath(400);
  document.SetString(path, "deep");
  EXPECT_EQ(document.GetJson(path), "\"deep\"");
  document.SetInt(path, 5);
  EXPECT_EQ(document.GetInt(path), 5);
  EXPECT_EQ(document.ArraySplice(DeepPath(399), 0, 1), 0);  // an object: no splice, no length
  EXPECT_EQ(document.GetJson(path), "5");
  EXPECT_EQ(document.DeleteMember(path), -1);
  EXPECT_EQ(document.GetJson(path), "");
}

// Many commas are one token each; the formatter writes them unchanged.
TEST(JsonBoundsTest, FormatterTakesManyCommas) {
  ScriptComponent component;
  const Text commas(200000, ',');
  EXPECT_EQ(component.FormatCode(commas), commas);
}

// `count` distinct members, "k0":1 to "k<count-1>":1, each followed by a comma: more names than
// one compiled function can hold as constants once count passes 65,535.
Text ManyMembers(int count) {
  Text members;
  for (int i = 0; i < count; ++i) members += "\"k" + std::to_string(i) + "\":1,";
  return members;
}

// The inputs that once ran one call past the time-out or the heap, each ending with its empty
// result or the right value. Sizes are the full ones where the call is quick now; the native
// loops that still run long end at the time-out (their own tests, with short time-outs, are in
// tests/script/native_timeout_test.cpp) and run at full size in bench/json_bounds_bench.cpp.
TEST(JsonBoundsTest, InputsThatOnceRanPastTheLimits) {
  struct Case {
    const char* name;
    std::function<Text()> call;
    Text expected;
  };
  const auto afterLongIndex = [](Text index, std::function<Text(JsonDocument&)> then) {
    return [index, then] {
      JsonDocument document;
      document.SetString("a[" + index + "]", "x");
      return then(document);
    };
  };
  const Case cases[] = {
      {"splice after a nine-digit index",
       afterLongIndex("100000000",
                      [](JsonDocument& d) { return std::to_string(d.ArraySplice("a", 0, 1)); }),
       "0"},
      {"remove after a ten-digit index",
       afterLongIndex("2147483646", [](JsonDocument& d) { return std::to_string(d.Remove("a")); }),
       "0"},
      {"document text after a nine-digit index",
       afterLongIndex("100000000", [](JsonDocument& d) { return d.GetDocumentText(); }), "{}"},
      {"member text after a nine-digit index",
       afterLongIndex("100000000", [](JsonDocument& d) { return d.GetJson("a"); }), ""},
      {"a thousand-step dotted path",
       [] {
         JsonDocument document;
         document.SetString(DeepPath(1000), "x");
         return document.GetJson(DeepPath(1000));
       },
       "\"x\""},
      {"formatting ten thousand opening braces",
       [] { return ScriptComponent().FormatCode(Text(10000, '{')); }, ""},
      {"a native join of a million places",
       [] { return ScriptComponent().Unpack("var x=[];x.length=1000000;x.join('').length"); }, "0"},
      {"a trailing comma after 100,000 members",
       [] {
         JsonDocument document;
         if (!document.Parse("{" + ManyMembers(100000) + "}")) return Text("refused");
         return std::to_string(document.GetCount("")) + " " + document.GetJson("k99999");
       },
       "100000 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), c.expected);
  }
}

// Laying out stops at the output's limit, not before: a thousand braces (some a million
// characters) come out whole, each line at its depth, and so does an output just within it.
TEST(JsonBoundsTest, FormatterLaysOutDeepNestingBelowItsLimit) {
  const int depth = 1000;
  Text expected;
  for (int d = 0; d < depth; ++d) {
    expected += "\r\n" + Text(static_cast<std::size_t>(d), '\t') + "{\r\n" +
                Text(static_cast<std::size_t>(d) + 1, '\t');
  }
  EXPECT_EQ(ScriptComponent().FormatCode(Text(depth, '{')), expected);
  // n braces lay out as n * 6 + n * (n - 1) characters: 5,000 give some 25 million, within the
  // 32 Mi characters an output may have, and 6,000 some 36 million, past them.
  const Text wide = ScriptComponent().FormatCode(Text(5000, '{'));
  EXPECT_EQ(wide.size(), 5000u * 6 + 5000u * 4999);
  EXPECT_EQ(wide.compare(wide.size() - 5001, 5001, "\n" + Text(5000, '\t')), 0);
  EXPECT_EQ(ScriptComponent().FormatCode(Text(6000, '{')), "");
  // The laid-out document text goes the same way.
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":{\"b\":1}}"));
  EXPECT_EQ(document.GetDocumentText(true), ScriptComponent().FormatCode("{\"a\":{\"b\":1}}"));
  EXPECT_NE(document.GetDocumentText(true), "");
}

// A text past the compiler's constants that only the lenient reader takes reads as the same
// text does with few members: each lenient form gives the value it gives in a short document.
TEST(JsonBoundsTest, LenientFormsReadAlikeInLongTexts) {
  const Text forms[] = {
      "[1,2,]",                   // a closing comma in an array
      "{\"x\":1, }",              // in an object
      "[[1,],{\"y\":[2,],},]",    // nested
      "[1.,2.e1,-3.]",            // bare points
      Text("\"a\tb\x01c\x1f\""),  // control characters in a string
      Text("[1,\v2,\f3,\xA1\xA1"
           "4]"),         // blanks the engine does not read as blanks
      "\"a,]\"",          // a comma and a bracket inside a string
      "[\"\\\"\\\\\",]",  // escapes before a closing comma
  };
  Text longText = "{" + ManyMembers(66000);
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    longText += "\"v" + std::to_string(i) + "\":" + forms[i] + ",";
  }
  longText += "}";
  JsonDocument longDocument;
  ASSERT_TRUE(longDocument.Parse(longText));
  EXPECT_EQ(longDocument.GetCount(""), static_cast<std::int32_t>(66000 + std::size(forms)));
  for (std::size_t i = 0; i < std::size(forms); ++i) {
    SCOPED_TRACE(forms[i]);
    JsonDocument shortDocument;
    ASSERT_TRUE(shortDocument.Parse("{\"v\":" + forms[i] + "}"));
    const Text expected = shortDocument.GetJson("v");
    ASSERT_NE(expected, "");
    EXPECT_EQ(longDocument.GetJson("v" + std::to_string(i)), expected);
  }
}

// What the lenient reader takes in a short text and the engine has no form for is refused in a
// long one, as a text that is no JSON at all is: the value is null afterwards.
TEST(JsonBoundsTest, LongLenientTextsWithoutAStrictFormAreRefused) {
  const Text refused[] = {"[1,,2]", "[,]", "01", "1-1", "[1][0]", "{,}", "\"a\nb\""};
  for (const Text& value : refused) {
    SCOPED_TRACE(value);
    JsonDocument document;
    ASSERT_TRUE(document.Parse("{\"kept\":1}"));
    EXPECT_FALSE(document.Parse("{" + ManyMembers(66000) + "\"v\":" + value + ",}"));
    EXPECT_EQ(document.GetDocumentText(), "null");
  }
  // Past 4 Mi characters a text the engine refuses is refused without the lenient reader.
  JsonDocument document;
  Text huge = "[" + Text(4 * 1024 * 1024, ' ') + "1,]";
  EXPECT_FALSE(document.Parse(huge));
}

}  // namespace
