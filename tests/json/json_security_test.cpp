// Paths and JSON texts written to break out of the expressions the document builds. A sentinel
// function in the engine counts every call; none may happen, and the value must not change. A
// snapshot of the globals and of the built-in prototypes (every own member, its value and
// attributes) must come out of every query as it went in, but for the document's variable and
// the two globals GetKeys leaves behind, keys and key.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/json_document.h"
#include "platform/script/script_host.h"
#include "platform/text/text.h"
#include "tests/support/json_document_probe.h"

namespace {

const Text kTrailBackslash = "\x81\x5C";  // U+4E57: its trail byte has the value of "\"

// changes__(allowed) names every own member of the global object and of the built-in prototypes
// that was added, removed or changed since changes__('baseline'), except the globals listed.
constexpr const char* kSnapshot = R"JS(
var changes__ = (function (global) {
  var owners = [['global', global], ['Object.prototype', Object.prototype],
    ['Array.prototype', Array.prototype], ['String.prototype', String.prototype],
    ['Number.prototype', Number.prototype], ['Boolean.prototype', Boolean.prototype],
    ['Function.prototype', Function.prototype], ['JSON', JSON]];
  var getNames = Object.getOwnPropertyNames, describe = Object.getOwnPropertyDescriptor;
  var prototypeOf = Object.getPrototypeOf, isExtensible = Object.isExtensible;
  var before;
  function take() {
    var shot = {};
    for (var i = 0; i < owners.length; i++) {
      var owner = owners[i][1], names = getNames(owner);
      for (var j = 0; j < names.length; j++) {
        var d = describe(owner, names[j]);
        shot[owners[i][0] + ' ' + names[j]] =
            [d.value, d.get, d.set, d.writable, d.enumerable, d.configurable];
      }
      shot[owners[i][0] + ' [[Prototype]]'] = [prototypeOf(owner), isExtensible(owner)];
    }
    return shot;
  }
  function same(a, b) {
    if (a === undefined || b === undefined || a.length !== b.length) return false;
    for (var i = 0; i < a.length; i++) {
      if (a[i] !== b[i] && !(a[i] !== a[i] && b[i] !== b[i])) return false;
    }
    return true;
  }
  return function (allowed) {
    if (allowed === 'baseline') { before = take(); return ''; }
    var after = take(), changed = [], k;
    var skip = {};
    for (var i = 0; i < allowed.length; i++) skip['global ' + allowed[i]] = true;
    for (k in after) if (!skip[k] && !same(after[k], before[k])) changed[changed.length] = k;
    for (k in before) if (!skip[k] && !(k in after)) changed[changed.length] = k;
    return changed.sort().join(',');
  };
})(this);
changes__('baseline');
)JS";

class JsonSecurityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(document.Parse(kJson));
    ASSERT_TRUE(Engine().ExecuteStatement(
        "var sentinel = 0; function mark() { sentinel = sentinel + 1; return 1; }"));
    ASSERT_TRUE(Engine().ExecuteStatement(kSnapshot));
  }
  ScriptHost& Engine() { return JsonDocumentProbe::Engine(document); }
  double Sentinel() { return Engine().Eval("sentinel").AsNumber(); }
  // What changed beyond the document's own variable and GetKeys's two globals.
  Text Changes() { return Engine().Eval("changes__(['Json', 'keys', 'key'])").AsText(); }

  const Text kJson = "{\"a\":{\"x\":1},\"b c\":2}";
  JsonDocument document;
};

TEST_F(JsonSecurityTest, SentinelCountsWhenCalled) {
  ASSERT_TRUE(Engine().ExecuteStatement("mark();"));
  EXPECT_EQ(Sentinel(), 1);  // so a 0 below means nothing ran
}

// So an empty list below means nothing changed.
TEST_F(JsonSecurityTest, SnapshotSeesAnyGlobalOrPrototypeChange) {
  EXPECT_EQ(Changes(), "");
  ASSERT_TRUE(Engine().ExecuteStatement(
      "injected = 1; sentinel = 2; Object.prototype.polluted = 1; delete Array.prototype.push;"
      "Object.defineProperty(String.prototype, 'trim', {enumerable: true});"
      "JSON.parse = function () {};"));
  EXPECT_EQ(Changes(),
            "Array.prototype push,JSON parse,Object.prototype polluted,String.prototype trim,"
            "global injected,global sentinel");
}

TEST_F(JsonSecurityTest, QueriesLeaveOnlyKeysAndKeyBehind) {
  std::vector<Text> names;
  document.GetKeys("", names);
  (void)document.GetText("a.x");
  EXPECT_EQ(Engine().Eval("changes__(['Json'])").AsText(), "global key,global keys");
  ASSERT_TRUE(document.Parse("{\"z\":[1,]}"));  // read by json2.js
  document.GetKeys("z", names);
  EXPECT_EQ(Changes(), "");
}

// A failed listing leaves keys as the text a listing starts from, not the names collected so far.
TEST_F(JsonSecurityTest, FailedListingLeavesKeysEmptyText) {
  std::vector<Text> names{"stale"};
  document.GetKeys("missing.deeper", names);
  EXPECT_TRUE(names.empty());
  EXPECT_EQ(Engine().Eval("typeof keys + ':' + keys").AsText(), "string:");
  EXPECT_EQ(Changes(), "");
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
    EXPECT_EQ(Changes(), "");
    EXPECT_EQ(document.GetText(""), kJson);
  }
}

// A member whose name is such a text is reached by it as a name: it is data all the way.
TEST_F(JsonSecurityTest, BreakOutTextIsJustAMemberName) {
  ASSERT_TRUE(document.Parse("{\"a\":{\"x'];mark();//\":\"one\",\"y\\\\'];mark();//\":\"two\",\"" +
                             kTrailBackslash + "'];mark();//\":\"three\"}}"));
  EXPECT_EQ(document.GetText("a.x'];mark();//"), "\"one\"");
  EXPECT_EQ(document.GetText("a.y\\'];mark();//"), "\"two\"");
  EXPECT_EQ(document.GetText("a." + kTrailBackslash + "'];mark();//"), "\"three\"");
  EXPECT_EQ(Sentinel(), 0);
  EXPECT_EQ(Changes(), "");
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
    EXPECT_EQ(Changes(), "");
  }
}

}  // namespace
