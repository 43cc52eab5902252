// Paths and JSON texts written to break out of the expressions the document builds. A sentinel
// function in the engine counts every call; none may happen, and the value must not change.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/json_document.h"
#include "platform/script/script_host.h"
#include "platform/text/text.h"

class JsonDocumentProbe {
 public:
  static ScriptHost& Engine(JsonDocument& document) { return *document.engine_; }
};

namespace {

const Text kTrailBackslash = "\x81\x5C";  // U+4E57: its trail byte has the value of "\"

class JsonSecurityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document.Parse(kJson));
    ASSERT_TRUE(Engine().ExecuteStatement(
        "var sentinel = 0; function mark() { sentinel = sentinel + 1; return 1; }"));
  }
  ScriptHost& Engine() { return JsonDocumentProbe::Engine(document); }
  double Sentinel() { return Engine().Eval("sentinel").AsNumber(); }

  const Text kJson = "{\"a\":{\"x\":1},\"b c\":2}";
  JsonDocument document;
};

TEST_F(JsonSecurityTest, SentinelCountsWhenCalled) {
  ASSERT_TRUE(Engine().ExecuteStatement("mark();"));
  EXPECT_EQ(Sentinel(), 1);  // so a 0 below means nothing ran
}

TEST_F(JsonSecurityTest, PathsNeverRunAsCode) {
  const Text paths[] = {
      "a'].x;mark();//",
      "a\\'];mark();//",
      "a\\\\'];mark();//",
      "a['x'];mark();//['y']",
      "a[0];mark()",
      "a[0]);mark(",
      "a['x\\'];mark();//']",
      "a['x\\\\'];mark();//']",
      "a['x'](mark())",
      "a[mark()]",
      "a[1+mark()]",
      "a)+mark()+(",
      "a'+mark()+'",
      "mark()",
      "a\r\nmark()",
      "a\nmark();",
      "a['x\n'];mark();//",
      "a/*",
      "a*/mark()/*",
      "a//",
      "a<!--mark()",
      "a-->mark()",
      "a;mark()",
      "constructor.constructor('mark()')()",
      "a.x" + kTrailBackslash + "'];mark();//",
      "a" + kTrailBackslash + "'+mark()+'",
      "a\x81'];mark();//",
      "a\x81.b c'];mark();//",
      "a\x81['];mark();//']",
      TextFromUtf8("a　in　new　mark"),
      std::string("a\0'];mark();//", 14),
  };
  for (const Text& path : paths) {
    SCOPED_TRACE(path);
    EXPECT_EQ(document.GetText(path), "");
    std::vector<Text> names = {"stale"};
    document.GetKeys(path, names);
    EXPECT_TRUE(names.empty());
    EXPECT_EQ(Sentinel(), 0);
    EXPECT_EQ(document.GetText(""), kJson);
  }
}

// A member whose name is such a text is reached by it as a name: it is data all the way.
TEST_F(JsonSecurityTest, BreakOutTextIsJustAMemberName) {
  ASSERT_TRUE(document.Parse(
      "{\"a\":{\"x'];mark();//\":\"one\",\"y\\\\'];mark();//\":\"two\",\"" + kTrailBackslash +
      "'];mark();//\":\"three\"}}"));
  EXPECT_EQ(document.GetText("a.x'];mark();//"), "\"one\"");
  EXPECT_EQ(document.GetText("a.y\\'];mark();//"), "\"two\"");
  EXPECT_EQ(document.GetText("a." + kTrailBackslash + "'];mark();//"), "\"three\"");
  EXPECT_EQ(Sentinel(), 0);
}

TEST_F(JsonSecurityTest, ParseReadsItsTextOnlyAsData) {
  struct Case {
    Text json;
    bool parses;
    Text member;  // GetText("a") when it parses
  };
  const Case cases[] = {
      {"{\"a\":\"x');mark();('\"}", true, "\"x');mark();('\""},
      {"{\"a\":\"\\\\');mark();//\"}", true, "\"\\');mark();//\""},
      {"{\"a\":\"" + kTrailBackslash + "');mark();//\"}", true,
       "\"" + kTrailBackslash + "');mark();//\""},
      {"');mark();//", false, ""},
      {"{\"a\":1}');mark();('", false, ""},
      {"{\"a\":1}\r\n');mark();//", false, ""},
      {"{\"a\":1}\n;mark();", false, ""},
      {"{\"a\":\"\x81\"}');mark();//", false, ""},
      {"{\"a\":1}\x81');mark();//", false, ""},
      {"{\"a\":1}\\');mark();//", false, ""},
      {"(mark())", false, ""},
      {std::string("{\"a\":\"x\0');mark();//\"}", 22), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    EXPECT_EQ(document.Parse(c.json), c.parses);
    EXPECT_EQ(document.GetText("a"), c.member);
    EXPECT_EQ(Sentinel(), 0);
  }
}

}  // namespace
