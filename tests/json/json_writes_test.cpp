// Writes by path: containers made on the way, every kind of value, the typed writes, removal,
// and the write steps used directly.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "json/json_document.h"
#include "json_document_fixtures.h"
#include "platform/script/script_host.h"
#include "platform/text/text.h"
#include "tests/support/json_document_probe.h"

namespace {

const Text kTrue = TextFromUtf8("真");
const Text kFalse = TextFromUtf8("假");

TEST(WritesTest, StringWithAQuoteMakesItsObject) {
  JsonDocument document;
  document.SetString("a.b", "it's");
  EXPECT_EQ(document.GetText(""), "{\"a\":{\"b\":\"it's\"}}");
  EXPECT_EQ(document.GetText("a.b"), "\"it's\"");
}

TEST(WritesTest, IndexMakesAnArrayWithEmptyPlaces) {
  JsonDocument document;
  document.SetInt("list[2]", 5);
  EXPECT_EQ(document.GetText("list"), "[null,null,5]");
  EXPECT_EQ(document.GetCount("list"), 1);  // the empty places are not members
  EXPECT_EQ(document.GetType("list"), JsonDocument::kTypeObject);
}

TEST(WritesTest, NullIsStoredAndTested) {
  JsonDocument document;
  document.SetNull("a");
  EXPECT_EQ(document.GetText(""), "{\"a\":null}");
  EXPECT_TRUE(document.IsNull("a"));
  EXPECT_FALSE(document.Exists("a"));
}

TEST(WritesTest, AllDigitNameReplacesAnObjectByAnArray) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":{\"x\":1},\"keep\":2}"));
  document.SetInt("a.3", 7);
  EXPECT_EQ(document.GetText("a"), "[null,null,null,7]");
  EXPECT_EQ(document.GetText("a.3"), "7");
  EXPECT_EQ(document.GetText("keep"), "2");
}

// Whole documents after one write into an empty one, or into {"a":{"k":1}}.
TEST(WritesTest, ContainersOnTheWay) {
  struct Case {
    Text start;
    Text path;
    Text after;
  };
  const Case cases[] = {
      {"{}", "a.b.c", R"({"a":{"b":{"c":"v"}}})"},
      {"{}", "list[1]", R"({"list":[null,"v"]})"},
      {"{}", "a.list[0].x", R"({"a":{"list":[{"x":"v"}]}})"},
      {"{}", "a.list[1].x.y", R"({"a":{"list":[null,{"x":{"y":"v"}}]}})"},
      {"{}", "m[0][1]", R"({})"},  // the outer array is not made
      {"{}", "x-y.z", R"({"xy":{"z":"v"}})"},
      {"{}", "a.for", R"({"a":[]})"},  // bracket form: a is made an array
      {R"({"a":{"k":1}})", "a.n", R"({"a":{"k":1,"n":"v"}})"},
      {R"({"a":{"k":1}})", "a.k", R"({"a":{"k":"v"}})"},
      {R"({"a":{"k":1}})", "a.k.deeper", R"({"a":{"k":1}})"},  // a number holds no members
      {R"({"a":[1,2]})", "a[0]", R"({"a":["v",2]})"},
      {R"({"a":[1,2]})", "a[5]", R"({"a":[1,2,null,null,null,"v"]})"},
      {R"({"a":"text"})", "a.b", R"({"a":"text"})"},
      // Paths that cannot follow the variable's name write nothing, not even containers.
      {"{}", "", "{}"},
      {"{}", "123.x", "{}"},
      {"{}", "a b.c", "{}"},
      {"{}", "a..b", "{}"},
      {"{}", "a.", "{}"},
      {"{}", ".a", "{}"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.start + " " + c.path);
    JsonDocument document;
    ASSERT_TRUE(document.Parse(c.start));
    document.SetString(c.path, "v");
    EXPECT_EQ(document.GetText(""), c.after);
  }
}

// A name in bracket form under a path is reached as written; its container becomes an array,
// whose JSON text shows no named members.
TEST(WritesTest, BracketFormNamesAreReachedThroughTheirPath) {
  JsonDocument document;
  document.SetString("a.b c", "v");
  document.SetString("q.it's", "w");
  EXPECT_EQ(document.GetText("a.b c"), "\"v\"");
  EXPECT_EQ(document.GetText("q.it's"), "\"w\"");
  EXPECT_EQ(document.GetText(""), R"({"a":[],"q":[]})");
}

TEST(WritesTest, EveryKindOfValueText) {
  struct Case {
    Text value;
    int kind;
    Text json;  // empty: nothing written
  };
  const Case cases[] = {
      {"x", 0, "\"x\""},
      {"x", 4, "\"x\""},
      {"x", -1, "\"x\""},
      {"12", 0, "\"12\""},
      {kTrue, 1, "true"},
      {kFalse, 1, "false"},
      {"true", 1, "false"},
      {"", 1, "false"},
      {"anything", 2, "null"},
      {"[1,2]", 3, "[1,2]"},
      {"1+2", 3, "3"},
      {"{\"k\":\"v\"}", 3, "{\"k\":\"v\"}"},
      {"12", 5, "12"},
      {"-1.5e3", 5, "-1500"},
      {"+7", 5, "7"},
      {"0.25", 5, "0.25"},
      {"0x10", 5, ""},
      {"007", 5, ""},
      {"1+1", 5, ""},
      {"Infinity", 5, ""},
      {"NaN", 5, ""},
      {"", 5, ""},
      {"v", 5, ""},
      {"1;x=2", 5, ""},
      {"9007199254740993", 5, "9007199254740992"},  // the nearest double, the even one of two
      {"9007199254740995", 5, "9007199254740996"},
      // A text ends at its first NUL.
      {std::string("x\0y", 3), 0, "\"x\""},
      {std::string("[1]\0+[2]", 8), 3, "[1]"},
      {std::string("12\0"
                   "34",
                   5),
       5, "12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value + " kind " + std::to_string(c.kind));
    JsonDocument document;
    document.SetValue("v", c.value, c.kind);
    EXPECT_EQ(document.GetText("v"), c.json);
  }
}

TEST(WritesTest, SetItem) {
  JsonDocument document;
  document.SetItem("list", 1, "x", 7);  // other kinds are strings
  document.SetItem("list", 0, "4", 5);
  document.SetItem("o.flags", 0, kTrue, 1);
  document.SetItem("", 0, "x", 0);  // no path: nothing can be written
  EXPECT_EQ(document.GetText(""), R"({"list":[4,"x"],"o":{"flags":[true]}})");
}

TEST(WritesTest, TypedWrites) {
  JsonDocument document;
  document.SetString("s", "text");
  document.SetNull("n");
  document.SetInt("i", std::numeric_limits<std::int32_t>::min());
  document.SetLong("l", std::numeric_limits<std::int64_t>::min());
  document.SetBool("t", true);
  document.SetBool("f", false);
  document.SetRaw("r", "[1,'a']");
  document.SetDouble("d", 2.5);
  EXPECT_EQ(document.GetText(""),
            R"({"s":"text","n":null,"i":-2147483648,"l":-9223372036854776000,"t":true,"f":false,)"
            R"("r":[1,"a"],"d":2.5})");
  EXPECT_EQ(document.GetLong("l"), std::numeric_limits<std::int64_t>::min());  // saturated
}

// A 64-bit integer is stored as the double nearest to it, the even one of two equally near: the
// conversion of the integer itself.
TEST(WritesTest, SetLongStoresTheNearestDouble) {
  std::mt19937_64 random(2026);
  JsonDocument document;
  for (int i = 0; i < 2000; ++i) {
    const auto value = static_cast<std::int64_t>(random() >> (1 + random() % 12));
    for (const std::int64_t written : {value, -value}) {
      SCOPED_TRACE(written);
      document.SetLong("l", written);
      const ScriptValue stored = JsonDocumentProbe::Engine(document).Eval("Json.l");
      ASSERT_EQ(stored.kind, ScriptValueKind::Number);
      EXPECT_EQ(stored.number, static_cast<double>(written));
    }
  }
}

// Each double reads back as itself, however many decimals it has.
TEST(WritesTest, SetDoubleKeepsTheValue) {
  const double values[] = {2.5,
                           0.1,
                           1e-7,
                           0.1 + 0.2,
                           1.0 / 3,
                           1e20,
                           -123.456,
                           5e-324,
                           1.7976931348623157e308,
                           18446744073709551616.0};
  for (const double value : values) {
    SCOPED_TRACE(value);
    JsonDocument document;
    document.SetDouble("d", value);
    EXPECT_EQ(document.GetDouble("d"), value);
  }
}

TEST(WritesTest, SetDoubleOfNaNOrInfinityWritesNothing) {
  const double values[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"d\":1}"));
  for (const double value : values) {
    document.SetDouble("d", value);
    document.SetDouble("e", value);
  }
  EXPECT_EQ(document.GetText(""), "{\"d\":1}");
}

TEST(WritesTest, RawSourceStaysUnderTheTimeOut) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"r\":1}"));
  ASSERT_TRUE(JsonDocumentProbe::Engine(document).SetTimeout(200));
  document.SetRaw("r", "(function(){while(true){}})()");
  EXPECT_EQ(document.GetText(""), "{\"r\":1}");
  document.SetRaw("r", "2");  // the engine is still usable
  EXPECT_EQ(document.GetText(""), "{\"r\":2}");
}

TEST(WritesTest, RemoveDeleteMemberAndArraySplice) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"list":[1,2,3],"o":{"k":1,"j":2}})"));
  EXPECT_EQ(document.Remove("list[1]"), -1);
  EXPECT_EQ(document.GetText("list"), "[1,null,3]");
  EXPECT_EQ(document.ArraySplice("list", 0, 0) + 0, 2);  // count 0 removes one
  EXPECT_EQ(document.GetText("list"), "[null,3]");
  EXPECT_EQ(document.Remove("list"), 1);
  EXPECT_EQ(document.GetText("list"), "[3]");
  EXPECT_EQ(document.Remove("o"), 0);  // not an array: nothing changes
  EXPECT_EQ(document.GetText("o"), R"({"k":1,"j":2})");
  EXPECT_EQ(document.DeleteMember("o.k"), -1);
  EXPECT_EQ(document.GetText("o"), R"({"j":2})");
  EXPECT_EQ(document.DeleteMember("a..b"), 0);
  EXPECT_EQ(document.DeleteMember(""), 0);
  EXPECT_EQ(document.Remove("absent.x"), 0);
}

TEST(WritesTest, RemoveOfTheStatedArray) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"list":[1,2,3]})"));
  EXPECT_EQ(document.Remove("list[1]"), -1);
  EXPECT_EQ(document.GetText("list"), "[1,null,3]");
  EXPECT_EQ(document.ArraySplice("list", 0), 2);
  EXPECT_EQ(document.GetText("list"), "[null,3]");
}

TEST(WritesTest, ArraySpliceOfTheWholeValueAndOfSeveral) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("[1,2,3,4]"));
  EXPECT_EQ(document.ArraySplice("", 1, 2), 2);
  EXPECT_EQ(document.GetText(""), "[1,4]");
  EXPECT_EQ(document.ArraySplice("", 0, -3), 1);
  EXPECT_EQ(document.GetText(""), "[4]");
}

TEST(WritesTest, WriteStepsWithTheirSuffixes) {
  JsonDocument document;
  document.Assign(".a", "5");
  document.SetEmptyObject(".o");
  document.Assign(".o.x", "'y'");
  document.EnsureArray(".list[0]");
  document.Assign(".list[0]", "1");
  document.Assign(".o['b c']", "2");
  document.EnsureArray(".o.x");  // no index: nothing
  EXPECT_EQ(document.GetText(""), R"({"a":5,"o":{"x":"y","b c":2},"list":[1]})");
  EXPECT_EQ(document.GetText("o.b c"), "2");
  document.EnsureArray(".o['x[1]']");  // the container is o, the "[" being inside the name
  EXPECT_EQ(document.GetText("o"), "[]");
}

// Writes into a converted account file: a new member is made, the accounts stay as they were.
// The account keys are all digits, which cannot follow the variable's name: writes under them
// do nothing.
TEST(WritesTest, AccountFile) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(json_fixtures::AccountFileJson()));
  const Text before = document.GetDocumentText();
  document.SetString(Text(json_fixtures::kFirstAccount) + ".AccountName", "changed");
  EXPECT_EQ(document.GetDocumentText(), before);
  document.SetBool("settings.remember", true);
  document.SetInt("settings.count", 2);
  EXPECT_EQ(document.GetText("settings"), R"({"remember":true,"count":2})");
  EXPECT_EQ(document.GetCount(""), 3);
  EXPECT_EQ(document.GetText(Text(json_fixtures::kFirstAccount) + ".PersonaName"),
            "\"" + TextFromUtf8("阿尔法") + "\"");
  EXPECT_EQ(document.Remove("settings.count"), 0);  // not an array
  EXPECT_EQ(document.DeleteMember("settings"), -1);
  EXPECT_EQ(document.GetDocumentText(), before);
}

}  // namespace
