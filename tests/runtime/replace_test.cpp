/*
 * Checks ReplaceText and ReplaceBytes against two tables, where each row holds the arguments of
 * one call and the result it must give. The parameterised tests make one test from each row, and
 * CaseName turns the row's name into that test's name. The two functions differ at the edges, so a
 * rule in one table need not hold in the other: a start of 0 leaves a text unchanged but counts as
 * 1 for bytes.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>

#include "runtime/replace.h"

namespace {

// A replacement of nullopt deletes the matches. The start counts from 1, and expected is the whole
// text, with the part before start kept.
struct TextCase {
  const char* name;
  Text text;
  Text search;
  std::optional<Text> replacement;
  int start;
  int count;
  bool caseSensitive;
  Text expected;
};

// The search goes on after each match: in "aaa" the first "aa" becomes "b", one "a" is left, and
// the result is "ba". The bytes 0x81 0x40 are one character, so "@", which is 0x40, matches only
// where it stands alone. Some literals are split because a hex escape takes in every hex digit
// after it, and "\x81A" would be one escape.
const TextCase kTextCases[] = {
    {"matches never overlap", "aaa", "aa", "b", 1, kReplaceAll, true, "ba"},
    {"inserted text is not scanned again", "aa", "a", "aa", 1, kReplaceAll, true, "aaaa"},
    {"ascii byte never matches a trail byte", "\x81\x40@\xB0\x40", "@", "#", 1, kReplaceAll, true,
     "\x81\x40#\xB0\x40"},
    {"0x80 and 0xFF are characters of one byte", "\x80?\xFF?a?", "?", std::nullopt, 1, kReplaceAll,
     true,
     "\x80\xFF"
     "a"},
    {"the quote after a euro sign goes", "\"\x80\"", "\"", std::nullopt, 1, kReplaceAll, true,
     "\x80"},
    {"a lead byte at the end stands alone", "a?\x81", "\x81", "-", 1, kReplaceAll, true, "a?-"},
    {"double-byte search still matches", "x\xD6\xD0y\xD6\xD0", "\xD6\xD0", "-", 1, kReplaceAll,
     true, "x-y-"},
    {"no replacement deletes", "a-b-c", "-", std::nullopt, 1, kReplaceAll, true, "abc"},
    {"case-sensitive", "ab AB aB", "ab", "x", 1, kReplaceAll, true, "x AB aB"},
    {"any case of ascii letters", "ab AB aB Ab", "ab", "x", 1, kReplaceAll, false, "x x x x"},
    {"case folding is for letters only", "{[", "[", "x", 1, kReplaceAll, false, "{x"},
    {"a trail byte with a letter's value is not folded",
     "\x81"
     "A\x81"
     "a",
     "\x81"
     "a",
     "z", 1, kReplaceAll, false,
     "\x81"
     "Az"},
    {"a letter after 0x80 or 0xFF is folded",
     "\x80"
     "A\xFF"
     "B",
     "\x80"
     "a\xFF"
     "b",
     "-", 1, kReplaceAll, false, "-"},
    {"start skips the head", "abab", "ab", "x", 3, kReplaceAll, true, "abx"},
    {"start at the last place the search fits", "abab", "b", "x", 4, kReplaceAll, true, "abax"},
    {"start past the last place it fits", "abab", "ab", "x", 4, kReplaceAll, true, "abab"},
    {"start below 1", "abab", "ab", "x", 0, kReplaceAll, true, "abab"},
    {"count stops the replacing", "a.b.c.d", ".", "/", 1, 2, true, "a/b/c.d"},
    {"count of 0", "a.b", ".", "/", 1, 0, true, "a.b"},
    {"negative count", "a.b", ".", "/", 1, -1, true, "a.b"},
    {"empty text", "", "a", "b", 1, kReplaceAll, true, ""},
    {"empty search", "abc", "", "x", 1, kReplaceAll, true, "abc"},
    {"search longer than the text", "ab", "abc", "x", 1, kReplaceAll, true, "ab"},
};

class ReplaceTextTest : public testing::TestWithParam<TextCase> {};

TEST_P(ReplaceTextTest, FollowsTheRules) {
  const TextCase& c = GetParam();
  EXPECT_EQ(ReplaceText(c.text, c.search, c.replacement, c.start, c.count, c.caseSensitive),
            c.expected);
}

// GoogleTest wants test names of ASCII letters, digits and underscores, without duplicates in a
// suite. "count of 0" becomes "count_of_0", so two names in one table must differ in more than
// punctuation.
std::string CaseName(const char* name) {
  std::string out;
  for (const char ch : std::string(name))
    out += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
  return out;
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceTextTest, testing::ValuesIn(kTextCases),
                         [](const auto& row) { return CaseName(row.param.name); });

// Leaves out start, count and case: a default that ignored case would give "a.x.x".
TEST(ReplaceText, DefaultsReplaceEveryMatchCaseSensitively) {
  EXPECT_EQ(ReplaceText("a.B.b", "b", Text("x")), "a.B.x");
}

struct BytesCase {
  const char* name;
  ByteSet source;
  ByteSet search;
  std::optional<ByteSet> replacement;
  int start;
  int count;
  ByteSet expected;
};

// Bytes are matched singly, so both 0x40 bytes in {0x81, 0x40, 0x40} change. ByteSet{0} puts in a
// zero byte, while nullopt puts in nothing.
const BytesCase kBytesCases[] = {
    {"matches never overlap", {1, 1, 1}, {1, 1}, ByteSet{2}, 1, kReplaceAll, {2, 1}},
    {"inserted bytes are not scanned again",
     {1, 1},
     {1},
     ByteSet{1, 1},
     1,
     kReplaceAll,
     {1, 1, 1, 1}},
    {"no double-byte stepping",
     {0x81, 0x40, 0x40},
     {0x40},
     ByteSet{0},
     1,
     kReplaceAll,
     {0x81, 0, 0}},
    {"no replacement deletes", {9, 0, 9, 0}, {0}, std::nullopt, 1, kReplaceAll, {9, 9}},
    {"start 0 counts as 1", {5, 6, 5}, {5}, ByteSet{7}, 0, kReplaceAll, {7, 6, 7}},
    {"start skips the head", {5, 6, 5}, {5}, ByteSet{7}, 2, kReplaceAll, {5, 6, 7}},
    {"start at the last byte", {5, 6, 5}, {5}, ByteSet{7}, 3, kReplaceAll, {5, 6, 7}},
    {"start past the end", {5, 6, 5}, {5}, ByteSet{7}, 4, kReplaceAll, {5, 6, 5}},
    {"count stops the replacing", {5, 5, 5}, {5}, ByteSet{7}, 1, 2, {7, 7, 5}},
    {"count of 0", {5, 5}, {5}, ByteSet{7}, 1, 0, {5, 5}},
    {"negative count", {5, 5}, {5}, ByteSet{7}, 1, -3, {5, 5}},
    {"search longer than the source", {5}, {5, 5}, ByteSet{7}, 1, kReplaceAll, {5}},
    {"empty search", {5}, {}, ByteSet{7}, 1, kReplaceAll, {5}},
    {"empty source", {}, {5}, ByteSet{7}, 1, kReplaceAll, {}},
};

class ReplaceBytesTest : public testing::TestWithParam<BytesCase> {};

TEST_P(ReplaceBytesTest, FollowsTheRules) {
  const BytesCase& c = GetParam();
  EXPECT_EQ(ReplaceBytes(c.source, c.search, c.replacement, c.start, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Table, ReplaceBytesTest, testing::ValuesIn(kBytesCases),
                         [](const auto& row) { return CaseName(row.param.name); });

}  // namespace
