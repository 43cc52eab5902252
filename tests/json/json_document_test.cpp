#include "json/json_document.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "json/setup_script.h"
#include "platform/script/script_host.h"
#include "platform/text/text.h"
#include "tests/script/failing_allocations.h"
#include "tests/support/json_document_probe.h"

namespace {

using Names = std::vector<Text>;

Names KeysOf(JsonDocument& document, const Text& path) {
  Names names = {"stale"};
  document.GetKeys(path, names);
  return names;
}

TEST(JsonDocumentTest, NewDocumentIsAnEmptyObject) {
  JsonDocument document;
  EXPECT_EQ(document.GetText(""), "{}");
  EXPECT_EQ(KeysOf(document, ""), Names{});
}

TEST(JsonDocumentTest, SetUpScriptIsLoaded) {
  JsonDocument document;
  ScriptHost& engine = JsonDocumentProbe::Engine(document);
  EXPECT_EQ(engine.Eval("get__count({a: 1, b: 2, c: 3})").AsNumber(), 3);
  EXPECT_EQ(engine.Eval("typeof JSON.parse + typeof JSON.stringify").AsText(), "functionfunction");
}

// The carried text: the get__count line, CR LF, then json2.js whole with CR LF line ends.
TEST(JsonDocumentTest, SetUpScriptLayout) {
  const Text script = SetupScript();
  const auto firstBreak = script.find("\r\n");
  ASSERT_NE(firstBreak, Text::npos);
  EXPECT_EQ(script.compare(0, 21, "function get__count(c"), 0);
  EXPECT_EQ(script.find('\n'), firstBreak + 1);
  for (std::size_t at = script.find('\n'); at != Text::npos; at = script.find('\n', at + 1)) {
    ASSERT_EQ(script[at - 1], '\r') << "a bare LF at byte " << at;
  }
  EXPECT_NE(script.find("JSON.stringify = function"), Text::npos);
  EXPECT_NE(script.find("JSON.parse = function"), Text::npos);
}

// With the engine's own JSON gone, the carried json2.js alone supplies a working one.
TEST(JsonDocumentTest, SetUpScriptSuppliesJsonWhereTheEngineHasNone) {
  ScriptHost engine;
  ASSERT_TRUE(engine.ExecuteStatement("JSON = undefined;"));
  ASSERT_TRUE(engine.AddCode(SetupScript()));
  EXPECT_EQ(engine.Eval("JSON.stringify(JSON.parse('{\"a\":[1,\"x\"]}'))").AsText(),
            "{\"a\":[1,\"x\"]}");
}

TEST(JsonDocumentTest, EmptyTextLoadsAnEmptyObject) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":1}"));
  EXPECT_TRUE(document.Parse(""));
  EXPECT_EQ(document.GetText(""), "{}");
  EXPECT_EQ(KeysOf(document, ""), Names{});
}

TEST(JsonDocumentTest, TextThatIsNotJsonLeavesNull) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":1}"));
  EXPECT_FALSE(document.Parse("{a:1}"));
  EXPECT_EQ(document.GetText(""), "null");
  EXPECT_EQ(document.GetText("a"), "");
  EXPECT_EQ(KeysOf(document, ""), Names{});
}

TEST(JsonDocumentTest, MembersInInsertionOrderAndTheirTexts) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"b\":1,\"a\":{\"c\":\"x\"}}"));
  EXPECT_EQ(KeysOf(document, ""), (Names{"b", "a"}));
  EXPECT_EQ(KeysOf(document, "a"), Names{"c"});
  struct Case {
    Text path;
    Text text;
  };
  const Case cases[] = {
      {"b", "1"},
      {"a.c", "\"x\""},
      {"a", "{\"c\":\"x\"}"},
      {"", "{\"b\":1,\"a\":{\"c\":\"x\"}}"},
      {"z", ""},
      {"z.c", ""},
      {"b ", "1"},   // trailing space
      {"a..c", ""},  // empty segment: does not compile
      {"a.", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(document.GetText(c.path), c.text);
    EXPECT_EQ(document.GetJson(c.path), c.text);
  }
}

TEST(JsonDocumentTest, ValuesOfEveryJsonKind) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(
      "{\"n\":null,\"t\":true,\"f\":false,\"d\":-2.5e3,\"s\":\"\",\"list\":[1,{\"x\":\"y\"}]}"));
  EXPECT_EQ(document.GetText("n"), "null");
  EXPECT_EQ(document.GetText("t"), "true");
  EXPECT_EQ(document.GetText("f"), "false");
  EXPECT_EQ(document.GetText("d"), "-2500");
  EXPECT_EQ(document.GetText("s"), "\"\"");
  EXPECT_EQ(document.GetText("list[1].x"), "\"y\"");
  EXPECT_EQ(document.GetText("list[5]"), "");
  EXPECT_EQ(KeysOf(document, "list"), (Names{"0", "1"}));
}

// Account ids are 17 digits; they are listed in the order of the file like every other name.
TEST(JsonDocumentTest, AccountKeysKeepFileOrder) {
  JsonDocument document;
  ASSERT_TRUE(
      document.Parse("{\"76561198000000002\":{\"AccountName\":\"two\"},"
                     "\"76561198000000001\":{\"AccountName\":\"one\",\"PersonaName\":\"P\"}}"));
  EXPECT_EQ(KeysOf(document, ""), (Names{"76561198000000002", "76561198000000001"}));
  EXPECT_EQ(document.GetText("76561198000000001.AccountName"), "\"one\"");
  EXPECT_EQ(document.GetText("76561198000000001.PersonaName"), "\"P\"");
  EXPECT_EQ(KeysOf(document, "76561198000000001"), (Names{"AccountName", "PersonaName"}));
}

// Every listing of an object's members gives them in the order they were written, names that
// look like array indices (years, small ids, 0 to 4294967294) as much as any other; an array
// lists its elements by index. The second text has a trailing comma, which only json2.js reads.
TEST(JsonDocumentTest, MembersKeepTheOrderTheyWereWrittenIn) {
  struct Case {
    const char* json;
    const char* path;
    Names keys;
    Names values;
    const char* text;  // GetJson of the path
  };
  const Case cases[] = {
      {R"({"b":1,"2":2,"1":3})", "", {"b", "2", "1"}, {"1", "2", "3"}, R"({"b":1,"2":2,"1":3})"},
      {R"({"b":1,"2":2,"1":3,})", "", {"b", "2", "1"}, {"1", "2", "3"}, R"({"b":1,"2":2,"1":3})"},
      {R"({"2024":"x","1999":"y","0":"z"})",
       "",
       {"2024", "1999", "0"},
       {"x", "y", "z"},
       R"({"2024":"x","1999":"y","0":"z"})"},
      {R"({"a":4,"4294967294":5,"10":2,"4294967295":6,"01":7,"2":3})",
       "",
       {"a", "4294967294", "10", "4294967295", "01", "2"},
       {"4", "5", "2", "6", "7", "3"},
       R"({"a":4,"4294967294":5,"10":2,"4294967295":6,"01":7,"2":3})"},
      {R"({"o":{"3":{"9":1,"8":2},"1":[7,8]}})",
       "o",
       {"3", "1"},
       {"[object Object]", "7,8"},
       R"({"3":{"9":1,"8":2},"1":[7,8]})"},
      {R"({"list":[5,6,7]})", "list", {"0", "1", "2"}, {"5", "6", "7"}, "[5,6,7]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    JsonDocument document;
    ASSERT_TRUE(document.Parse(c.json));
    EXPECT_EQ(KeysOf(document, c.path), c.keys);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      const Text prefix = *c.path != '\0' ? Text(c.path) + "." : Text();
      EXPECT_EQ(document.GetKeyPath(c.path, static_cast<std::int32_t>(i)), prefix + c.keys[i]);
    }
    Names values;
    EXPECT_EQ(document.GetValues(c.path, values), static_cast<std::int32_t>(c.values.size()));
    EXPECT_EQ(values, c.values);
    EXPECT_EQ(document.GetCount(c.path), static_cast<std::int32_t>(c.keys.size()));
    EXPECT_EQ(document.GetJson(c.path), c.text);
  }
}

TEST(JsonDocumentTest, WholeDocumentTextKeepsTheOrderTheMembersWereWrittenIn) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"b":1,"2":2,"1":3})"));
  EXPECT_EQ(document.GetDocumentText(), R"({"b":1,"2":2,"1":3})");
  EXPECT_EQ(document.GetDocumentText(true), "\r\n{\r\n\t\"b\":1,\"2\":2,\"1\":3\r\n}");
  // Members added later come last; elements written out of order are still listed by index.
  document.SetInt("y", 4);
  document.SetInt("list[2]", 5);
  document.SetInt("list[0]", 6);
  EXPECT_EQ(document.GetDocumentText(), R"({"b":1,"2":2,"1":3,"y":4,"list":[6,null,5]})");
  EXPECT_EQ(KeysOf(document, "list"), (Names{"0", "2"}));
}

// Many names of both kinds, interleaved, the index-like ones in falling order: every query that
// lists them (GetKeys, GetText) gives them as they were written.
TEST(JsonDocumentTest, ManyIndexLikeNamesAmongOthers) {
  Text json = "{";
  Names expected;
  for (int i = 1000; i >= 1; --i) {
    json += "\"" + std::to_string(i * 7) + "\":" + std::to_string(i % 3) + ",\"n" +
            std::to_string(i) + "\":" + std::to_string(i % 5) + (i > 1 ? "," : "}");
    expected.push_back(std::to_string(i * 7));
    expected.push_back("n" + std::to_string(i));
  }
  JsonDocument document;
  ASSERT_TRUE(document.Parse(json));
  EXPECT_EQ(KeysOf(document, ""), expected);
  EXPECT_EQ(document.GetText(""), json);
}

// A number text gives the nearest double, and of two equally near the one whose last bit is 0.
TEST(JsonDocumentTest, NumberTextsGiveTheNearestDouble) {
  const std::pair<const char*, const char*> cases[] = {
      {"9007199254740993", "9007199254740992"},         {"9007199254740995", "9007199254740996"},
      {"9007199254740993.0000001", "9007199254740994"}, {"18014398509481986", "18014398509481984"},
      {"-9223372036854776833", "-9223372036854778000"}, {"0.1", "0.1"},
  };
  for (const auto& [number, text] : cases) {
    SCOPED_TRACE(number);
    JsonDocument document;
    ASSERT_TRUE(document.Parse(Text("{\"x\":") + number + "}"));
    EXPECT_EQ(document.GetText("x"), text);
  }
}

// A member name ends at its first NUL; the names after it stay whole.
TEST(JsonDocumentTest, MemberNamesEndAtTheirFirstNul) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"k\u0000m":1,"n":2})"));
  EXPECT_EQ(KeysOf(document, ""), (Names{"k", "n"}));
  EXPECT_EQ(document.GetKeyPath("", 0), "k");
  EXPECT_EQ(document.GetKeyPath("", 1), "n");
}

TEST(JsonDocumentTest, MemberNamesThatPathsCannotSayPlainly) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(
      "{\"x,y\":1,\"d.e\":2,\"h-i\":3,\"hi\":4,\"it's\":5,\"back\\\\slash\":6,\"a b\":7,"
      "\"for\":8,\"\":9}"));
  EXPECT_EQ(KeysOf(document, ""),
            (Names{"x", "y", "d.e", "h-i", "hi", "it's", "back\\slash", "a b", "for", ""}));
  EXPECT_EQ(document.GetText("x,y"), "1");
  EXPECT_EQ(document.GetText("d.e"), "");   // "." always separates
  EXPECT_EQ(document.GetText("h-i"), "4");  // the hyphen goes: this is hi
  EXPECT_EQ(document.GetText("it's"), "5");
  EXPECT_EQ(document.GetText("back\\slash"), "6");
  EXPECT_EQ(document.GetText("a b"), "7");
  EXPECT_EQ(document.GetText("for"), "8");
}

TEST(JsonDocumentTest, DoubledBackslashComesBackSingle) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"p":"C:\\Steam\\x","q":"say \"hi\"\n"})"));
  EXPECT_EQ(document.GetText("p"), R"("C:\Steam\x")");
  EXPECT_EQ(document.GetText("q"), R"("say \"hi\"\n")");
}

TEST(JsonDocumentTest, ParseReplacesTheValueEachTime) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":1}"));
  ASSERT_TRUE(document.Parse("[3]"));
  EXPECT_EQ(document.GetText(""), "[3]");
  EXPECT_TRUE(document.Parse("\"text\""));
  EXPECT_FALSE(document.Parse("null"));
  EXPECT_EQ(document.GetText(""), "null");
}

TEST(JsonDocumentTest, CopySharesTheEngine) {
  auto original = std::make_unique<JsonDocument>();
  ASSERT_TRUE(original->Parse("{\"a\":1}"));
  JsonDocument copy(*original);
  EXPECT_EQ(copy.GetText("a"), "1");
  ASSERT_TRUE(copy.Parse("{\"a\":2}"));
  EXPECT_EQ(original->GetText("a"), "2");
  original.reset();  // the engine lives on in the copy
  EXPECT_EQ(copy.GetText("a"), "2");

  JsonDocument other;
  other = copy;
  EXPECT_EQ(other.GetText("a"), "2");
  JsonDocument separate;
  EXPECT_EQ(separate.GetText("a"), "");
}

TEST(JsonDocumentTest, QueriesLeaveTheValueAlone) {
  JsonDocument document;
  const Text json = "{\"a\":{\"b\":[1,2]},\"c\":\"d\"}";
  ASSERT_TRUE(document.Parse(json));
  (void)document.GetText("a.b[0]");
  Names names;
  document.GetKeys("a", names);
  EXPECT_EQ(document.GetText(""), json);
}

// ---- json2.js's results.

// json2.js alone, in an engine whose own JSON is gone: what every document's Parse and GetText
// must agree with.
class Json2Reference {
 public:
  Json2Reference() {
    EXPECT_TRUE(engine_.ExecuteStatement("JSON = undefined;"));
    EXPECT_TRUE(engine_.AddCode(SetupScript()));
    EXPECT_TRUE(engine_.AddCode(
        "function parsed__(t) { try { var v = JSON.parse(t); return (v != null ? '1' : '0') +"
        " JSON.stringify(v); } catch (e) { return '0null'; } }"));
  }
  // Whether Parse gives true, then GetText of the empty path, as json2.js has them.
  std::pair<bool, Text> Parse(const Text& json) {
    const Text result = engine_.Run("parsed__", {json}).AsText();
    return {result.compare(0, 1, "1") == 0, JsonDocument::CollapseBackslashes(result.substr(1))};
  }
  ScriptHost& Engine() { return engine_; }

 private:
  ScriptHost engine_;
};

TEST(JsonDocumentJson2Test, ParseAndGetTextAgreeWithJson2) {
  const Text ideographicSpace = TextFromUtf8("　");
  const Text texts[] = {
      // Accepted by json2.js, refused by the engine's own parse.
      "[1,]",
      "{\"a\":1,}",
      "[1.]",
      "[,1]",
      "[1,,2]",
      "[,]",
      "{\"a\":[1,{\"b\":[]},],}",
      "\"a\tb\"",
      "[\"\x01\x1f\"]",
      "1-1",
      "[1 -1]",
      "{\"a\":2-1}",
      "[1.e1]",
      "{\"a\":" + ideographicSpace + "1}",
      "{\"b\":1,\"2\":2,\"a\":3,\"1\":4,}",
      "[true,false,null,]",
      "{\"__proto__\":{\"x\":1},}",
      // Accepted by both.
      "{\"a\":1}",
      "[2e1,-0,1.5e-3,0.1e1,1E2,1e+2]",
      "123456789012345678901234567890",
      "[1e400,-1e-400]",
      "{\"a\":1,\"a\":2}",
      "{\"__proto__\":{\"x\":1}}",
      "\"\x7f\"",
      "\"\\u00e9\\/\\b\\f\\n\\r\\t\\\\\\\"\"",
      "\"\\u2028\\u2029\"",
      "\"text\"",
      "{\"7656119800000002\":{\"a\":\"x\"},\"7656119800000001\":{}}",
      " [ 1 , 2 ] ",
      // Refused by both.
      "{a:1}",
      "'a'",
      "01",
      ".5",
      "[1]]",
      "{\"a\":1}x",
      "[1][0]",
      "(1)",
      "\"\\x41\"",
      "\"a\nb\"",
      "\"a\rb\"",
      "   ",
      "[",
      "]",
      "null",
      "-",
      "1 2",
      "Infinity",
      "NaN",
      "{,}",
      "{\"a\":}",
      "{\"a\" 1}",
      "[0x10]",
      "\"\\u12\"",
      "[1,2,,]x",
  };
  Json2Reference json2;
  JsonDocument document;
  for (const Text& text : texts) {
    SCOPED_TRACE(text);
    const auto [parses, whole] = json2.Parse(text);
    EXPECT_EQ(document.Parse(text), parses);
    EXPECT_EQ(document.GetText(""), whole);
  }
}

// Nesting past the engine's own parse and stringify limits (a thousand levels) is read and
// written by json2.js. How deep json2.js's evaluation of a text can nest depends on the stack
// each build's compiler frames take (sanitised builds reach less than a thousand), so the parse
// is compared whatever json2.js makes of it; writing nests in script calls, the same everywhere.
TEST(JsonDocumentJson2Test, DeepNestingBeyondTheEnginesLimits) {
  Json2Reference json2;
  JsonDocument document;
  const Text json = std::string(1100, '[') + "1" + std::string(1100, ']');
  const auto [parses, whole] = json2.Parse(json);
  EXPECT_EQ(document.Parse(json), parses);
  EXPECT_EQ(document.GetText(""), whole);

  const Text deeper =
      "var inner__ = Json = []; for (var i = 0; i < 3000; i++) inner__ = inner__[0] = [];";
  ASSERT_TRUE(json2.Engine().ExecuteStatement("var Json;" + deeper));
  ASSERT_TRUE(JsonDocumentProbe::Engine(document).ExecuteStatement(deeper));
  const Text written = json2.Engine().Eval("JSON.stringify(Json)").AsText();
  ASSERT_EQ(written.size(), 6002u);
  EXPECT_EQ(document.GetText(""), written);
}

// json2.js's reading is native work the time-out cannot stop: it reads texts up to 4 Mi
// characters, and a longer one that the engine refuses stays refused.
TEST(JsonDocumentJson2Test, Json2ReadsOnlyTextsWithinItsReach) {
  const std::size_t reach = 4 * 1024 * 1024;
  JsonDocument document;
  EXPECT_TRUE(document.Parse(std::string(reach - 4, ' ') + "[1,]"));
  EXPECT_EQ(document.GetText(""), "[1]");
  EXPECT_FALSE(document.Parse(std::string(reach - 3, ' ') + "[1,]"));
  EXPECT_EQ(document.GetText(""), "null");
}

// Every UTF-16 unit, as a string and as a member name, written as json2.js writes it.
TEST(JsonDocumentJson2Test, StringifyEscapesEveryCharacterAsJson2Does) {
  const Text everyUnit =
      "var all__ = [], names__ = {};"
      "for (var c = 0; c < 0x10000; c++) { all__.push(String.fromCharCode(c));"
      " names__['n' + String.fromCharCode(c)] = c; }";
  Json2Reference json2;
  ASSERT_TRUE(json2.Engine().ExecuteStatement(everyUnit));
  JsonDocument document;
  ScriptHost& engine = JsonDocumentProbe::Engine(document);
  ASSERT_TRUE(engine.ExecuteStatement(everyUnit));
  for (const Text& expression : {Text("JSON.stringify(all__)"), Text("JSON.stringify(names__)")}) {
    SCOPED_TRACE(expression);
    const Text expected = json2.Engine().Eval(expression).AsText();
    ASSERT_GT(expected.size(), 0x10000u);
    EXPECT_EQ(engine.Eval(expression).AsText(), expected);
  }
}

// Indents and replacers are json2.js's too, where the engine's own stringify would differ.
TEST(JsonDocumentJson2Test, StringifyLaysOutAsJson2Does) {
  const Text value = "({a: [1, {b: '\\u00ad'}], c: {}, d: []})";
  const Text calls[] = {
      "(v)",
      "(v, undefined, 2)",
      "(v, undefined, '\\t')",
      "(v, undefined, 12)",
      "(v, undefined, 2.5)",
      "(v, undefined, 0.5)",
      "(v, undefined, -1)",
      "(v, undefined, 'abcdefghijkl')",
      "(v, undefined, '\\u00ad')",
      "(v, null, 2)",
      "(v, ['a'])",
      "(v, function (k, x) { return typeof x === 'number' ? x + 1 : x; })",
      "(v, undefined, new Number(3))",
  };
  Json2Reference json2;
  JsonDocument document;
  ScriptHost& engine = JsonDocumentProbe::Engine(document);
  for (const Text& call : calls) {
    SCOPED_TRACE(call);
    const Text expression = "(function (v) { return JSON.stringify" + call + "; })" + value;
    const Text expected = json2.Engine().Eval(expression).AsText();
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(engine.Eval(expression).AsText(), expected);
  }
}

// A member named __proto__ is an own member, whichever of the two parsers reads it, and it
// leaves the value's prototype alone.
TEST(JsonDocumentJson2Test, MemberNamedProtoIsAnOwnMember) {
  JsonDocument document;
  ScriptHost& engine = JsonDocumentProbe::Engine(document);
  for (const Text& json : {Text("{\"__proto__\":{\"x\":1}}"), Text("{\"__proto__\":{\"x\":1},}")}) {
    SCOPED_TRACE(json);
    ASSERT_TRUE(document.Parse(json));
    EXPECT_EQ(KeysOf(document, ""), Names{"__proto__"});
    EXPECT_EQ(document.GetText("__proto__"), "{\"x\":1}");
    EXPECT_EQ(document.GetText("__proto__.x"), "1");
    EXPECT_EQ(document.GetText("x"), "");
    EXPECT_EQ(document.GetText(""), "{\"__proto__\":{\"x\":1}}");
    EXPECT_TRUE(engine.Eval("Object.getPrototypeOf(Json) === Object.prototype").AsBoolean());
  }
}

// A path reaches a value's own members only: what every object, array or string inherits gives
// empty text, as a missing member does.
TEST(JsonDocumentJson2Test, InheritedMembersGiveEmptyText) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"a\":{\"b\":1},\"list\":[1,2],\"s\":\"abc\",\"n\":5}"));
  const Text paths[] = {
      "__proto__",     "constructor",   "toString",         "hasOwnProperty",
      "valueOf",       "isPrototypeOf", "__lookupGetter__", "__defineSetter__",
      "a.__proto__",   "a.constructor", "list.__proto__",   "list.constructor",
      "list.push",     "list.join",     "s.__proto__",      "s.constructor",
      "s.charAt",      "n.__proto__",   "n.toFixed",        "__proto__.constructor",
      "a.__proto__.b",
  };
  for (const Text& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(document.GetText(path), "");
    EXPECT_EQ(KeysOf(document, path), Names{});
  }
  EXPECT_EQ(document.GetText("list.length"), "2");  // own members of arrays and strings stay
  EXPECT_EQ(document.GetText("s.length"), "3");
}

// A text ends at its first NUL.
TEST(JsonDocumentJson2Test, ParseReadsUpToTheFirstNul) {
  JsonDocument document;
  EXPECT_TRUE(document.Parse(std::string("{\"a\":1}\0{\"b\":2}", 15)));
  EXPECT_EQ(document.GetText(""), "{\"a\":1}");
  EXPECT_TRUE(document.Parse(std::string("\0[1]", 4)));  // empty text: an empty object
  EXPECT_EQ(document.GetText(""), "{}");
  EXPECT_FALSE(document.Parse(std::string("{\"a\":\0}", 7)));
  EXPECT_EQ(document.GetText(""), "null");
}

// ---- Construction that runs out of memory.

// Whichever allocation of the construction fails, the document either answers as a whole one does
// or answers every question with the empty result: never with half a set-up.
// The engine heap's own allocations come first; the script host's tests fail each of those.
TEST(JsonDocumentConstructionTest, EveryFailingAllocationGivesAWholeDocumentOrNone) {
  FailingAllocations heap;
  {
    GateScope gate(heap);
    ScriptHost engine;
  }
  FailingAllocations counting;
  {
    GateScope gate(counting);
    JsonDocument whole;
  }
  const std::size_t total = counting.seen;
  ASSERT_GT(total, heap.seen);
  std::size_t whole = 0;
  for (const bool andAfter : {false, true}) {
    for (std::size_t n = heap.seen + 1; n <= total; ++n) {
      SCOPED_TRACE(testing::Message() << "allocation " << n << " of " << total
                                      << (andAfter ? " and every one after it" : "") << " fails");
      FailingAllocations failing;
      failing.failAt = n;
      failing.andAfter = andAfter;
      std::optional<JsonDocument> made;
      {
        GateScope gate(failing);
        made.emplace();
      }
      JsonDocument& document = *made;
      const Text before = document.GetText("");
      if (before.empty()) {
        EXPECT_FALSE(document.Parse("{\"a\":[1,]}"));
        EXPECT_EQ(document.GetText(""), "");
        EXPECT_EQ(KeysOf(document, ""), Names{});
      } else {
        ++whole;
        EXPECT_EQ(before, "{}");
        EXPECT_TRUE(document.Parse("{\"a\":[1,],\"b\":\"\\u00ad\"}"));
        EXPECT_EQ(document.GetText(""), "{\"a\":[1],\"b\":\"\\u00ad\"}");
        EXPECT_EQ(KeysOf(document, ""), (Names{"a", "b"}));
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_LT(whole, 2 * (total - heap.seen));  // some constructions did fail
}

// ---- Texts in code page 936.

TEST(JsonDocumentTextTest, DoubleByteTextRoundTrips) {
  JsonDocument document;
  const Text name = TextFromUtf8("玩家名字");
  const Text value = TextFromUtf8("中文　昵称乗");  // ideographic space; a 0x5C trail byte
  const Text json = "{\"" + name + "\":{\"PersonaName\":\"" + value + "\"}}";
  ASSERT_TRUE(document.Parse(json));
  EXPECT_EQ(KeysOf(document, ""), Names{name});
  EXPECT_EQ(document.GetText(name + ".PersonaName"), "\"" + value + "\"");
  EXPECT_EQ(document.GetText(""), json);
}

TEST(JsonDocumentTextTest, CharacterOutsideTheBasicPlaneIsOneQuestionMark) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"face":"a\ud83d\ude00b","lone":"\ud83dx"})"));
  EXPECT_EQ(document.GetText("face"), "\"a?b\"");
  EXPECT_EQ(document.GetText("lone"), "\"?x\"");
}

TEST(JsonDocumentTextTest, EscapedCodePage936CharactersComeBackAsThemselves) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(R"({"s":"\u4e2d\u6587"})"));
  EXPECT_EQ(document.GetText("s"), "\"" + TextFromUtf8("中文") + "\"");
}

}  // namespace
