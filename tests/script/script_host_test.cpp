/*
 * Runs short scripts through ScriptHost and compares the value handed back, and the error state
 * left behind, with what is expected. Most tests use a fixture that gives each of them a new host,
 * so globals never pass from one test to the next, while the calls inside one test build on each
 * other. Eval and Run answer with a ScriptValue, which is Empty on failure; AddCode,
 * ExecuteStatement and the setters answer with a bool. The reason for a failure is read from
 * Status and Error, and that has to happen before the next script call, which clears it.
 */
#include "platform/script/script_host.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Each row fills every field, the ones its kind does not use with "", 0 or false. All are
// compared, so a number that also carried a text would fail.
struct EvalCase {
  const char* code;
  ScriptValueKind kind;
  const char* text;  // the string, or an object's conversion
  double number;
  bool boolean;
};

// GoogleTest builds a new fixture object for every test, and with it a new host with no globals
// and default settings.
class ScriptHostTest : public ::testing::Test {
 protected:
  ScriptHost host;
};

TEST_F(ScriptHostTest, EvalGivesEachKindOfValue) {
  // null has a kind of its own while undefined shares Empty with failed calls. An array converts
  // by joining its elements with commas, so [1, 'x'] reads "1,x".
  const EvalCase cases[] = {
      {"1+1", ScriptValueKind::Number, "", 2, false},
      {"'abc'", ScriptValueKind::String, "abc", 0, false},
      {"''", ScriptValueKind::String, "", 0, false},
      {"1 < 2", ScriptValueKind::Boolean, "", 0, true},
      {"null", ScriptValueKind::Null, "", 0, false},
      {"undefined", ScriptValueKind::Empty, "", 0, false},
      {"[1, 'x']", ScriptValueKind::Object, "1,x", 0, false},
      {"({})", ScriptValueKind::Object, "[object Object]", 0, false},
  };
  for (const EvalCase& c : cases) {
    SCOPED_TRACE(c.code);
    const ScriptValue value = host.Eval(c.code);
    EXPECT_EQ(value.kind, c.kind);
    EXPECT_EQ(value.text, c.text);
    EXPECT_EQ(value.number, c.number);
    EXPECT_EQ(value.boolean, c.boolean);
    // Status is what separates the Empty of undefined from the Empty of a failed Eval: 0 here, an
    // error number there.
    EXPECT_EQ(host.Status(), 0);
  }
}

// A statement list gives the value of the last expression statement that ran.
TEST_F(ScriptHostTest, StatementListGivesLastExpressionStatementThatRan) {
  struct Case {
    const char* code;
    ScriptValueKind kind;
    const char* text;
  };
  // A var statement has no value of its own, so 'first' survives the one behind it, and a text
  // with nothing but var gives Empty. In the first row the loop body runs for b, then a, and its
  // last assignment yields "b,a,". An if whose branch is not taken must leave 'kept' standing; the
  // rules from ES2015 on would give undefined there.
  const Case cases[] = {
      {"var k=''; for (var key in {b:1,a:2}) if(true){k = k + key + ','; }",
       ScriptValueKind::String, "b,a,"},
      {"var k=''; for (var key in {}) if(true){k = k + key + ','; }", ScriptValueKind::Empty, ""},
      {"'first'; var z = 2;", ScriptValueKind::String, "first"},
      {"'kept'; if (false) { 'skipped'; }", ScriptValueKind::String, "kept"},
      {"var only = 1;", ScriptValueKind::Empty, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    const ScriptValue value = host.Eval(c.code);
    EXPECT_EQ(value.kind, c.kind);
    EXPECT_EQ(value.text, c.text);
  }
}

// Each reading answers only for kinds it accepts and otherwise gives its empty value; nothing is
// converted. The string "12" reads as number 0, not 12, and an object's "1,2" is not given by
// AsText. The exception is a Boolean read as a number: true is -1, as COM's VARIANT_TRUE is, and
// false is 0.
TEST(ScriptValueTest, ThreeReadingsOfAResult) {
  struct Case {
    ScriptValue value;
    const char* text;
    bool boolean;
    double number;
  };
  ScriptValue str{ScriptValueKind::String, false, 0, "12", true};
  ScriptValue yes{ScriptValueKind::Boolean, true, 0, "", false};
  ScriptValue no{ScriptValueKind::Boolean, false, 0, "", false};
  ScriptValue num{ScriptValueKind::Number, false, 2.5, "", false};
  ScriptValue obj{ScriptValueKind::Object, false, 0, "1,2", true};
  const Case cases[] = {
      {str, "12", false, 0}, {yes, "", true, -1}, {no, "", false, 0},
      {num, "", false, 2.5}, {obj, "", false, 0}, {ScriptValue(), "", false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.AsText(), c.text);
    EXPECT_EQ(c.value.AsBoolean(), c.boolean);
    EXPECT_EQ(c.value.AsNumber(), c.number);
  }
}

TEST_F(ScriptHostTest, CodeAndGlobalsStayBetweenCalls) {
  ASSERT_TRUE(
      host.AddCode("function join(a, b, c) { return a + '|' + b + '|' + c; }\r\nvar seen = 0;"));
  ASSERT_TRUE(host.ExecuteStatement("seen = seen + 5;"));
  EXPECT_EQ(host.Eval("seen").AsNumber(), 5);
  // The double 2.0 arrives as a script number, so joining it to a string writes "2" and not "2.0".
  // The Run below passes no arguments, and each missing one is undefined inside the function.
  const ScriptValue joined = host.Run("join", {Text("x"), 2.0, Text("")});
  EXPECT_EQ(joined.AsText(), "x|2|");
  EXPECT_EQ(host.Run("join").AsText(), "undefined|undefined|undefined");
}

// Empty alone would also fit a procedure that returns nothing, so the status and the name in the
// description are checked too.
TEST_F(ScriptHostTest, RunOfAnUnknownProcedureFails) {
  const ScriptValue value = host.Run("noSuchProcedure", {Text("a")});
  EXPECT_EQ(value.kind, ScriptValueKind::Empty);
  EXPECT_NE(host.Status(), 0);
  EXPECT_NE(host.Error().Description.find("noSuchProcedure"), Text::npos);
}

TEST_F(ScriptHostTest, RuntimeErrorIsDescribedAndClearedByTheNextCall) {
  EXPECT_EQ(host.Eval("undefinedVariable").kind, ScriptValueKind::Empty);
  // Every check through this reference comes before the next Eval, which resets the error; after
  // it the test calls Error() again.
  const ScriptError& error = host.Error();
  EXPECT_EQ(error.Line, 1);
  EXPECT_EQ(error.Column, 0);
  // The constant is above the largest 32-bit signed value. Going through int32_t first makes it
  // negative, -2146823279, also where long has 64 bits and a direct cast would keep it positive.
  EXPECT_EQ(error.Number, static_cast<long>(static_cast<std::int32_t>(0x800A1391u)));
  EXPECT_EQ(host.Status(), error.Number);
  EXPECT_EQ(error.Source, "JScript runtime error");
  EXPECT_NE(error.Description.find("undefinedVariable"), Text::npos);
  EXPECT_EQ(error.Text, "undefinedVariable");

  EXPECT_EQ(host.Eval("2").AsNumber(), 2);
  EXPECT_EQ(host.Status(), 0);
  EXPECT_EQ(host.Error().Number, 0);
  EXPECT_EQ(host.Error().Description, "");
}

TEST_F(ScriptHostTest, CompileErrorNamesItsLine) {
  // The whole text is compiled before any of it runs, so the error on the third line also keeps
  // the two valid lines above it from taking effect.
  EXPECT_FALSE(host.AddCode("var a = 1;\r\nvar b = 2;\r\nvar c = 'unterminated;\r\n"));
  const ScriptError& error = host.Error();
  EXPECT_EQ(error.Source, "JScript compilation error");
  EXPECT_EQ(error.Line, 3);
  // The reported source line comes without its line break.
  EXPECT_EQ(error.Text, "var c = 'unterminated;");
  EXPECT_EQ(error.Number, static_cast<long>(static_cast<std::int32_t>(0x800A03EAu)));
  // Nothing of the failed code ran.
  EXPECT_EQ(host.Eval("typeof a").AsText(), "undefined");
}

TEST_F(ScriptHostTest, ThrownValueIsTheDescription) {
  EXPECT_FALSE(host.ExecuteStatement("throw 'plain text';"));
  EXPECT_EQ(host.Error().Description, "plain text");
  // Describing this value calls a toString that throws in turn. Only a non-zero number is
  // required, as there is no text to expect.
  EXPECT_FALSE(host.ExecuteStatement("throw {toString: function () { throw 1; }};"));
  EXPECT_NE(host.Error().Number, 0);
}

TEST_F(ScriptHostTest, ObjectWhoseConversionFailsGivesNoText) {
  const ScriptValue value = host.Eval("({toString: function () { throw 1; }})");
  EXPECT_EQ(value.kind, ScriptValueKind::Object);
  // converted tells a conversion that failed from one that succeeded with an empty text; text is
  // "" in both.
  EXPECT_FALSE(value.converted);
  EXPECT_EQ(value.text, "");
}

TEST_F(ScriptHostTest, RunawayScriptIsStoppedAndTheHostStaysUsable) {
  EXPECT_EQ(host.Timeout(), ScriptHost::kDefaultTimeout);
  ASSERT_TRUE(host.ExecuteStatement("var before = 'kept';"));
  // A short limit, because each endless script below runs until it is used up.
  ASSERT_TRUE(host.SetTimeout(200));
  const char* runaway[] = {
      "while (true) {}",
      "for (;;) { try { while (true) {} } catch (e) { } }",  // no catch can hold it
      "function spin() { for (;;) {} } spin();",
  };
  for (const char* code : runaway) {
    SCOPED_TRACE(code);
    EXPECT_FALSE(host.ExecuteStatement(code));
    EXPECT_NE(host.Error().Description.find("timeout"), Text::npos) << host.Error().Description;
  }
  EXPECT_EQ(host.Eval("before").AsText(), "kept");
  EXPECT_EQ(host.Run("spin").kind, ScriptValueKind::Empty);
  EXPECT_NE(host.Status(), 0);
}

TEST_F(ScriptHostTest, TimeoutAndStateSettings) {
  EXPECT_TRUE(host.SetTimeout(ScriptHost::kNoTimeout));
  EXPECT_EQ(host.Timeout(), -1);
  // A refused setting leaves the former one in force, here the -1 of no limit; the state further
  // down behaves the same way with 7.
  EXPECT_FALSE(host.SetTimeout(-2));
  EXPECT_EQ(host.Timeout(), -1);
  EXPECT_EQ(host.Eval("1").AsNumber(), 1);  // no limit still runs

  EXPECT_EQ(host.State(), 0);
  EXPECT_TRUE(host.SetState(1));
  EXPECT_EQ(host.State(), 1);
  EXPECT_FALSE(host.SetState(7));
  EXPECT_EQ(host.State(), 1);
  EXPECT_NE(host.Error().Description, "");
}

TEST_F(ScriptHostTest, VBScriptIsReadBackAndEveryCallFails) {
  EXPECT_EQ(host.Language(), "JScript");
  ASSERT_TRUE(host.ExecuteStatement("var fromJScript = 1;"));
  // The switch itself succeeds and the name reads back; only the calls that would run code fail,
  // each with an error.
  ASSERT_TRUE(host.SetLanguage("VBScript"));
  EXPECT_EQ(host.Language(), "VBScript");
  EXPECT_FALSE(host.AddCode("x = 1"));
  EXPECT_NE(host.Error().Description.find("VBScript"), Text::npos);
  EXPECT_FALSE(host.ExecuteStatement("x = 1"));
  EXPECT_EQ(host.Eval("1+1").kind, ScriptValueKind::Empty);
  EXPECT_NE(host.Status(), 0);
  EXPECT_EQ(host.Run("f").kind, ScriptValueKind::Empty);

  // Back to JScript: it runs again, from nothing.
  ASSERT_TRUE(host.SetLanguage("JavaScript"));
  EXPECT_EQ(host.Language(), "JavaScript");
  EXPECT_EQ(host.Eval("typeof fromJScript").AsText(), "undefined");
  // An unknown language is refused and the current one stays.
  EXPECT_FALSE(host.SetLanguage("Perl"));
  EXPECT_EQ(host.Language(), "JavaScript");
}

TEST_F(ScriptHostTest, ResetDiscardsCodeAndKeepsSettings) {
  ASSERT_TRUE(host.SetTimeout(1234));
  ASSERT_TRUE(host.AddCode("function f() { return 1; } var g = 2;"));
  ASSERT_TRUE(host.Reset());
  // typeof does not throw for an undeclared name, so one Eval checks both: "undefined" twice,
  // joined.
  EXPECT_EQ(host.Eval("typeof f + typeof g").AsText(), "undefinedundefined");
  EXPECT_EQ(host.Timeout(), 1234);
  EXPECT_EQ(host.Language(), "JScript");
}

// Runaway growth, recursion and nesting end with an error, never with the process.
TEST_F(ScriptHostTest, ResourceExhaustionFailsCleanly) {
  const std::string deepParens = std::string(100000, '(') + "1" + std::string(100000, ')');
  const std::string deepArray = std::string(100000, '[') + std::string(100000, ']');
  // The map case recurses through a built-in function, so the stack limit has to hold there as
  // well as in plain script calls. In the last case joining 100001 empty elements puts 100000
  // brackets between them.
  const std::string cases[] = {
      deepParens,
      deepArray,
      "var s = 'x'; while (true) { s = s + s; }",
      "function down(n) { return down(n + 1) + 1; } down(0);",
      "function native() { return [0].map(native); } native();",
      "var o = {}; for (var i = 0; i < 100000; i++) { o = {a: o}; } JSON.stringify(o);",
      "JSON.parse(new Array(100001).join('[') + new Array(100001).join(']'));",
  };
  // Set once before the loop and read after every case: a host that survived by starting afresh
  // would have lost it.
  ASSERT_TRUE(host.ExecuteStatement("var alive = 'yes';"));
  for (const std::string& code : cases) {
    SCOPED_TRACE(code.substr(0, 60));
    EXPECT_FALSE(host.ExecuteStatement(code));
    EXPECT_NE(host.Error().Number, 0);
    EXPECT_NE(host.Error().Description, "");
    EXPECT_EQ(host.Eval("alive").AsText(), "yes");
  }
}

// Converting a result out of the engine counts against the heap's ceiling: a 128 Mi character
// text, which fits in the heap, would need five times that to come out, so the call fails as
// running out of memory does and gives nothing; a 16 Mi character text comes out whole, and a
// text too large to come out as a result may still be used inside.
TEST_F(ScriptHostTest, ResultsComeOutWithinTheHeapCeiling) {
  // Each pass doubles the text, so 27 passes make 2^27 = 134217728 characters, the length checked
  // below.
  ASSERT_TRUE(host.ExecuteStatement("var big = 'a'; for (var i = 0; i < 27; i++) big += big;"));
  const ScriptValue tooLarge = host.Eval("big");
  EXPECT_EQ(tooLarge.kind, ScriptValueKind::Empty);
  EXPECT_EQ(tooLarge.text, "");
  EXPECT_EQ(host.Error().Number, static_cast<long>(static_cast<std::int32_t>(0x800A0007u)));
  EXPECT_EQ(host.Eval("big.length").number, 134217728.0);
  // 16777216 is 2^24, an eighth of the text. The zero status after it also shows that the failure
  // before did not stick.
  const ScriptValue fits = host.Eval("big.substring(0, 16777216)");
  EXPECT_EQ(host.Status(), 0);
  EXPECT_EQ(fits.text.size(), 16777216u);
  EXPECT_EQ(fits.text.find_first_not_of('a'), Text::npos);
  // An object's conversion is a result too.
  EXPECT_EQ(host.Eval("({toString: function () { return big; }})").text, "");
  EXPECT_NE(host.Status(), 0);
}

// Two hosts live at the same time here, so the test makes its own instead of using the fixture.
TEST(ScriptHostLifetime, HeapsAreSeparate) {
  ScriptHost first;
  ScriptHost second;
  ASSERT_TRUE(first.ExecuteStatement("var only = 'first';"));
  EXPECT_EQ(second.Eval("typeof only").AsText(), "undefined");
  EXPECT_TRUE(first.IsReady());
}

}  // namespace
