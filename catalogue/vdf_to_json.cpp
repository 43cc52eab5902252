#include "catalogue/vdf_to_json.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

namespace catalogue {

namespace {

// The client's layout: LF line ends, "users" alone on the first line, one TAB before each entry
// key and its braces, two TABs before each member and between a member's name and its value.
// Every pattern is ASCII, so none can match inside a multi-byte UTF-8 character. The chain does
// nothing else; text in another layout is left for the parser to reject.
//
// Before the section name, three replacements, in order:
//   "\"\n\t{"  -> "\":\n\t{"    a colon after each entry key
//   "\"\n\t\t" -> "\",\n\t\t"   a comma after a member line that another member follows
//   "\"\t\t"   -> "\":\t\t"     a colon between a member's name and its value
// After it, two more:
//   "}\n\t\""  -> "},\n\t\""    a comma between two entries
//   "?"        -> ""            every question mark of the file goes
//
// Each group is made in one pass, with the same result as the replacements one after another:
// each pattern of a group matches only where it starts (none holds its own first byte again,
// so matches never overlap), and what one replacement writes can neither make nor break a match
// of another of its group. The first group's three patterns start with a double quote and differ
// in what follows it; each writes one byte that is neither a quote nor a TAB, after the quote.
// In the second group, the comma goes where "}\n\t\"" stands before any question mark goes, as
// when the removal came after, and the pattern holds no question mark.

// The byte each entry of the first group puts after a double quote, or 0 for none.
char AfterQuote(const std::uint8_t* next, std::size_t left) noexcept {
  if (left >= 3 && next[0] == '\n' && next[1] == '\t' && next[2] == '{') return ':';
  if (left >= 3 && next[0] == '\n' && next[1] == '\t' && next[2] == '\t') return ',';
  if (left >= 2 && next[0] == '\t' && next[1] == '\t') return ':';
  return 0;
}

// Matches of a group never overlap and each is at least three bytes long, each adding at most
// one byte: the result fits in a third more than the text, written in place and then cut.
ByteSet WithSeparators(const ByteSet& text) {
  ByteSet out(text.size() + text.size() / 3 + 1);
  const std::uint8_t* at = text.data();
  const std::uint8_t* const end = at + text.size();
  std::uint8_t* to = out.data();
  while (at != end) {
    const std::uint8_t b = *at++;
    *to++ = b;
    if (b != '"') continue;
    if (const char added = AfterQuote(at, static_cast<std::size_t>(end - at)))
      *to++ = static_cast<std::uint8_t>(added);
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

ByteSet WithEntryCommasWithoutQuestionMarks(const ByteSet& text) {
  ByteSet out(text.size() + text.size() / 3 + 1);
  const std::uint8_t* at = text.data();
  const std::uint8_t* const end = at + text.size();
  std::uint8_t* to = out.data();
  while (at != end) {
    const std::uint8_t b = *at++;
    if (b == '?') continue;
    *to++ = b;
    if (b == '}' && end - at >= 3 && at[0] == '\n' && at[1] == '\t' && at[2] == '"') *to++ = ',';
  }
  out.resize(static_cast<std::size_t>(to - out.data()));
  return out;
}

constexpr std::string_view kSectionName = "\"users\"";

// Bytes before the section name that leave nothing the parser would see: white space, question
// marks (the chain removes them) and non-ASCII bytes, among them a byte order mark an editor may
// have saved (characters code page 936 lacks become "?" and go; any other stops the parse anyway).
bool LeavesNothingBefore(std::uint8_t b) noexcept {
  return b == ' ' || b == '\t' || b == '\n' || b == '\r' || b == '\v' || b == '\f' || b == '?' ||
         b >= 0x80;
}

// The name of the top-level section goes, so that the section's braces become the root object.
// Only the one the client writes at the head of the file: the same text further on is an
// account's key, name or nickname, and stays.
ByteSet WithoutSectionName(ByteSet text) {
  const auto at = std::find_if_not(text.begin(), text.end(), LeavesNothingBefore);
  if (text.end() - at < static_cast<std::ptrdiff_t>(kSectionName.size()) ||
      !std::equal(kSectionName.begin(), kSectionName.end(), at) || at - text.begin() >= INT_MAX) {
    return text;
  }
  // The first match at or after that place is the one standing there.
  text.erase(at, at + static_cast<std::ptrdiff_t>(kSectionName.size()));
  return text;
}

}  // namespace

ByteSet VdfToJsonText(ByteSet text) {
  ByteSet separated = WithSeparators(text);
  ByteSet().swap(text);
  separated = WithoutSectionName(std::move(separated));
  return WithEntryCommasWithoutQuestionMarks(separated);
}

}  // namespace catalogue
