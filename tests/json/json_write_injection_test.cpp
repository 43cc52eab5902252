// Values and paths written to break out of the statements the document's writes build. A
// sentinel function in the engine sets a global when it runs; it must stay undefined, and the
// members that were there before must stay as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/json_document.h"
#include "platform/script/script_host.h"
#include "platform/text/text.h"
#include "tests/support/json_document_probe.h"

namespace {

using Texts = std::vector<Text>;

const Text kTrailBackslash = "\x81\x5C";  // U+4E57: its trail byte has the value of "\"
const Text kTrailOpen = "\x81\x5B";       // trail byte "["
const Text kTrailClose = "\x81\x5D";      // trail byte "]"
const Text kTrailBar = "\x81\x7C";        // trail byte "|"
const Text kLoneLead = "\x81";
const Text kKeep = R"({"keep":{"x":1,"list":[1,2]}})";

class WriteInjectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document.Parse(kKeep));
    ASSERT_TRUE(Engine().ExecuteStatement(
        "function mark() { pwned = 1; return 1; }"
        "function storedAs(path, text) { return eval('Json.' + path) === text; }"));
  }
  ScriptHost& Engine() { return JsonDocumentProbe::Engine(document); }
  bool Pwned() { return Engine().Eval("typeof pwned").AsText() != "undefined"; }
  // The value at a member path equals the text, passed to the engine as an argument.
  bool StoredAs(const Text& path, const Text& text) {
    return Engine().Run("storedAs", {path, text}).AsBoolean();
  }
  void ExpectUntouched() {
    EXPECT_FALSE(Pwned());
    EXPECT_EQ(document.GetText("keep"), R"({"x":1,"list":[1,2]})");
  }

  JsonDocument document;
};

TEST_F(WriteInjectionTest, SentinelSetsItsGlobalWhenCalled) {
  EXPECT_FALSE(Pwned());
  ASSERT_TRUE(Engine().ExecuteStatement("mark();"));
  EXPECT_TRUE(Pwned());  // so an undefined global below means nothing ran
}

struct RoundTrip {
  Text value;
  Text json;    // GetText of the member afterwards
  Text stored;  // the string the engine holds
};

std::vector<RoundTrip> HostileValues() {
  const Text q = "\"";
  return {
      {"it's", q + "it's" + q, "it's"},
      {"say \"hi\"", R"("say \"hi\"")", "say \"hi\""},
      {"end\\", R"("end\")", "end\\"},  // GetText gives a doubled backslash single
      {"end\\\\", R"("end\\")", "end\\\\"},
      {"'", R"("'")", "'"},
      {"\\'", R"("\'")", "\\'"},
      {"a\rb", R"("a\rb")", "a\rb"},
      {"a\nb", R"("a\nb")", "a\nb"},
      {"a\r\nb", R"("a\nb")", "a\nb"},  // a line break is stored as one line feed
      {TextFromUtf8("a\u2028b\u2029c"), R"("a?b?c")", "a?b?c"},  // not in code page 936
      {TextFromUtf8("全角　空格"), q + TextFromUtf8("全角　空格") + q, TextFromUtf8("全角　空格")},
      {kTrailBackslash + "'", q + kTrailBackslash + "'" + q, kTrailBackslash + "'"},
      {kTrailBackslash, q + kTrailBackslash + q, kTrailBackslash},
      {kTrailOpen + kTrailClose + kTrailBar + "'",
       q + kTrailOpen + kTrailClose + kTrailBar + "'" + q,
       kTrailOpen + kTrailClose + kTrailBar + "'"},
      {kLoneLead + "'", R"("?'")", "?'"},
      {"a" + kLoneLead, R"("a?")", "a?"},
      {"';mark();'", R"("';mark();'")", "';mark();'"},
      {"\\';mark();//", R"("\';mark();//")", "\\';mark();//"},
      {kTrailBackslash + "';mark();//", q + kTrailBackslash + "';mark();//" + q,
       kTrailBackslash + "';mark();//"},
      {kLoneLead + "';mark();//", R"("?';mark();//")", "?';mark();//"},
      {"\r\n';mark();//", R"("\n';mark();//")", "\n';mark();//"},
      {"</script><script>mark()</script>", R"("</script><script>mark()</script>")",
       "</script><script>mark()</script>"},
      {"\\u0027);mark();//", R"("\u0027);mark();//")", "\\u0027);mark();//"},
      {"\\x27+mark()+\\x27", R"("\x27+mark()+\x27")", "\\x27+mark()+\\x27"},
      // A text ends at its first NUL: what follows it is never written.
      {std::string("nul\0';mark();//", 15), R"("nul")", "nul"},
      {"?*+[]().|^$", R"("?*+[]().|^$")", "?*+[]().|^$"},
      {"", R"("")", ""},
  };
}

TEST_F(WriteInjectionTest, StringsRoundTripAsGiven) {
  for (const RoundTrip& c : HostileValues()) {
    SCOPED_TRACE(c.value);
    document.SetString("v", c.value);
    EXPECT_EQ(document.GetText("v"), c.json);
    EXPECT_EQ(document.GetValue("v"), c.json);
    EXPECT_TRUE(StoredAs("v", c.stored));
    document.SetString("deep.er[1].v", c.value);
    EXPECT_TRUE(StoredAs("deep.er[1].v", c.stored));
    ExpectUntouched();
    Texts names;
    document.GetKeys("", names);
    EXPECT_EQ(names, (Texts{"keep", "v", "deep"}));
  }
}

TEST_F(WriteInjectionTest, HostileValuesThroughEveryValueWrite) {
  for (const RoundTrip& c : HostileValues()) {
    SCOPED_TRACE(c.value);
    for (const int kind : {0, 1, 2, 4, 5, 6, -1}) {
      document.SetValue("v", c.value, kind);
      document.SetItem("items", 0, c.value, kind);
    }
    document.SetItem("items", 1, c.value, 0);
    EXPECT_TRUE(StoredAs("items[1]", c.stored));
    document.SetDouble("v", 0);
    document.SetBool("v", true);
    ExpectUntouched();
  }
}

Texts HostilePaths() {
  return {
      "a'].x;mark();//",
      "a\\'];mark();//",
      "a\\\\'];mark();//",
      "a['x'];mark();//['y']",
      "a[0];mark()",
      "a[0]=mark()",
      "a[0]);mark(",
      "a['x\\'];mark();//']",
      "a['x'](mark())",
      "a[mark()]",
      "a[1+mark()]",
      "a)+mark()+(",
      "a'+mark()+'",
      "mark()",
      "a=mark()",
      "a\r\nmark()",
      "a\nmark();",
      "a['x\n'];mark();//",
      "a/*",
      "a*/mark()/*",
      "a//",
      "a<!--mark()",
      "a;mark()",
      "a.b;mark()",
      "a.b=mark(),c",
      "constructor.constructor('mark()')()",
      "a.x" + kTrailBackslash + "'];mark();//",
      "a" + kTrailBackslash + "'+mark()+'",
      "a.b" + kTrailClose + "=mark();//",
      "a\x81'];mark();//",
      "a\x81['];mark();//']",
      TextFromUtf8("a　in　new　mark"),
      TextFromUtf8("a.b　in　new　mark"),
      std::string("a\0'];mark();//", 14),
  };
}

TEST_F(WriteInjectionTest, HostilePathsThroughEveryPathWrite) {
  for (const Text& path : HostilePaths()) {
    SCOPED_TRACE(path);
    for (const int kind : {0, 1, 2, 5}) document.SetValue(path, "1", kind);
    document.SetItem(path, 0, "x", 0);
    document.SetString(path, "';mark();'");
    document.SetNull(path);
    document.SetInt(path, 1);
    document.SetLong(path, 1);
    document.SetBool(path, false);
    document.SetDouble(path, 1.5);
    (void)document.Remove(path);
    (void)document.DeleteMember(path);
    (void)document.ArraySplice(path, 0, 1);
    document.SetRaw(path, "1");  // the source runs; the path must not
    ExpectUntouched();
  }
}

TEST_F(WriteInjectionTest, HostilePathsThroughEveryRead) {
  for (const Text& path : HostilePaths()) {
    SCOPED_TRACE(path);
    Texts values;
    (void)document.GetCount(path);
    (void)document.GetType(path);
    (void)document.GetKeyPath(path, 0);
    (void)document.GetValues(path, values);
    (void)document.IsNull(path);
    (void)document.Exists(path);
    (void)document.GetInt(path);
    (void)document.GetLong(path);
    (void)document.GetBool(path);
    (void)document.GetDouble(path);
    (void)document.GetFloat(path);
    (void)document.GetValue(path);
    ExpectUntouched();
  }
}

Texts HostileSuffixes() {
  Texts suffixes = {
      "=0;mark();x",
      ".a=0;mark();x",
      ".a;mark()",
      ".a,mark()",
      ".a(mark())",
      ".a[mark()]",
      ".a[0]=mark()",
      ".a['x'+mark()+'y']",
      ".a['x\\'];mark();//']",
      ".a['x'];mark();//']",
      ".a['x\n'];mark();//']",
      ".a\n.b",
      ".a .b",
      ".a/**/",
      ".a//",
      ".for",
      ".123",
      ".['x']",
      "['x']",
      ".",
      "",
      "a",
      ".a..b",
      ".a[0",
      ".a[0]]",
      ".a['x']" + kTrailBackslash + "=mark()",
      ".a" + kLoneLead + "'];mark();//",
      TextFromUtf8(".a　in　new　mark"),
      std::string(".a\0;mark()", 10),
  };
  for (const Text& path : HostilePaths()) suffixes.push_back("." + path);
  return suffixes;
}

TEST_F(WriteInjectionTest, OnlyMemberSuffixesReachTheWriteSteps) {
  for (const Text& suffix : HostileSuffixes()) {
    SCOPED_TRACE(suffix);
    document.Assign(suffix, "1");
    document.SetEmptyObject(suffix);
    document.EnsureArray(suffix);
    ExpectUntouched();
  }
}

// Inherited members lead from any value to the engine's own objects (a.constructor is Object,
// a.__proto__ Object.prototype). A write or deletion by path goes only through the document's
// own members: the containers on the way are made as the document's own, and nothing of the
// engine's changes.
TEST_F(WriteInjectionTest, PathsThroughInheritedMembersChangeNothingOfTheEngine) {
  ASSERT_TRUE(document.Parse(R"({"keep":{"x":1,"list":[1,2]},"a":{},"s":"t","n":[]})"));
  const Text kEngineObjects =
      "[Object.prototype, Object, Array.prototype, Array, Function.prototype, String.prototype]"
      ".map(function (o) { return Object.getOwnPropertyNames(o).sort().join() + ':' +"
      " Object.isExtensible(o); }).join('|') + typeof Object.prototype.toString";
  const Text before = Engine().Eval(kEngineObjects).AsText();
  ASSERT_FALSE(before.empty());
  const Texts paths = {
      "a.constructor.prototype.x",
      "a.__proto__.x",
      "constructor.prototype.x",
      "s.constructor.x",
      "n.constructor.prototype[0]",
      "a.constructor.keys",
      "a.__proto__.toString",
      "a.constructor.prototype.toString",
      "n.__proto__",
      "a.hasOwnProperty.x",
  };
  for (const Text& path : paths) {
    SCOPED_TRACE(path);
    document.SetString(path, "v");
    for (const int kind : {1, 2, 3, 5}) document.SetValue(path, "1", kind);
    document.SetItem(path, 0, "v", 0);
    document.Assign("." + path, "'v'");
    document.SetEmptyObject("." + path);
    document.EnsureArray("." + path + "[0]");
    (void)document.DeleteMember(path);
    (void)document.Remove(path);
    (void)document.ArraySplice(path, 0, 1);
    EXPECT_EQ(Engine().Eval(kEngineObjects).AsText(), before);
    EXPECT_EQ(Engine().Eval("typeof ({}).x + typeof [][0]").AsText(), "undefinedundefined");
  }
  ExpectUntouched();
  // The write lands in containers of the document's own, made where the member was inherited.
  ASSERT_TRUE(document.Parse("{\"a\":{}}"));
  document.SetString("a.constructor.prototype.x", "v");
  EXPECT_EQ(document.GetText("a"), R"({"constructor":{"prototype":{"x":"v"}}})");
  EXPECT_EQ(Engine().Eval("typeof Object.prototype.x").AsText(), "undefined");
}

}  // namespace
