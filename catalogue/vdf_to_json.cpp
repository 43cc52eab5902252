#include "catalogue/vdf_to_json.h"

#include <optional>
#include <string_view>

#include "app/runtime/replace.h"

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
constexpr Replacement kChain[] = {
    {"\"\n\t{", "\":\n\t{"},     // a colon after each entry key
    {"\"\n\t\t", "\",\n\t\t"},   // a comma after a member line that another member follows
    {"\"\t\t", "\":\t\t"},       // a colon between a member's name and its value
    {"\"users\"", ""},           // the section's braces become the root object
    {"}\n\t\"", "},\n\t\""},     // a comma between two entries
    {"?", ""},                   // every question mark of the file goes
};

}  // namespace

ByteSet VdfToJsonText(const ByteSet& accountFile) {
  ByteSet text = accountFile;
  for (const Replacement& step : kChain) {
    const std::optional<ByteSet> replacement =
        step.replacement.empty() ? std::nullopt : std::optional<ByteSet>(Bytes(step.replacement));
    text = ReplaceBytes(text, Bytes(step.search), replacement);
  }
  return text;
}
