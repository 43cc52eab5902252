// Reads by a plain chain of names walk the engine's members without compiling the expression;
// the result must be what the script expression gives, for every kind of path and member.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "json/json_document.h"
#include "json/member_chain.h"
#include "platform/script/script_host.h"
#include "platform/text/text.h"
#include "tests/support/json_document_probe.h"

namespace {

using Texts = std::vector<Text>;

TEST(PlainMemberChainTest, ReadsOnlyThePlainForms) {
  struct Case {
    const char* expression;
    std::optional<Texts> names;
  };
  const Case cases[] = {
      {"Json", Texts{"Json"}},
      {"Json.a.b_1.$c", Texts{"Json", "a", "b_1", "$c"}},
      {"Json['76561198000000001'].AccountName", Texts{"Json", "76561198000000001", "AccountName"}},
      {"Json.list[0][12]", Texts{"Json", "list", "0", "12"}},
      {R"(Json['a\\b\'c'])", Texts{"Json", R"(a\b'c)"}},
      {"Json['\x81\x5C']", Texts{"Json", "\x81\x5C"}},  // a trail byte "\" is no escape
      {"Json['']", Texts{"Json", ""}},
      {"Json[007]", std::nullopt},               // an octal literal
      {"Json[1234567890123456]", std::nullopt},  // past a double's exact integers
      {"Json.1a", std::nullopt},
      {"Json..a", std::nullopt},
      {"Json.[1]", std::nullopt},
      {"Json.\xD6\xD0", std::nullopt},    // a non-ASCII name in dot form
      {R"(Json['a\nb'])", std::nullopt},  // an escape other than \\ and \'
      {"Json['a\nb']", std::nullopt},     // a line end in the string
      {"Json['a'", std::nullopt},
      {"Json['a]", std::nullopt},
      {"Json[\"a\"]", std::nullopt},
      {"Json['\x81']", std::nullopt},  // a lead byte that takes the quote
      {"Json.a()", std::nullopt},
      {"Json.a+1", std::nullopt},
      {"['a']", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainMemberChain(c.expression), c.names) << c.expression;
  }
}

// The shortcut for dotted names gives the names the written expression walks, or leaves the path
// to be written.
TEST(DottedNameChainTest, AgreesWithTheWrittenExpression) {
  const char* const shortcut[] = {
      "a", "76561198000000001.AccountName", "if.null", "007", "a1.$b._c", "0.1"};
  const char* const written[] = {"",   "1a",   "a..b",     "a.",   ".a",     "a-b", "a b",
                                 "a ", "a[0]", "\xD6\xD0", "a.\\", "a['b']", "a'b"};
  for (const char* path : shortcut) {
    const auto chain = DottedNameChain("Json", path);
    ASSERT_TRUE(chain.has_value()) << path;
    EXPECT_EQ(chain, PlainMemberChain(JsonDocument::PathToExpression(Text("Json.") + path)))
        << path;
  }
  for (const char* path : written) EXPECT_FALSE(DottedNameChain("Json", path).has_value()) << path;
}

class MemberWalkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document.Parse(
        R"({"a":{"b":"x\"y","n":1.5,"t":true,"nil":null,"o":{"k":[1,"two"]}},"list":[10,[20]],)"
        R"("76561198000000001":{"AccountName":"name"},"s p":{"x y":"\u4e2d"},"q'\\":"odd",)"
        R"("if":{"null":"r"},"007":"z"})"));
    ASSERT_TRUE(
        Engine().ExecuteStatement("reads = 0; Object.defineProperty(Json.a, 'getter', {get: "
                                  "function () { ++reads; return 'g'; }});"
                                  "Json.a.undef = undefined; Json.text = 'abc';"));
  }
  ScriptHost& Engine() { return JsonDocumentProbe::Engine(document); }
  // What the expression gives when the script engine compiles it.
  Text ByScript(const Text& path) {
    const Text expression =
        JsonDocument::PathToExpression(path.empty() ? Text("Json") : "Json." + path);
    return JsonDocument::CollapseBackslashes(
        Engine().Eval("JSON.stringify(" + expression + ")").AsText());
  }
  JsonDocument document;
};

TEST_F(MemberWalkTest, GivesWhatTheScriptGives) {
  const char* const paths[] = {
      "a.b",           "a.n",
      "a.t",           "a.nil",
      "a.o",           "a.o.k",
      "a.o.k[1]",      "list[1][0]",
      "list[5]",       "76561198000000001.AccountName",
      "s p.x y",       "q'\\",
      "a.undef",       "a.missing",
      "missing.x",     "a.nil.x",
      "a.constructor", "a.hasOwnProperty",
      "list.length",   "text.length",
      "text[0]",       "a.b.length",
      "a[007]",        "",
      "if.null",       "007",
  };
  for (const char* path : paths) {
    EXPECT_EQ(document.GetJson(path), ByScript(path)) << path;
  }
  EXPECT_EQ(document.GetJson("76561198000000001.AccountName"), "\"name\"");
  EXPECT_EQ(document.GetJson("a.o.k[1]"), "\"two\"");
}

// An accessor is left to the script: it runs once a read, as the expression runs it.
TEST_F(MemberWalkTest, AnAccessorRunsOnce) {
  EXPECT_EQ(document.GetJson("a.getter"), "\"g\"");
  EXPECT_EQ(Engine().Eval("reads").AsNumber(), 1.0);
}

// Reading several members of one path together gives, name by name, what GetText gives, the
// names read in one walk and the others (objects, accessors, inherited or dotted names) alone.
TEST_F(MemberWalkTest, ReadsSeveralMembersAsGetTextDoes) {
  struct Case {
    const char* path;
    Texts names;
  };
  ASSERT_TRUE(Engine().ExecuteStatement(
      "Json.w = {plain: 'ok ~ 1', tab: 'a\\tb', del: 'a\\u007fb', bs: 'a\\\\b', wide: '\\u4e2d',"
      " empty: '', sep: '\\u0001'};"));
  const Case cases[] = {
      {"w", {"plain", "tab", "del", "bs", "wide", "empty", "sep", "missing"}},
      {"a", {"b", "n", "t", "nil", "missing", "undef"}},
      {"a", {"b", "o", "n"}},       // an object value part-way
      {"a", {"n", "getter", "b"}},  // an accessor part-way: it runs once
      {"a", {"constructor", "b"}},  // inherited
      {"a", {"o.k", "b"}},          // a name that walks further
      {"76561198000000001", {"AccountName", "PersonaName", "mostrecent"}},
      {"missing", {"x", "y"}},               // no such object
      {"a.o.k", {"0", "1", "2", "length"}},  // an array
      {"", {"a", "007"}},
      {"text", {"length", "0"}},  // not an object
  };
  for (const Case& c : cases) {
    std::vector<Text> expected;
    for (const Text& name : c.names) {
      expected.push_back(document.GetText(Text(c.path) + "." + name));
    }
    const double readsBefore = Engine().Eval("reads").AsNumber();
    std::vector<Text> texts = {"left over"};
    document.GetTexts(c.path, c.names, texts);
    EXPECT_EQ(texts, expected) << c.path;
    const double readsWith = Engine().Eval("reads").AsNumber() - readsBefore;
    EXPECT_EQ(readsWith, std::count(c.names.begin(), c.names.end(), "getter")) << c.path;
  }
}

// Several paths at once: each path's texts in turn, whatever stops a read part-way in another.
TEST_F(MemberWalkTest, ReadsTheMembersOfSeveralPaths) {
  const Texts paths = {"a", "missing", "76561198000000001", "text", "a", "007", "list"};
  const Texts names = {"AccountName", "b", "getter", "n", "0"};
  Texts expected;
  for (const Text& path : paths) {
    for (const Text& name : names) expected.push_back(document.GetText(path + "." + name));
  }
  const double readsBefore = Engine().Eval("reads").AsNumber();
  Texts texts;
  document.GetTextsOfEach(paths, names, texts);
  EXPECT_EQ(texts, expected);
  EXPECT_EQ(Engine().Eval("reads").AsNumber() - readsBefore, 2.0);  // the getter of "a", twice
}

// Once the document's JSON.stringify is replaced, every read calls it.
TEST_F(MemberWalkTest, ReadsSeveralMembersThroughTheCurrentStringify) {
  ASSERT_TRUE(Engine().ExecuteStatement("JSON.stringify = function (v) { return 'seen ' + v; };"));
  std::vector<Text> texts;
  document.GetTexts("a", {"b", "missing"}, texts);
  EXPECT_EQ(texts, (Texts{"seen x\"y", "seen undefined"}));
}

// The function is the one the document's JSON holds when the read runs.
TEST_F(MemberWalkTest, CallsTheCurrentStringify) {
  ASSERT_TRUE(Engine().ExecuteStatement("JSON.stringify = function (v) { return 'seen ' + v; };"));
  EXPECT_EQ(document.GetJson("a.n"), "seen 1.5");
  ASSERT_TRUE(Engine().ExecuteStatement("JSON.stringify = 1;"));
  EXPECT_EQ(document.GetJson("a.n"), "");
  EXPECT_NE(Engine().Status(), 0);  // the script's own TypeError
}

TEST(ScriptHostMemberCallTest, WalksOnlyOwnDataMembers) {
  ScriptHost host;
  ASSERT_TRUE(host.ExecuteStatement(
      "var f = {g: function (v) { return String(this === f) + ',' + v; }}; var v = {a: {b: 'x'}, "
      "o: {}};"
      "Object.defineProperty(v, 'get', {get: function () { throw new Error('ran'); }});"));
  const auto called = host.CallOnOwnMembers({"f", "g"}, {"v", "a", "b"});
  ASSERT_TRUE(called.has_value());
  EXPECT_EQ(called->AsText(), "true,x");
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"v", "o"}).has_value());         // an object
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"v", "get"}).has_value());       // an accessor
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"v", "toString"}).has_value());  // inherited
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "h"}, {"v", "a", "b"}).has_value());    // no function
  EXPECT_FALSE(host.CallOnOwnMembers({"v", "a"}, {"v", "a", "b"}).has_value());    // not callable
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"w"}).has_value());
  EXPECT_EQ(host.Status(), 0);
}

// A member that neither its object nor a prototype has reads as undefined without the
// expression; anything else on the way to it is still the expression's.
TEST(ScriptHostMemberCallTest, AMissingLastMemberIsUndefined) {
  ScriptHost host;
  ASSERT_TRUE(host.ExecuteStatement(
      "var reads = 0; var f = {g: function (v) { return typeof v; }};"
      "var v = {a: {b: 'x'}, p: new Proxy({}, {get: function () { ++reads; return 'trap'; }})};"
      "Object.prototype.onPrototype = 'inherited';"
      "Object.defineProperty(Object.prototype, 'getter',"
      " {get: function () { ++reads; return 'ran'; }});"));
  const auto missing = host.CallOnOwnMembers({"f", "g"}, {"v", "a", "missing"});
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->AsText(), "undefined");
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"v", "missing", "b"}).has_value());  // throws
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"v", "a", "onPrototype"}).has_value());
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"v", "a", "getter"}).has_value());
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"v", "p", "missing"}).has_value());
  EXPECT_FALSE(host.CallOnOwnMembers({"f", "g"}, {"missing"}).has_value());  // no such variable
  EXPECT_EQ(host.Eval("reads").AsNumber(), 0.0);
}

// The call's result goes into the global; a call that throws leaves the global as it was, and a
// walk that stops short runs nothing.
TEST(ScriptHostMemberCallTest, SetsAGlobalToACallsResult) {
  ScriptHost host;
  ASSERT_TRUE(host.ExecuteStatement(
      "var calls = 0, out = 'old'; var f = {g: function (t) { ++calls;"
      " if (t === 'bad') throw new SyntaxError('no'); return {got: t, self: this === f}; }};"
      "Object.defineProperty(f, 'acc', {get: function () { ++calls; return f.g; }});"));
  EXPECT_EQ(host.SetGlobalToCall("out", {"f", "g"}, "a\\b'c\nd"), std::optional<bool>(true));
  EXPECT_EQ(host.Eval("out.got === 'a\\\\b\\'c\\nd' && out.self").AsBoolean(), true);
  EXPECT_EQ(host.SetGlobalToCall("out", {"f", "g"}, "bad"), std::optional<bool>(false));
  EXPECT_NE(host.Status(), 0);
  EXPECT_EQ(host.Eval("out.got").AsText(), "a\\b'c\nd");
  EXPECT_EQ(host.SetGlobalToCall("out", {"f", "acc"}, "x"), std::nullopt);
  EXPECT_EQ(host.SetGlobalToCall("out", {"f", "missing"}, "x"), std::nullopt);
  EXPECT_EQ(host.Eval("calls").AsNumber(), 2.0);
}

// A function noted as writing primitives as the engine's encoder does is not called for one: the
// engine encodes the value itself. Any other function, or that member replaced, is called.
TEST(ScriptHostMemberCallTest, EncodesPrimitivesForTheNotedFunction) {
  ScriptHost host;
  ASSERT_TRUE(host.ExecuteStatement(
      "var f = {g: function (v) { return 'called ' + v; }, h: function (v) { return 'h ' + v; }};"
      "var v = {a: 'x\"y', n: 1.5};"));
  EXPECT_FALSE(host.NotePlainStringify({"f", "missing"}));
  ASSERT_TRUE(host.NotePlainStringify({"f", "g"}));
  EXPECT_EQ(host.CallOnOwnMembers({"f", "g"}, {"v", "a"})->AsText(), "\"x\\\"y\"");
  EXPECT_EQ(host.CallOnOwnMembers({"f", "g"}, {"v", "n"})->AsText(), "1.5");
  EXPECT_EQ(host.CallOnOwnMembers({"f", "h"}, {"v", "n"})->AsText(), "h 1.5");
  const auto missing = host.CallOnOwnMembers({"f", "g"}, {"v", "missing"});
  ASSERT_TRUE(missing.has_value());
  EXPECT_EQ(missing->kind, host.Eval("JSON.stringify(v.missing)").kind);
  EXPECT_EQ(missing->AsText(), "");
  ASSERT_TRUE(host.ExecuteStatement("f.g = function (v) { return 'new ' + v; };"));
  EXPECT_EQ(host.CallOnOwnMembers({"f", "g"}, {"v", "n"})->AsText(), "new 1.5");
}

}  // namespace
