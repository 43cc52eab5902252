// Every double-byte character of code page 936, in whichever build runs this: the system's
// converter under Wine, ours over iconv natively. The text steps (scanner, escapes, path steps)
// rely on each such pair being one character to the engine, and on none but the ideographic
// space separating tokens in a script.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/script/script_host.h"
#include "platform/text/codepage.h"
#include "platform/text/cp936_scan.h"

namespace {

std::vector<std::string> EveryDoubleByteCharacter() {
  std::vector<std::string> pairs;
  for (int lead = 0x81; lead <= 0xFE; ++lead) {
    for (int trail = 0x40; trail <= 0xFE; ++trail) {
      if (trail == 0x7F) continue;
      pairs.push_back({static_cast<char>(lead), static_cast<char>(trail)});
    }
  }
  return pairs;
}

TEST(Cp936Characters, EachPairIsOneNonAsciiUtf16Unit) {
  const std::vector<std::string> pairs = EveryDoubleByteCharacter();
  ASSERT_EQ(pairs.size(), 126u * 190u);
  int bad = 0;
  for (const std::string& pair : pairs) {
    const std::u16string wide = WideFromCp936(pair);
    const bool ok = Cp936CharWidth(pair, 0) == 2 && wide.size() == 1 && wide[0] >= 0x80 &&
                    !(wide[0] >= 0xD800 && wide[0] <= 0xDFFF);
    if (!ok && ++bad <= 10) {
      ADD_FAILURE() << std::hex << "pair "
                    << (static_cast<unsigned char>(pair[0]) << 8 |
                        static_cast<unsigned char>(pair[1]))
                    << " gives " << wide.size() << " units";
    }
  }
  EXPECT_EQ(bad, 0);
}

// One script looks at every character: it is a token separator exactly when "1", the character
// and "+1" evaluate to 2 (white space and line ends do; anything else is a syntax error).
TEST(Cp936Characters, OnlyTheIdeographicSpaceSeparatesTokens) {
  const std::vector<std::string> pairs = EveryDoubleByteCharacter();
  std::string all;
  for (const std::string& pair : pairs) all += pair;
  ScriptHost host;
  ASSERT_TRUE(host.IsReady());
  ASSERT_TRUE(host.SetTimeout(ScriptHost::kNoTimeout));
  const ScriptValue result =
      host.Eval("var all = '" + all +
                "', separators = [];"
                "for (var i = 0; i < all.length; i++) {"
                "  var c = all.charAt(i), r = 0;"
                "  try { r = eval('1' + c + '+1'); } catch (e) {}"
                "  if (r === 2) separators.push(all.charCodeAt(i).toString(16));"
                "}"
                "all.length + ':' + separators.join(',')");
  ASSERT_EQ(host.Status(), 0) << host.Error().Description;
  EXPECT_EQ(result.AsText(), std::to_string(pairs.size()) + ":3000");
}

}  // namespace
