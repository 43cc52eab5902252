// Input that is not what a document expects: each gives the empty result, and the document
// answers normally afterwards.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/json_document.h"

namespace {

// json is a std::string and not a pointer, so that a text can hold a NUL byte.
struct BadInput {
  const char* what;
  std::string json;
};

std::string Nested(std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Every case first loads a good document, so "null" afterwards shows that the failed Parse dropped
// the old value, and the "stale" entry shows that GetKeys empties the list it is given. In the
// last case the NUL cuts the 11 bytes down to an object whose string is never closed.
TEST(JsonBadInputTest, ParseFailsAndLeavesNull) {
  const BadInput cases[] = {
      {"not JSON", "{a:1}"},
      {"single quotes", "{'a':1}"},
      {"script", "(function(){return 1})()"},
      {"nested 100,000 deep", Nested(100000)},
      {"objects nested 100,000 deep",
       [] {
         std::string s;
         for (int i = 0; i < 100000; ++i) s += "{\"a\":";
         s += "1";
         s += std::string(100000, '}');
         return s;
       }()},
      {"lone lead byte at the end", "{\"a\":1}\x81"},
      {"NUL inside a string: the text ends there", std::string("{\"a\":\"x\0y\"}", 11)},
  };
  JsonDocument document;
  for (const BadInput& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(document.Parse("{\"ok\":true}"));
    EXPECT_FALSE(document.Parse(c.json));
    EXPECT_EQ(document.GetText(""), "null");
    std::vector<Text> names = {"stale"};
    document.GetKeys("", names);
    EXPECT_TRUE(names.empty());
  }
  ASSERT_TRUE(document.Parse("{\"ok\":true}"));
  EXPECT_EQ(document.GetText("ok"), "true");
}

// A NUL does not end a path as it ends a JSON text: "a.b" with a NUL after it gives empty text,
// although "a.b" alone gives 1.
TEST(JsonBadInputTest, BadPathsGiveEmptyText) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":{\"b\":1}}"));
  const std::string paths[] = {
      "a\x81",
      "a.b\x81",
      std::string("a\0b", 3),
      std::string("a.b\0", 4),
      std::string(100000, '.'),
      "a" + std::string(20000, '[') + std::string(20000, ']'),
      [] {
        std::string p = "a";
        for (int i = 0; i < 20000; ++i) p += "[0]";
        return p;
      }(),
  };
  for (const std::string& path : paths) {
    SCOPED_TRACE(path.substr(0, 40));
    EXPECT_EQ(document.GetText(path), "");
  }
  EXPECT_EQ(document.GetText("a.b"), "1");
}

// One large document, cut short by its last byte: the whole way in is taken, and fails.
TEST(JsonBadInputTest, TenMegabyteDocument) {
  std::string json = "{";
  int n = 0;
  while (json.size() < 10 * 1024 * 1024) {
    if (n > 0) json += ",";
    // Ten fixed digits and a seven-digit number make a 17-digit key. An entry takes more than 100
    // bytes, so n stays below about 105,000 and the number keeps its seven digits.
    json += "\"7656119800" + std::to_string(1000000 + n) + "\":{\"AccountName\":\"account" +
            std::to_string(n) +
            "\",\"PersonaName\":\"persona\",\"RememberPassword\":\"1\",\"mostrecent\":\"0\","
            "\"Timestamp\":\"1700000000\"}";
    ++n;
  }
  json += "}";
  JsonDocument document;
  ASSERT_TRUE(document.Parse(json));
  // n has already moved past the last entry, hence n - 1. Finding that entry shows that the text
  // was read to its end.
  EXPECT_EQ(document.GetText("7656119800" + std::to_string(1000000 + n - 1) + ".AccountName"),
            "\"account" + std::to_string(n - 1) + "\"");
  // Only the closing brace of the outer object goes; every account before it is still complete.
  json.pop_back();
  EXPECT_FALSE(document.Parse(json));
  EXPECT_EQ(document.GetText(""), "null");
}

}  // namespace
