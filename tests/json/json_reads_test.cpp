// Counts, type codes, member paths and values, null tests, typed reads and the document text,
// on an empty document, on small documents of every kind of value and on a converted account
// file.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "json/json_document.h"
#include "json_document_fixtures.h"
#include "platform/text/text.h"

namespace {

using Texts = std::vector<Text>;
using json_fixtures::kFirstAccount;
using json_fixtures::kSecondAccount;

// One member of each JSON kind, with an empty object and an empty array besides. The order
// matters: the GetValues test lists its nine expected values in this order, and GetCount expects 9
// at the root, so a new member here changes both.
const Text kKinds =
    "{\"n\":42,\"s\":\"x\",\"o\":{\"a\":1},\"list\":[1,2,3],\"nil\":null,\"t\":true,\"f\":false,"
    "\"e\":{},\"none\":[]}";

// googletest builds a fresh fixture for each test, so a test can change these documents without
// affecting the next. If either Parse in SetUp fails, the ASSERT is fatal and the test body does
// not run.
class ReadsTest : public ::testing::Test {
 protected:
  // Stays unparsed, so it shows what a default-constructed document answers: an object at the root
  // with no members.
  JsonDocument empty;
  JsonDocument kinds;
  JsonDocument accounts;
  void SetUp() override {
    ASSERT_TRUE(kinds.Parse(kKinds));
    ASSERT_TRUE(accounts.Parse(json_fixtures::AccountFileJson()));
  }
};

// A count of 0 covers several situations: an empty container, null, a number, an absent member and
// a lookup that fails on the way. Callers that must tell these apart need GetType, IsNull or
// Exists as well.
TEST_F(ReadsTest, GetCount) {
  EXPECT_EQ(empty.GetCount(""), 0);
  EXPECT_EQ(empty.GetCount("a"), 0);
  struct Case {
    Text path;
    int count;
  };
  const Case cases[] = {{"", 9},    {"o", 1},      {"list", 3},     {"e", 0}, {"none", 0},
                        {"nil", 0}, {"absent", 0}, {"absent.x", 0}, {"n", 0}};
  for (const Case& c : cases) EXPECT_EQ(kinds.GetCount(c.path), c.count) << c.path;
  EXPECT_EQ(accounts.GetCount(""), 2);
  EXPECT_EQ(accounts.GetCount(kFirstAccount), 5);
}

TEST_F(ReadsTest, GetTypeKeepsTheCodesOfADialectWithoutArrayMap) {
  EXPECT_EQ(empty.GetType(""), JsonDocument::kTypeObject);
  EXPECT_EQ(empty.GetType("a"), JsonDocument::kTypeOther);
  struct Case {
    Text path;
    int type;
  };
  // Plain numbers rather than the named constants pin the codes themselves. Arrays share 4 with
  // objects, and -1 covers booleans, absent members, failed lookups and a path such as "a..b" that
  // does not compile.
  const Case cases[] = {
      {"", 4},        {"n", 2},         {"s", 6},       {"o", 4},   {"list", 4},
      {"none", 4},    {"e", 4},         {"nil", 5},     {"t", -1},  {"f", -1},
      {"absent", -1}, {"absent.x", -1}, {"list[0]", 2}, {"o.a", 2}, {"a..b", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(kinds.GetType(c.path), c.type) << c.path;
  EXPECT_EQ(accounts.GetType(kFirstAccount), 4);
  EXPECT_EQ(accounts.GetType(Text(kFirstAccount) + ".Timestamp"), 6);

  // The member's truth decides, not its presence: with "map":1 the object reports 5, with "map":0
  // it stays 4. Null reports 5 too, so that code alone does not identify such an object.
  JsonDocument withMap;
  ASSERT_TRUE(withMap.Parse("{\"m\":{\"map\":1},\"z\":{\"map\":0}}"));
  EXPECT_EQ(withMap.GetType("m"), 5);  // an object with a true map member
  EXPECT_EQ(withMap.GetType("z"), 4);
}

// The path of the member at a zero-based position is the given path, a dot and the member's name;
// at the root the name stands alone. An index below 0 or past the end, a number, and an absent
// path give an empty text.
TEST_F(ReadsTest, GetKeyPath) {
  JsonDocument xy;
  ASSERT_TRUE(xy.Parse("{\"x\":1,\"y\":{\"p\":2,\"q\":3}}"));
  struct Case {
    Text path;
    int index;
    Text keyPath;
  };
  const Case cases[] = {{"", 0, "x"}, {"", 1, "y"},    {"", 2, ""},
                        {"", -1, ""}, {"y", 0, "y.p"}, {"y", 1, "y.q"},
                        {"y", 2, ""}, {"x", 0, ""},    {"absent", 0, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(xy.GetKeyPath(c.path, c.index), c.keyPath) << c.path << " " << c.index;
  }
  EXPECT_EQ(empty.GetKeyPath("", 0), "");
  EXPECT_EQ(accounts.GetKeyPath("", 1), kSecondAccount);
  EXPECT_EQ(accounts.GetKeyPath(kSecondAccount, 0), Text(kSecondAccount) + ".AccountName");
  // The path comes back as given, not as its expression.
  EXPECT_EQ(accounts.GetKeyPath(Text(kSecondAccount) + " ", 4),
            Text(kSecondAccount) + " .Timestamp");
}

TEST_F(ReadsTest, GetValues) {
  // Starts with an old entry to show that the call replaces the vector's contents instead of
  // appending, even when there is nothing to return.
  Texts values = {"stale"};
  EXPECT_EQ(empty.GetValues("", values), 0);
  EXPECT_EQ(values, Texts{});

  JsonDocument ab;
  ASSERT_TRUE(ab.Parse("{\"a\":1,\"b\":\"x\"}"));
  EXPECT_EQ(ab.GetValues("", values), 2);
  EXPECT_EQ(values, (Texts{"1", "x"}));

  EXPECT_EQ(kinds.GetValues("", values), 9);
  EXPECT_EQ(values, (Texts{"42", "x", "[object Object]", "1,2,3", "null", "true", "false",
                           "[object Object]", ""}));
  EXPECT_EQ(kinds.GetValues("list", values), 3);
  EXPECT_EQ(values, (Texts{"1", "2", "3"}));
  // The vector still holds "1", "2", "3" from the call above; a failed lookup must empty it and
  // return 0.
  EXPECT_EQ(kinds.GetValues("absent.x", values), 0);
  EXPECT_EQ(values, Texts{});

  EXPECT_EQ(accounts.GetValues(kSecondAccount, values), 5);
  EXPECT_EQ(values, (Texts{"beta_two", "Beta", "0", "0", "1524000000"}));
}

// Values are converted by the engine's own rules for each kind, never by the value's own
// members: a member named toString or valueOf is data like any other. A wrapped value gives the
// value it wraps; each value ends at its first NUL, and the values after it stay whole.
TEST(GetValuesTest, ConvertsWithoutCallingTheValuesOwnMembers) {
  struct Case {
    const char* json;
    const char* path;
    Texts values;
  };
  const Case cases[] = {
      {R"({"a":{"toString":1},"b":2})", "", {"[object Object]", "2"}},
      {R"({"a":{"valueOf":{}},"b":2})", "", {"[object Object]", "2"}},
      {R"({"a":{"toString":"x","valueOf":"y"}})", "a", {"x", "y"}},
      {R"({"toString":"t","valueOf":"v"})", "", {"t", "v"}},
      {R"({"a":[{"toString":1},[2,[3,null]],null,"s"]})", "", {"[object Object],2,3,,,s"}},
      {R"({"a":"x\u0000y","b":"z"})", "", {"x", "z"}},
      {R"({"a":["p","q\u0000r","s"],"b":1})", "", {"p,q", "1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    JsonDocument document;
    ASSERT_TRUE(document.Parse(c.json));
    Texts values;
    EXPECT_EQ(document.GetValues(c.path, values), static_cast<std::int32_t>(c.values.size()));
    EXPECT_EQ(values, c.values);
  }
}

// Values that only script source makes: wrapped values, a regular expression, a date.
TEST(GetValuesTest, ScriptMadeValues) {
  // SetRaw takes script source, so 1/4 is evaluated to 0.25. An invalid date is used because its
  // text does not depend on the clock or the time zone.
  JsonDocument document;
  document.SetRaw("n", "new Number(1/4)");
  document.SetRaw("b", "new Boolean(false)");
  document.SetRaw("s", "new String('w')");
  document.SetRaw("r", "/a+/g");
  document.SetRaw("d", "new Date(NaN)");
  Texts values;
  EXPECT_EQ(document.GetValues("", values), 5);
  EXPECT_EQ(values, (Texts{"0.25", "false", "w", "/a+/g", "Invalid Date"}));
}

// IsNull and Exists are not opposites. An absent last member counts as null, but when an earlier
// step of the path fails both return false, so !IsNull(path) does not prove that a value is there.
// False and an empty object do exist.
TEST_F(ReadsTest, IsNullAndExists) {
  struct Case {
    Text path;
    bool isNull;
    bool exists;
  };
  const Case cases[] =
      {
          {"nil", true, false},       {"absent", true, false}, {"n", false, true},
          {"s", false, true},         {"e", false, true},      {"f", false, true},
          {"absent.x", false, false},  // the lookup fails on the way
          {"", false, true},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(kinds.IsNull(c.path), c.isNull);
    EXPECT_EQ(kinds.Exists(c.path), c.exists);
  }
  EXPECT_TRUE(empty.IsNull("a"));
  EXPECT_FALSE(empty.Exists("a"));
  EXPECT_TRUE(accounts.Exists(Text(kFirstAccount) + ".PersonaName"));
  EXPECT_TRUE(accounts.IsNull(Text(kFirstAccount) + ".WantsOfflineMode"));
}

TEST(TypedReadsTest, NumbersStringsAndOverflow) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(
      "{\"i\":42,\"neg\":-7,\"frac\":3.9,\"str\":\"5\",\"wide\":\"" + TextFromUtf8("５") +
      "\",\"big\":1e10,\"huge\":1e19,\"small\":-1e19,\"exp\":1e21,\"tiny\":1e-7,\"t\":true,"
      "\"tstr\":\"true\",\"max\":9223372036854775807,\"flt\":1e300,\"nil\":null}"));
  constexpr auto kIntMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kLongMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kLongMin = std::numeric_limits<std::int64_t>::min();
  struct Case {
    Text path;
    std::int32_t asInt;
    std::int64_t asLong;
    double asDouble;
  };
  // The integer reads take the leading digits of the value's JSON text and clamp to the type's
  // range: 3.9 gives 3, 1e+21 stops at the "e" and gives 1, and 1e10, written as 10000000000, fits
  // GetLong but clamps in GetInt. GetDouble reads the exponent too. Text that does not start as a
  // number, such as a quote or "true", gives 0.
  const Case cases[] = {
      {"i", 42, 42, 42},
      {"neg", -7, -7, -7},
      {"frac", 3, 3, 3.9},
      {"str", 0, 0, 0},  // a string keeps its quotes
      {"wide", 0, 0, 0},
      {"big", kIntMax, 10000000000LL, 1e10},
      {"huge", kIntMax, kLongMax, 1e19},
      {"small", std::numeric_limits<std::int32_t>::min(), kLongMin, -1e19},
      {"exp", 1, 1, 1e21},                                // its JSON text is 1e+21
      {"tiny", 1, 1, 1e-7},                               // 1e-7
      {"max", kIntMax, kLongMax, 9223372036854775807.0},  // as a double: 9223372036854776000
      {"t", 0, 0, 0},
      {"nil", 0, 0, 0},
      {"absent", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(document.GetInt(c.path), c.asInt);
    EXPECT_EQ(document.GetLong(c.path), c.asLong);
    EXPECT_EQ(document.GetDouble(c.path), c.asDouble);
    EXPECT_EQ(document.GetFloat(c.path), static_cast<float>(c.asDouble));
  }
  // 1e300 is beyond float's largest finite value, about 3.4e38, so it is checked apart from the
  // table, whose float expectation is a cast of the double.
  EXPECT_EQ(document.GetFloat("flt"), std::numeric_limits<float>::infinity());
  EXPECT_EQ(document.GetDouble("flt"), 1e300);
  EXPECT_TRUE(document.GetBool("t"));
  // The string "true" and the number 42 both read as false, as does an absent member, so a false
  // result does not show that the member holds false.
  EXPECT_FALSE(document.GetBool("tstr"));
  EXPECT_FALSE(document.GetBool("i"));
  EXPECT_FALSE(document.GetBool("absent"));
  EXPECT_EQ(document.GetValue("str"), "\"5\"");
  EXPECT_EQ(document.GetValue("i"), document.GetJson("i"));
}

TEST(TypedReadsTest, AccountFile) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(json_fixtures::AccountFileJson()));
  const Text first = kFirstAccount;
  // GetLong's 0 comes from the opening quote of the JSON text, not from the stored digits;
  // GetValue returns them with the quotes still on.
  EXPECT_EQ(document.GetLong(first + ".Timestamp"), 0);  // stored as a string
  EXPECT_EQ(document.GetValue(first + ".Timestamp"), "\"1525000000\"");
  EXPECT_EQ(document.GetValue(first + ".PersonaName"), "\"" + TextFromUtf8("阿尔法") + "\"");
  EXPECT_FALSE(document.GetBool(first + ".RememberPassword"));
}

TEST(DocumentTextTest, CompactTextAndClear) {
  JsonDocument document;
  EXPECT_EQ(document.GetDocumentText(), "{}");
  EXPECT_EQ(document.GetDocumentText(false), "{}");
  // The parsed value holds one backslash, its JSON text doubles it, and the document text
  // collapses the pair to one again. An escaped quote is no pair of backslashes, so \" stays as it
  // is.
  ASSERT_TRUE(document.Parse(R"({"p":"C:\\Steam","q":"say \"hi\"","list":[1,{"a":null}]})"));
  EXPECT_EQ(document.GetDocumentText(),
            R"({"p":"C:\Steam","q":"say \"hi\"","list":[1,{"a":null}]})");
  EXPECT_EQ(document.GetDocumentText(), document.GetText(""));

  // The return value is no success flag: it is false here although the checks below find the
  // document emptied.
  EXPECT_FALSE(document.Clear());  // the statement gives no value
  EXPECT_EQ(document.GetDocumentText(), "{}");
  EXPECT_EQ(document.GetCount(""), 0);

  JsonDocument accounts;
  ASSERT_TRUE(accounts.Parse(json_fixtures::AccountFileJson()));
  const Text text = accounts.GetDocumentText();
  // 22 is the length of the compared prefix: a brace, the 17-digit key in its two quotes, a colon
  // and a brace. A key of another length needs another number.
  EXPECT_EQ(text.compare(0, 22, "{\"76561190000000101\":{"), 0) << text;
  EXPECT_EQ(text.find('\n'), Text::npos);
  EXPECT_FALSE(accounts.Clear());
  EXPECT_EQ(accounts.GetDocumentText(), "{}");
}

TEST(DocumentTextTest, LaidOutTextPutsEachObjectOnLinesOfItsOwn) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"a":1,"b":{"p":"C:\\Steam"},"c":[1,2]})"));
  // Each brace on a line of its own at the enclosing indent, members one tab deeper and on one
  // line, and the doubled backslash of the JSON text collapsed as in the compact text.
  EXPECT_EQ(document.GetDocumentText(true),
            "\r\n{\r\n\t\"a\":1,\"b\":\r\n\t{\r\n\t\t\"p\":\"C:\\Steam\"\r\n\t}"
            ",\"c\":[1,2]\r\n}");
  // The layout is applied to the returned text alone; the document still yields its compact form.
  EXPECT_EQ(document.GetText(""), R"({"a":1,"b":{"p":"C:\Steam"},"c":[1,2]})");  // unchanged

  JsonDocument empty;
  // With no members the line for them is still written, holding just its tab.
  EXPECT_EQ(empty.GetDocumentText(true), "\r\n{\r\n\t\r\n}");
}

}  // namespace
