#include "catalogue/vdf_to_json.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

#include "runtime/replace.h"

namespace catalogue {

namespace {

ByteSet Bytes(std::string_view text) { return ByteSet(text.begin(), text.end()); }

struct Replacement {
  std::string_view search;
  std::string_view replacement;
};

// The client's layout: LF line ends, "users" alone on the first line, one TAB before each entry
// key and its braces, two TABs before each member and between a member's name and its value.
// Every pattern is ASCII, so none can match inside a multi-byte UTF-8 character. The chain does
// nothing else; text in another layout is left for the parser to reject.
constexpr Replacement kBeforeSectionName[] = {
    {"\"\n\t{", "\":\n\t{"},    // a colon after each entry key
    {"\"\n\t\t", "\",\n\t\t"},  // a comma after a member line that another member follows
    {"\"\t\t", "\":\t\t"},      // a colon between a member's name and its value
};
constexpr Replacement kAfterSectionName[] = {
    {"}\n\t\"", "},\n\t\""},  // a comma between two entries
    {"?", ""},                // every question mark of the file goes
};

constexpr std::string_view kSectionName = "\"users\"";

ByteSet Applied(ByteSet text, const Replacement& step) {
  const std::optional<ByteSet> replacement =
      step.replacement.empty() ? std::nullopt : std::optional<ByteSet>(Bytes(step.replacement));
  return ReplaceBytes(text, Bytes(step.search), replacement);
}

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
ByteSet WithoutSectionName(const ByteSet& text) {
  const auto at = std::find_if_not(text.begin(), text.end(), LeavesNothingBefore);
  if (text.end() - at < static_cast<std::ptrdiff_t>(kSectionName.size()) ||
      !std::equal(kSectionName.begin(), kSectionName.end(), at) || at - text.begin() >= INT_MAX) {
    return text;
  }
  const int start = static_cast<int>(at - text.begin()) + 1;
  return ReplaceBytes(text, Bytes(kSectionName), std::nullopt, start, 1);
}

}  // namespace

ByteSet VdfToJsonText(ByteSet text) {
  for (const Replacement& step : kBeforeSectionName) text = Applied(std::move(text), step);
  text = WithoutSectionName(text);
  for (const Replacement& step : kAfterSectionName) text = Applied(std::move(text), step);
  return text;
}

}  // namespace catalogue
