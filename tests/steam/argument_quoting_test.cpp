// Forwarded arguments on the client's command line: how each is written, and that the rules the
// system reads a command line by give every argument back whole. On Windows the system's own
// splitter reads the lines too.
#include "steam/argument_quoting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/codepage.h"
#include "tests/steam/command_line_reader.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

using steam::ArgumentBytes;

// "\x95\x5C" is one character of code page 936 (U+661E) whose second byte has the value of "\".
TEST(QuoteArgument, QuotesOnlyWhatNeedsItAndEscapesQuotesAndTheBackslashesBeforeThem) {
  const struct {
    const char* name;
    const char* argument;
    ArgumentBytes bytes;
    const char* written;
  } cases[] = {
      {"plain", "-x", ArgumentBytes::kCp936, "-x"},
      {"backslashes without a quote need none", "C:\\a\\b\\", ArgumentBytes::kCp936, "C:\\a\\b\\"},
      {"double-byte characters need none", "\xBC\xD7\xD2\xD2", ArgumentBytes::kCp936,
       "\xBC\xD7\xD2\xD2"},
      {"empty", "", ArgumentBytes::kCp936, "\"\""},
      {"a blank", "a b", ArgumentBytes::kCp936, "\"a b\""},
      {"a tab", "a\tb", ArgumentBytes::kCp936, "\"a\tb\""},
      {"a quote", "a\"b", ArgumentBytes::kCp936, "\"a\\\"b\""},
      {"backslashes before a quote are doubled", "a\\\\\"b", ArgumentBytes::kCp936,
       "\"a\\\\\\\\\\\"b\""},
      {"backslashes before the closing quote are doubled", "a b\\\\", ArgumentBytes::kCp936,
       "\"a b\\\\\\\\\""},
      {"inner backslashes stay single", "C:\\Program Files\\x", ArgumentBytes::kCp936,
       "\"C:\\Program Files\\x\""},
      {"a trail byte is no backslash before the closing quote", "a \x95\x5C", ArgumentBytes::kCp936,
       "\"a \x95\x5C\""},
      {"a trail byte is no backslash before a quote", "\x95\x5C\" b", ArgumentBytes::kCp936,
       "\"\x95\x5C\\\" b\""},
      {"in UTF-8 every such byte is a backslash", "a \x95\x5C", ArgumentBytes::kUtf8,
       "\"a \x95\x5C\\\""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(steam::QuoteArgument(c.argument, c.bytes), c.written) << c.name;
  }
}

TEST(JoinArguments, PutsOneBlankBeforeEachArgument) {
  EXPECT_EQ(steam::JoinArguments({}, ArgumentBytes::kCp936), "");
  EXPECT_EQ(steam::JoinArguments({"-x", "-y"}, ArgumentBytes::kCp936), " -x -y");
  EXPECT_EQ(steam::JoinArguments({"-x", "a b", ""}, ArgumentBytes::kCp936), " -x \"a b\" \"\"");
}

// Every text of up to `length` pieces drawn from `pieces`.
std::vector<Text> AllTexts(const std::vector<Text>& pieces, std::size_t length) {
  std::vector<Text> texts{""};
  std::size_t from = 0;
  for (std::size_t n = 0; n < length; ++n) {
    const std::size_t to = texts.size();
    for (std::size_t i = from; i < to; ++i) {
      for (const Text& piece : pieces) texts.push_back(texts[i] + piece);
    }
    from = to;
  }
  return texts;
}

std::u16string Wide(const Text& text, ArgumentBytes bytes) {
  return bytes == ArgumentBytes::kCp936 ? WideFromCp936(text) : WideFromUtf8(text);
}

// A program's path in quotes, then the arguments as the client's line carries them.
std::u16string CommandLine(const std::vector<Text>& arguments, ArgumentBytes bytes) {
  return u"\"C:\\Steam\\steam.exe\" " + Wide(steam::JoinArguments(arguments, bytes), bytes);
}

std::vector<std::u16string> Expected(const std::vector<Text>& arguments, ArgumentBytes bytes) {
  std::vector<std::u16string> wide;
  for (const Text& argument : arguments) wide.push_back(Wide(argument, bytes));
  return wide;
}

#ifdef _WIN32
std::vector<std::u16string> SplitBySystem(const std::u16string& line) {
  int count = 0;
  LPWSTR* split = CommandLineToArgvW(reinterpret_cast<const wchar_t*>(line.c_str()), &count);
  std::vector<std::u16string> arguments;
  if (split == nullptr) return arguments;
  for (int i = 1; i < count; ++i) {
    arguments.emplace_back(reinterpret_cast<const char16_t*>(split[i]));
  }
  LocalFree(split);
  return arguments;
}
#endif

// Each argument alone and every pair of the shorter ones, so that what one argument ends with
// meets what the next begins with.
void ExpectReadBackWhole(const std::vector<Text>& pieces, ArgumentBytes bytes) {
  const std::vector<Text> singles = AllTexts(pieces, 4);
  const std::vector<Text> shorter = AllTexts(pieces, 2);
  std::vector<std::vector<Text>> lines;
  for (const Text& a : singles) lines.push_back({a});
  for (const Text& a : shorter) {
    for (const Text& b : shorter) lines.push_back({a, b});
  }
  int failures = 0;
  for (const std::vector<Text>& arguments : lines) {
    const std::u16string line = CommandLine(arguments, bytes);
    const std::vector<std::u16string> expected = Expected(arguments, bytes);
    bool same = steam_testing::ReadArguments(line) == expected;
#ifdef _WIN32
    same = same && SplitBySystem(line) == expected;
#endif
    if (!same && ++failures <= 5) {
      ADD_FAILURE() << "not read back whole: " << Utf8FromWide(line);
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST(JoinArguments, EveryArgumentIsReadBackWhole) {
  ExpectReadBackWhole({"a", " ", "\t", "\"", "\\"}, ArgumentBytes::kUtf8);
  ExpectReadBackWhole({"a", " ", "\"", "\\", "\x95\x5C"}, ArgumentBytes::kCp936);
}

// The reader holds the rules the checks above rely on; on Windows the system agrees with it.
TEST(CommandLineReader, ReadsAsTheSystemDoes) {
  const struct {
    const char16_t* line;
    std::vector<std::u16string> arguments;
  } cases[] = {
      {u"\"C:\\a b\\p.exe\"  -x -y", {u"-x", u"-y"}},
      {u"p.exe \"a b\" c", {u"a b", u"c"}},
      {u"p \\\\\\\"a \\\\\"b c\" d\\", {u"\\\"a", u"\\b c", u"d\\"}},
      {u"p \"\" x", {u"", u"x"}},
      {u"p \"a\"\"b\"", {u"a\"b"}},
      {u"p a\\b", {u"a\\b"}},
  };
  for (const auto& c : cases) {
    const std::u16string line(c.line);
    EXPECT_EQ(steam_testing::ReadArguments(line), c.arguments) << Utf8FromWide(line);
#ifdef _WIN32
    EXPECT_EQ(SplitBySystem(line), c.arguments) << Utf8FromWide(line);
#endif
  }
}

}  // namespace
