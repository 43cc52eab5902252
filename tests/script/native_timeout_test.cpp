// The time-out reaches the engine's own loops: one native call (a join, a splice, a stringify, a
// regular-expression match) that would run for seconds ends with the time-out error, and the
// heap stays usable. Each case is one call on values made beforehand without a time-out, sized
// so that it runs many times the short time-out it is given here.
#include "platform/script/script_host.h"

#include <gtest/gtest.h>

namespace {

constexpr long kShortTimeout = 50;  // milliseconds

// Made once, with no time-out: a sparse array of 30 million places (no elements), a dense array
// of a million numbers in falling order, 300,000 small objects, a 10 MB text of commas and the
// JSON text of a 5-million-element array.
constexpr const char* kValues =
    "var sparse = []; sparse.length = 3e7;"
    "var dense = []; for (var i = 0; i < 1e6; i++) dense.push(1e6 - i);"
    "var objects = []; for (var i = 0; i < 3e5; i++) objects.push({a: i, b: 'x'});"
    "var commas = new Array(1e7 + 1).join(',');"
    "var listText = '[' + new Array(5e6).join('1,') + '1]';";

TEST(NativeTimeoutTest, EachPatchedLoopEndsWithTheTimeoutError) {
  ScriptHost host;
  ASSERT_TRUE(host.SetTimeout(ScriptHost::kNoTimeout));
  ASSERT_TRUE(host.ExecuteStatement(kValues)) << host.Error().Description;

  const char* calls[] = {
      "sparse.join('')",
      "sparse.toString()",
      "sparse.splice(0, 1)",     // copies the rest down, then deletes the last places
      "sparse.splice(0, 0, 1)",  // copies the rest up
      "[].concat(sparse)",
      "sparse.reverse()",
      "sparse.slice(0)",
      "sparse.shift()",
      "sparse.unshift(1)",
      "sparse.indexOf(1)",
      "sparse.lastIndexOf(1)",
      "sparse.forEach(Math.abs)",  // a native callback: no bytecode runs
      "sparse.reduce(Math.max, 0)",
      "dense.sort()",
      "JSON.stringify(sparse)",  // the general encoder's array loop
      // The fast path, then the general encoder; the general encoder's object loop.
      "JSON.stringify([objects, objects, objects, objects, objects, objects, objects, objects])",
      "JSON.stringify([objects, objects, objects, objects], ['a'])",
      "JSON.parse(listText)",
      "/^(a|a)*$/.test('aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaab')",
      "commas.replace(/,/g, ';')",
      "commas.split(/,/)",
      "commas.match(/,/g)",
  };
  ASSERT_TRUE(host.SetTimeout(kShortTimeout));
  for (const char* call : calls) {
    SCOPED_TRACE(call);
    const ScriptValue value = host.Eval(call);
    EXPECT_EQ(value.kind, ScriptValueKind::Empty);
    EXPECT_NE(host.Status(), 0);
    EXPECT_NE(host.Error().Description.find("timeout"), Text::npos) << host.Error().Description;
    // The next call runs normally.
    EXPECT_EQ(host.Eval("dense.length + sparse.length").AsNumber(), 1e6 + 3e7);
  }
}

// A try/catch inside the script cannot hold the error a native loop raises.
TEST(NativeTimeoutTest, ScriptCannotCatchTheNativeTimeout) {
  ScriptHost host;
  ASSERT_TRUE(host.SetTimeout(ScriptHost::kNoTimeout));
  ASSERT_TRUE(host.ExecuteStatement("var sparse = []; sparse.length = 3e7;"));
  ASSERT_TRUE(host.SetTimeout(kShortTimeout));
  EXPECT_FALSE(host.ExecuteStatement(
      "var caught = 0; for (;;) { try { sparse.join(''); } catch (e) { caught++; } }"));
  EXPECT_NE(host.Error().Description.find("timeout"), Text::npos) << host.Error().Description;
  EXPECT_EQ(host.Eval("caught").AsNumber(), 0);
}

}  // namespace
