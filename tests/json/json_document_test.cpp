#include "json/json_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/setup_script.h"
#include "platform/script/script_host.h"
#include "platform/text/text.h"

// Reaches into a document's engine, for the checks only a script can make.
class JsonDocumentProbe {
 public:
  static ScriptHost& Engine(JsonDocument& document) { return *document.engine_; }
};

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
  EXPECT_EQ(engine.Eval("JSON.stringify(JSON.parse('{\"a\":[1,\"x\"]}'))").AsText(), "{\"a\":[1,\"x\"]}");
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
      {"b ", "1"},          // trailing space
      {"a..c", ""},         // empty segment: does not compile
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

// Account ids are 17 digits: above the integer-like keys that for-in lists first.
TEST(JsonDocumentTest, AccountKeysKeepFileOrder) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(
      "{\"76561198000000002\":{\"AccountName\":\"two\"},"
      "\"76561198000000001\":{\"AccountName\":\"one\",\"PersonaName\":\"P\"}}"));
  EXPECT_EQ(KeysOf(document, ""), (Names{"76561198000000002", "76561198000000001"}));
  EXPECT_EQ(document.GetText("76561198000000001.AccountName"), "\"one\"");
  EXPECT_EQ(document.GetText("76561198000000001.PersonaName"), "\"P\"");
  EXPECT_EQ(KeysOf(document, "76561198000000001"), (Names{"AccountName", "PersonaName"}));
}

TEST(JsonDocumentTest, IntegerLikeKeysComeFirstInAscendingOrder) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse("{\"b\":1,\"10\":2,\"2\":3,\"a\":4,\"4294967295\":5,\"01\":6}"));
  EXPECT_EQ(KeysOf(document, ""), (Names{"2", "10", "b", "a", "4294967295", "01"}));
}

TEST(JsonDocumentTest, MemberNamesThatPathsCannotSayPlainly) {
  JsonDocument document;
  ASSERT_TRUE(document.Parse(
      "{\"x,y\":1,\"d.e\":2,\"h-i\":3,\"hi\":4,\"it's\":5,\"back\\\\slash\":6,\"a b\":7,"
      "\"for\":8,\"\":9}"));
  EXPECT_EQ(KeysOf(document, ""),
            (Names{"x", "y", "d.e", "h-i", "hi", "it's", "back\\slash", "a b", "for", ""}));
  EXPECT_EQ(document.GetText("x,y"), "1");
  EXPECT_EQ(document.GetText("d.e"), "");       // "." always separates
  EXPECT_EQ(document.GetText("h-i"), "4");      // the hyphen goes: this is hi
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
