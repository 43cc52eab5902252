/*
 * Exercises ScriptComponent, which runs script code in an engine and hands back plain texts and
 * status numbers. Code added or executed leaves its globals in the engine, where later evaluations
 * and procedure calls find them, and copies of a component share that engine together with its
 * last error. A failing call gives an empty text or 0, so the error report has to be read to learn
 * what went wrong, and read before the next call that runs, which clears it. Unpacking and
 * formatting use components of their own and leave the caller's engine as it was.
 */
#include "json/script_component.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "json/script_result_text.h"
#include "platform/text/text.h"
#include "tests/json/script_packer.h"

// Takes a component's engine away, as when the engine could not be made at construction.
class ScriptComponentProbe {
 public:
  // Leaves engine_ null, the state in which the test below calls each operation and expects its
  // empty result instead of a crash.
  static void DropEngine(ScriptComponent& component) { component.engine_.reset(); }
};

namespace {

// Expected texts with Chinese characters have to be converted from the UTF-8 of the source before
// they are compared; plain ASCII literals are used without it.
Text U8(const char* utf8) { return TextFromUtf8(utf8); }

// The report's frame around its six pieces.
Text Report(const Text& line, const Text& column, const Text& number, const Text& source,
            const Text& description, const Text& statement) {
  // Reports are compared whole, so the uneven blanks in the frame matter. The arguments are joined
  // as they are: one with Chinese characters must already have gone through U8.
  return U8("【第") + line + U8(" 行，第") + column + U8("列 错误】【代码：") + number +
         U8("】【源：") + source + U8("】【描述：") + description + U8("】【语句：") + statement +
         U8("】");
}

// Equality with this means that no error is on record; the tests use inequality where the wording
// of the error does not matter.
const Text kEmptyReport = Report("0", "0", "0", "", "", "");

// ---- Result conversion

TEST(ScriptComponentTest, EvaluateConvertsEachKindOfResultToText) {
  struct Case {
    const char* expression;
    const char* text;  // UTF-8
  };
  // Numbers keep at most 15 significant digits: 0.1+0.2 is a double slightly above 0.3 and comes
  // out as "0.3". 999999999999999 is still written plainly, while 1e15 switches to an exponent of
  // at least two digits, "1E+15"; at the small end 0.0001 is plain and 0.00001234 becomes
  // "1.234E-05".
  const Case cases[] = {
      {"'abc'", "abc"},
      {"'中文　字'", "中文　字"},
      {"''", ""},
      {"3 > 2", "真"},
      {"3 < 2", "假"},
      {"1+1", "2"},
      {"-42", "-42"},
      {"0.1", "0.1"},
      {"-2.5", "-2.5"},
      {"1/3", "0.333333333333333"},
      {"2/3", "0.666666666666667"},
      {"0.1+0.2", "0.3"},
      {"0.0001", "0.0001"},
      {"0.00001234", "1.234E-05"},
      {"1e-7", "1E-07"},
      {"999999999999999", "999999999999999"},
      {"1e15", "1E+15"},
      {"1e21", "1E+21"},
      {"123456789012345678", "1.23456789012346E+17"},
      {"-1.5e-300", "-1.5E-300"},
      {"0/0", "NaN"},
      {"-1/0", "-Infinity"},
      {"({a: 1})", "[object Object]"},
      {"[1, 'x', [2, 3]]", "1,x,2,3"},
      {"({toString: function () { return 'mine'; }})", "mine"},
      {"({toString: function () { throw 1; }})", ""},
      // A wrapped number, boolean or string converts as the value it wraps, whatever members
      // the wrapper has of its own.
      {"new Number(1/3)", "0.333333333333333"},
      {"new Number(1e21)", "1E+21"},
      {"new Number(-0.00001234)", "-1.234E-05"},
      {"new Number(0/0)", "NaN"},
      {"new Boolean(false)", "假"},
      {"new Boolean(true)", "真"},
      {"new String('中文')", "中文"},
      {"Object(2.5)", "2.5"},
      {"(function () { var n = new Number(7); n.toString = function () { return 'x'; };"
       " n.valueOf = function () { return 8; }; return n; })()",
       "7"},
      {"Object.create(Number.prototype)", ""},  // not a wrapper: its toString throws
      // A number text gives the nearest double, the even one of two equally near.
      {"9007199254740993 === 9007199254740992", "真"},
      {"9007199254740995 === 9007199254740996", "真"},
      {"Number('9007199254740993') === 9007199254740992", "真"},
      {"null", ""},
      {"undefined", ""},
      {"nosuch", ""},
      {"1 +", ""},
  };
  // One component serves all the rows, so those after a throwing toString also show that an error
  // does not spoil the engine for the next call.
  ScriptComponent component;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expression);
    EXPECT_EQ(component.Evaluate(U8(c.expression)), U8(c.text));
  }
}

// A text ends at its first NUL: in the code that is run, in the arguments a procedure gets and
// in every result that comes back.
TEST(ScriptComponentTest, TextsEndAtTheirFirstNul) {
  ScriptComponent component;
  EXPECT_EQ(component.Evaluate("'a\\u0000b'"), "a");
  EXPECT_EQ(component.Evaluate("'\\u0000b'"), "");
  // The length is given because a plain literal would already end at the NUL. Of the 6 characters
  // only "1+1" runs: 2, not 7.
  EXPECT_EQ(component.Evaluate(std::string("1+1\0+5", 6)), "2");
  EXPECT_EQ(component.Evaluate("({toString: function () { return 'o\\u0000p'; }})"), "o");
  // The array is first joined to one text, "x", NUL, "y,z", and then cut, so the second element is
  // lost too.
  EXPECT_EQ(component.Evaluate("['x\\u0000y', 'z']"), "x");
  EXPECT_EQ(component.Execute(std::string("var cut = 1;\0 cut = 2;", 22)), 0);
  EXPECT_EQ(component.Evaluate("cut"), "1");
  EXPECT_EQ(component.AddScript("function joined(a, b) { return a + '|' + b + '\\u0000z'; }"), 0);
  // The argument is cut before the call. Were only the result cut, the NUL after "p" would take
  // "|r" with it and leave "p".
  EXPECT_EQ(component.RunProcedure("joined", std::string("p\0q", 3), "r"), "p|r");
  EXPECT_EQ(component.RunProcedure("joined", "s", std::string("\0t", 2)), "s|");
  EXPECT_EQ(component.Unpack("('u\\u0000v')"), "u");
}

// Unlike the results of Evaluate, these numbers never show an exponent: 1e20 is written out in
// full. A value that rounds to zero loses its sign, so -1e-9 gives "0" and not "-0".
TEST(ScriptComponentTest, ReportNumbersAreSixDecimalsTrimmed) {
  const std::pair<double, const char*> cases[] = {
      {3, "3"},
      {2.5, "2.5"},
      {0, "0"},
      {-2146823279.0, "-2146823279"},
      {0.1234567, "0.123457"},
      {1e-9, "0"},
      {-1e-9, "0"},
      {1e20, "100000000000000000000"},
  };
  for (const auto& [number, text] : cases) {
    SCOPED_TRACE(text);
    EXPECT_EQ(ReportNumberText(number), text);
  }
}

// ---- Error report

TEST(ScriptComponentTest, ReportBeforeAnyErrorHoldsZerosAndEmptyTexts) {
  ScriptComponent component;
  EXPECT_EQ(component.GetErrorReport(), kEmptyReport);
  EXPECT_EQ(component.Evaluate("1"), "1");
  EXPECT_EQ(component.GetErrorReport(), kEmptyReport);
}

TEST(ScriptComponentTest, ReportDescribesTheLastError) {
  ScriptComponent component;
  EXPECT_EQ(component.Evaluate("var ok = 1;\r\nnosuch + 1"), "");
  // A JScript runtime error: facility 0x800A with error 5009, read as a signed number.
  EXPECT_EQ(component.GetErrorReport(), Report("2", "0", "-2146823279", "JScript runtime error",
                                               "identifier 'nosuch' undefined", "nosuch + 1"));

  // Execute gives 0 here just as it does on success, so only the report tells the two apart.
  // -2146827286 is facility 0x800A with error 1002, again read as a signed number.
  EXPECT_EQ(component.Execute("if ("), 0);
  // The position found must equal the length of the opening piece, so the code and source stand
  // directly after the line and column. Description and statement are not pinned here.
  EXPECT_EQ(
      component.GetErrorReport().find(U8("【代码：-2146827286】【源：JScript compilation error】")),
      U8("【第1 行，第0列 错误】").size());

  // The next call that runs clears it.
  EXPECT_EQ(component.Evaluate("2"), "2");
  EXPECT_EQ(component.GetErrorReport(), kEmptyReport);
}

// Operations with a text result give "" and those with a number give 0, even the setters, which
// otherwise return the value now in force.
TEST(ScriptComponentTest, WithoutAnEngineEveryOperationGivesItsEmptyResult) {
  ScriptComponent component;
  ScriptComponentProbe::DropEngine(component);
  EXPECT_EQ(component.GetErrorReport(), kEmptyReport);
  EXPECT_EQ(component.SetLanguage(), "");
  EXPECT_EQ(component.SetLanguage("JScript"), "");
  EXPECT_EQ(component.SetTimeout(500), 0);
  EXPECT_EQ(component.SetState(1), 0);
  EXPECT_EQ(component.Evaluate("1+1"), "");
  EXPECT_EQ(component.AddScript("function f(){return 1}"), 0);
  EXPECT_EQ(component.RunProcedure("f"), "");
  EXPECT_EQ(component.RunProcedureWithNumbers("f", "", 1, 2), "");
  EXPECT_EQ(component.Execute("var x = 1;"), 0);
  EXPECT_EQ(component.ResetEngine(), 0);
  EXPECT_EQ(component.GetErrorReport(), kEmptyReport);
  // The carried scripts run in components of their own.
  EXPECT_EQ(component.Unpack("1+2"), "3");
  // The opening brace on a line of its own is the layout of mode 0 with style 1, which the call
  // without those arguments therefore uses.
  EXPECT_EQ(component.FormatCode("{}"), "\r\n{\r\n\t\r\n}");
}

// ---- Language, time-out and state

TEST(ScriptComponentTest, OnlyExactlyJScriptStaysJScript) {
  // The comparison is exact, letter case included: "jscript" and even an empty name end up as
  // "VBScript".
  struct Case {
    const char* given;
    const char* set;
  };
  const Case cases[] = {
      {"JScript", "JScript"},  {"vbscript", "VBScript"},   {"VBScript", "VBScript"},
      {"jscript", "VBScript"}, {"JavaScript", "VBScript"}, {"", "VBScript"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    ScriptComponent component;
    // A variable is needed here because SetLanguage writes the name it settled on back into its
    // argument.
    Text name = c.given;
    EXPECT_EQ(component.SetLanguage(name), c.set);
    EXPECT_EQ(name, c.set);  // the caller's variable too
    EXPECT_EQ(component.SetLanguage(), c.set);
  }
}

// Choosing VBScript succeeds; it is the evaluation that is refused, with an empty text. Setting
// JScript again is enough to make the same component work, without a reset.
TEST(ScriptComponentTest, VBScriptRefusesEveryCallAndTheReportSaysSo) {
  ScriptComponent component;
  EXPECT_EQ(component.SetLanguage(), "JScript");
  EXPECT_EQ(component.SetLanguage("vbscript"), "VBScript");
  EXPECT_EQ(component.Evaluate("1+1"), "");
  const Text report = component.GetErrorReport();
  EXPECT_NE(report.find("VBScript is not available"), Text::npos) << report;
  EXPECT_NE(report, kEmptyReport);

  EXPECT_EQ(component.SetLanguage("JScript"), "JScript");
  EXPECT_EQ(component.Evaluate("1+1"), "2");
}

TEST(ScriptComponentTest, TimeoutAndStateAreSetAndReadBack) {
  ScriptComponent component;
  // Called without an argument, the setters only read: -1 is what the time-out gives before one
  // has been set.
  EXPECT_EQ(component.SetTimeout(), -1);
  EXPECT_EQ(component.SetTimeout(5000), 5000);
  EXPECT_EQ(component.SetTimeout(-7), 5000);  // refused; the report says why
  EXPECT_NE(component.GetErrorReport(), kEmptyReport);

  EXPECT_EQ(component.SetState(), 0);
  EXPECT_EQ(component.SetState(1), 1);
  EXPECT_EQ(component.SetState(), 1);
  EXPECT_EQ(component.SetState(0), 0);
  // 0 was in force before this call, so the result shows that 9 was not taken.
  EXPECT_EQ(component.SetState(9), 0);
}

TEST(ScriptComponentTest, TimeoutEndsAScriptThatNeverEnds) {
  ScriptComponent component;
  EXPECT_EQ(component.SetTimeout(100), 100);
  EXPECT_EQ(component.Evaluate("for(;;){}"), "");
  EXPECT_NE(component.GetErrorReport().find("execution timeout"), Text::npos);
  // The stop ends only the call that ran too long: the same engine takes the next one, with the
  // time-out still set.
  EXPECT_EQ(component.Evaluate("'after'"), "after");
}

// ---- Code, procedures and the engine's life

TEST(ScriptComponentTest, AddedCodeStaysAndProceduresRunWithTheirArguments) {
  ScriptComponent component;
  EXPECT_EQ(component.AddScript("function five(a,b,c,d,e){return [a,b,c,d,e].join('|');}\r\n"
                                "function kinds(a,b,c,d,e){return [typeof a,typeof b,typeof c,"
                                "typeof d,typeof e].join(' ') + ' ' + (b + c);}"),
            0);
  EXPECT_EQ(component.RunProcedure("five", "1", "2", "3", "4", U8("五")), U8("1|2|3|4|五"));
  // join writes undefined and an empty string alike, so this fixes the text of the result and not
  // the type of the four arguments left out.
  EXPECT_EQ(component.RunProcedure("five", "x"), "x||||");
  // The second and third arguments arrive as real numbers: b + c adds them to 5, where strings
  // would have been joined to "23".
  EXPECT_EQ(component.RunProcedureWithNumbers("kinds", "t", 2, 3, "u", "v"),
            "string number number string string 5");
  EXPECT_EQ(component.RunProcedureWithNumbers("five", "t", -1, 7), "t|-1|7||");

  EXPECT_EQ(component.Execute("var counter = 41; counter++;"), 0);
  EXPECT_EQ(component.Evaluate("counter"), "42");

  // A call of an unknown name gives the same empty text as a procedure that returns nothing, so
  // the report is checked as well.
  EXPECT_EQ(component.RunProcedure("missing"), "");
  EXPECT_NE(component.GetErrorReport().find("'missing' is not a function"), Text::npos);
  EXPECT_EQ(component.RunProcedure("five", "still"), "still||||");
}

TEST(ScriptComponentTest, ResetEngineForgetsCode) {
  ScriptComponent component;
  EXPECT_EQ(component.AddScript("var kept = 1; function f(){return 'f';}"), 0);
  EXPECT_EQ(component.RunProcedure("f"), "f");
  EXPECT_EQ(component.ResetEngine(), 0);
  // typeof of an undeclared name gives "undefined" without throwing, so this text proves that both
  // names are gone; an error would have given an empty one.
  EXPECT_EQ(component.Evaluate("typeof kept + typeof f"), "undefinedundefined");
  EXPECT_EQ(component.Evaluate("1+1"), "2");
}

TEST(ScriptComponentTest, CopiesShareTheEngineAndItsError) {
  ScriptComponent first;
  EXPECT_EQ(first.AddScript("var shared = 1;"), 0);
  ScriptComponent second(first);
  // The write goes through the copy and is read through the original, which works only if both
  // hold the same engine.
  EXPECT_EQ(second.Execute("shared = 2;"), 0);
  EXPECT_EQ(first.Evaluate("shared"), "2");

  EXPECT_EQ(second.Evaluate("nosuch"), "");
  EXPECT_NE(first.GetErrorReport(), kEmptyReport);
  EXPECT_EQ(first.GetErrorReport(), second.GetErrorReport());

  ScriptComponent assigned;
  {
    ScriptComponent source;
    EXPECT_EQ(source.AddScript("var fromSource = 'yes';"), 0);
    // Assignment replaces the engine that assigned was built with, and source is destroyed at the
    // end of the block.
    assigned = source;
  }
  EXPECT_EQ(assigned.Evaluate("fromSource"), "yes");  // the engine lives on with the copy

  // Only copying shares an engine; a component constructed on its own starts with its own globals.
  ScriptComponent separate;
  EXPECT_EQ(separate.Evaluate("typeof shared"), "undefined");
}

// ---- Unpack

using test::PackScript;

TEST(ScriptComponentTest, UnpackGivesBackTheSourceOfPackedCode) {
  // The source mixes what a round trip could damage: both kinds of line end, Chinese characters,
  // escaped backslashes, and words that repeat often enough to be worth packing.
  const std::string source =
      U8("function add(first,second){return first+second}\n"
         "var name='中文', path='c:\\\\dir';\r\n"
         "var total=add(1,2)+add(3,4)+add(5,6)+add(7,8)+add(9,10)+add(11,12)+add(13,14)+add(15,16)+"
         "add(17,18)+add(19,20)+add(21,22)+add(23,24)+add(25,26)+add(27,28)+add(29,30)+add(31,32)+"
         "add(33,34)+add(35,36)+add(37,38);");
  const Text packed = PackScript(source);
  // An assertion, because Unpack treats a text specially only if "eval" stands at its very start;
  // otherwise the checks below would test plain evaluation.
  ASSERT_EQ(packed.compare(0, 5, "eval("), 0);
  ASSERT_EQ(packed.find("first"), packed.rfind("first"));  // each word stands once, in the list

  ScriptComponent component;
  EXPECT_EQ(component.Unpack(packed), source);
  // The unpacked code is what was packed: it runs.
  EXPECT_EQ(component.AddScript(component.Unpack(packed)), 0);
  // The sums cover the numbers 1 to 38, and 38 * 39 / 2 is 741.
  EXPECT_EQ(component.Evaluate("total + name"), U8("741中文"));
}

// With the leading "eval" gone, the rest is evaluated as an expression, so a packed script yields
// the source it would have run. If that rest throws, does not parse, as the "(" left of "eval(",
// or runs out of memory, the result is an empty text.
TEST(ScriptComponentTest, UnpackEvaluatesOtherCodeAndFailsQuietly) {
  struct Case {
    const char* code;
    const char* result;
  };
  const Case cases[] = {
      {"1+2", "3"},
      {"'abc'.toUpperCase()", "ABC"},
      {" eval('5')", "5"},           // not at the very start: evaluated whole
      {"evalx = 3; evalx * 2", ""},  // "eval" removed: "x = 3; evalx * 2" fails
      {"eval(function(){throw new Error('packed')}())", ""},
      {"eval(", ""},
      {"", ""},
      // Grows a string until the heap's ceiling refuses it.
      {"eval(function(){var s='x';for(;;){s+=s}}())", ""},
  };
  ScriptComponent component;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(component.Unpack(c.code), c.result);
  }
}

// Ends by the default time-out of the fresh component, not by the caller's.
TEST(ScriptComponentTest, UnpackOfCodeThatNeverEndsGivesEmptyText) {
  ScriptComponent component;
  EXPECT_EQ(component.SetTimeout(), -1);
  EXPECT_EQ(component.Unpack("eval(function(){for(;;){}}())"), "");
  EXPECT_EQ(component.Unpack("'still works'"), "still works");
}

TEST(ScriptComponentTest, CarriedScriptsAreLeftInNoEngine) {
  ScriptComponent component;
  EXPECT_EQ(component.AddScript("var mine = 'kept';"), 0);
  EXPECT_EQ(component.Unpack("var leaked = 1; leaked"), "1");
  // The variable of the previous call is gone, so each Unpack starts in a fresh engine, while
  // uncode is there because the carried script defines it.
  EXPECT_EQ(component.Unpack("typeof leaked + typeof uncode"), "undefinedfunction");
  EXPECT_EQ(component.FormatCode("{\"a\":1}", 1), "{\"a\":1}");
  // None of the carried scripts' names reached the caller's engine, and the caller's own variable
  // is still in it.
  EXPECT_EQ(component.Evaluate("typeof uncode + typeof go + typeof CLASS_FORMAT + ' ' + mine"),
            "undefinedundefinedundefined kept");
}

// ---- FormatCode

struct FormatCase {
  const char* code;  // UTF-8
  // 0 lays the code out on indented lines; 1 drops comments and line breaks and writes everything
  // on one line.
  int mode;
  // Places the opening brace in mode 0: 0 keeps it at the end of the line and breaks after it, 1
  // gives it a line of its own, and 2 breaks neither before nor after it.
  int style;
  const char* laidOut;
};

// Runs the half-open range of cases through one component, so a call that left something behind
// would show up in a later row.
void ExpectFormats(const FormatCase* begin, const FormatCase* end) {
  ScriptComponent component;
  for (const FormatCase* c = begin; c != end; ++c) {
    // The trace names mode and style because the same code stands in several rows, such as
    // "if(x){y()}" once for each style.
    SCOPED_TRACE(testing::Message()
                 << "mode " << c->mode << " style " << c->style << ": " << c->code);
    EXPECT_EQ(component.FormatCode(U8(c->code), c->mode, c->style), U8(c->laidOut));
  }
}

TEST(ScriptComponentTest, FormatCodeLaysOutCompactJson) {
  // Only braces break lines here: commas and square brackets do not, so [1,2.5,-3e+5] stays whole.
  // An empty object still gets its indented line, which leaves a lone tab between the braces. The
  // full-width blank is dropped between tokens like the others but kept inside a string.
  const FormatCase cases[] = {
      {"{\"a\":1}", 0, 1, "\r\n{\r\n\t\"a\":1\r\n}"},
      {"{\"a\":{\"b\":[1,2.5,-3e+5]},\"c\":\"x\",\"d\":{\"e\":{}}}", 0, 1,
       "\r\n{\r\n\t\"a\":\r\n\t{\r\n\t\t\"b\":[1,2.5,-3e+5]\r\n\t},\"c\":\"x\",\"d\":"
       "\r\n\t{\r\n\t\t\"e\":\r\n\t\t{\r\n\t\t\t\r\n\t\t}\r\n\t}\r\n}"},
      {"[{\"a\":null},{\"b\":true}]", 0, 1,
       "[\r\n{\r\n\t\"a\":null\r\n},\r\n{\r\n\t\"b\":true\r\n}]"},
      // Strings are written as they stand: delimiters, blanks, other quotes, escaped quotes.
      {"{\"k\":\"a {b}; c, d\"}", 0, 1, "\r\n{\r\n\t\"k\":\"a {b}; c, d\"\r\n}"},
      {"{\"q\":\"say \\\"hi\\\" {x}\",\"s\":\"it's {\"}", 0, 1,
       "\r\n{\r\n\t\"q\":\"say \\\"hi\\\" {x}\",\"s\":\"it's {\"\r\n}"},
      {"{\"p\":\"c:\\\\\",\"n\":{}}", 0, 1,
       "\r\n{\r\n\t\"p\":\"c:\\\\\",\"n\":\r\n\t{\r\n\t\t\r\n\t}\r\n}"},
      {"{\"名\":\"中　文 {}\"}", 0, 1, "\r\n{\r\n\t\"名\":\"中　文 {}\"\r\n}"},
      // Blanks between tokens go.
      {"{ \"a\" : 1 ,\t\"b\" :　2 }", 0, 1, "\r\n{\r\n\t\"a\":1,\"b\":2\r\n}"},
      {"", 0, 1, ""},
  };
  ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(ScriptComponentTest, FormatCodeStylesAndStatements) {
  // A ";" starts a new line at the current indent and a closing brace then starts its own, so
  // "s+=i;}" leaves a line holding just a tab. The semicolons in the head of a for do not break
  // the line.
  const FormatCase cases[] = {
      {"if(x){y()}", 0, 0, "if(x){\r\n\ty()\r\n}"},
      {"if(x){y()}", 0, 1, "if(x)\r\n{\r\n\ty()\r\n}"},
      {"if(x){y()}", 0, 2, "if(x){y()\r\n}"},
      {"if(x){if(y){z()}}", 0, 0, "if(x){\r\n\tif(y){\r\n\t\tz()\r\n\t}\r\n}"},
      {"a=1;b=2", 0, 1, "a=1;\r\nb=2"},
      {"for(var i=0;i<3;i++){s+=i;}", 0, 1, "for(var i=0;i<3;i++)\r\n{\r\n\ts+=i;\r\n\t\r\n}"},
      {"for (var k in o) { f(k); } g();", 0, 0, "for(var k in o){\r\n\tf(k);\r\n\t\r\n}g();\r\n"},
      {"function f(a){return a in b;}", 0, 0, "function f(a){\r\n\treturn a in b;\r\n\t\r\n}"},
      {"var d = new Date(); delete d.x;", 0, 1, "var d=new Date();\r\ndelete d.x;\r\n"},
      {"switch(v){case 1:break;}", 0, 2, "switch(v){case 1:break;\r\n\t\r\n}"},
      {"if(a){b()}else{c()}", 0, 0, "if(a){\r\n\tb()\r\n}else {\r\n\tc()\r\n}"},
      // Two words keep one blank between them.
      {"x = typeof  y; throw e", 0, 1, "x=typeof y;\r\nthrow e"},
      // Closing more than was opened keeps the indent at none.
      {"}}{a}", 0, 0, "\r\n}\r\n}{\r\n\ta\r\n}"},
  };
  ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(ScriptComponentTest, FormatCodeCommentsAndLineBreaks) {
  // Quotes, braces and semicolons inside a comment are plain text: the "'" in the first row opens
  // no string. In mode 0 a line break of the source is kept in its own form, so a lone "\n" stays
  // one beside the "\r\n" the layout adds.
  const FormatCase cases[] = {
      {"a=1;// note {x}; 'q\r\nb=2;", 0, 1, "a=1;\r\n// note {x}; 'q\r\nb=2;\r\n"},
      {"x=1;/* a;{b} \"s */y=2", 0, 1, "x=1;\r\n/* a;{b} \"s */y=2"},
      {"a=1; // note\r\n/* block\r\n{ } */ b=2; // end", 1, 1, "a=1;b=2;"},
      {"/* only */", 1, 1, ""},
      {"x='//not a comment';", 1, 1, "x='//not a comment';"},
      // A line break is written with the indent after it, so the next line starts there.
      {"if(a){\r\nb=2;\r\nc=3\r\n}", 0, 0, "if(a){\r\n\t\r\n\tb=2;\t\r\n\tc=3\r\n\t\r\n}"},
      {"if(a){\nb=2\n}", 0, 0, "if(a){\r\n\t\n\tb=2\n\t\r\n}"},
      {"a=1;\r\nb=2;", 1, 1, "a=1;b=2;"},
      // A carriage return ends an open string.
      {"s='open\r\n{x}", 0, 0, "s='open\r\n{\r\n\tx\r\n}"},
  };
  ExpectFormats(std::begin(cases), std::end(cases));
}

TEST(ScriptComponentTest, FormatCodePacksOntoOneLine) {
  // On one line a ";" is put after a closing brace when another statement follows, and not doubled
  // if one is there already. It is left out before else, catch, finally and while, and before a
  // comma or closing bracket, where the construct goes on.
  const FormatCase cases[] = {
      {"function f(a) {\r\n\treturn a;\r\n}", 1, 1, "function f(a){return a;}"},
      {"if(a){b()}c()", 1, 0, "if(a){b()};c()"},
      {"if(a){b()};c()", 1, 0, "if(a){b()};c()"},
      {"var f=function(){}\r\nf()", 1, 0, "var f=function (){};f()"},
      // No ";" where it would break the code.
      {"if(a){b()}\r\nelse{c()}", 1, 0, "if(a){b()}else {c()}"},
      {"try{a()}catch(e){}finally{}", 1, 0, "try{a()}catch(e){}finally{}"},
      {"do{a()}while(b)", 1, 0, "do{a()}while(b)"},
      {"(function(){x()})()", 1, 0, "(function (){x()})()"},
      {"{\"a\":{\"b\":1},\"c\":[{}],\"d\":{}}", 1, 1, "{\"a\":{\"b\":1},\"c\":[{}],\"d\":{}}"},
      {"var a = 1\r\nvar b = 2", 1, 0, "var a=1 var b=2"},
  };
  ExpectFormats(std::begin(cases), std::end(cases));
}

}  // namespace
