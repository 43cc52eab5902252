// Inputs that once ran a single call past the time-out or the heap, at sizes that stay quick now
// that each is bounded; bench/json_bounds_bench.cpp runs them at full size.
#include <gtest/gtest.h>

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

}  // namespace
