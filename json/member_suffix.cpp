#include "json/member_suffix.h"

#include "json/json_document.h"
#include "json/path_grammar.h"
#include "platform/text/cp936_scan.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// "." and a name that dot form may carry; the length, or 0.
std::size_t DotNameLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '.') return 0;
  std::size_t i = at + 1;
  while (i < text.size()) {
    const std::size_t width = Cp936CharStep(text, i);
    if (width == 1 && (text[i] == '.' || text[i] == '[')) break;
    i += width;
  }
  const Text name(text.substr(at + 1, i - at - 1));
  if (name.empty() || JsonDocument::NeedsBrackets(name)) return 0;
  return i - at;
}

}  // namespace

std::size_t LastGroupOfMemberSuffix(std::string_view suffix) {
  std::size_t length = DotNameLength(suffix, 0);
  if (length == 0) return kNone;
  std::size_t last = 0;
  for (std::size_t at = length; at < suffix.size(); at += length) {
    length = suffix[at] == '.' ? DotNameLength(suffix, at) : IndexGroupLength(suffix, at);
    if (length == 0) return kNone;
    last = at;
  }
  return last;
}

// One function expression that walks the groups once, stepping from each container to the
// next, so the condition grows with the number of groups rather than with its square. One
// statement per group, not one long "&&" chain, which the engine's compiler would take in as
// deep recursion: for .a[1] it is
//   (function(o,h){if(!h.call(o,'a'))return false;o=o.a;return h.call(o,1)})(Json,
//   Object.prototype.hasOwnProperty)
// with the object's test fetched once, before any group is looked at.
Text OwnMembersCondition(std::string_view object, std::string_view suffix, bool throughLast) {
  const std::size_t last = LastGroupOfMemberSuffix(suffix);
  if (last == kNone) return Text();
  const std::size_t end = throughLast ? suffix.size() : last;
  if (end == 0) return "true";
  Text condition = "(function(o,h){";
  std::size_t length = 0;
  for (std::size_t at = 0; at < end; at += length) {
    length = suffix[at] == '.' ? DotNameLength(suffix, at) : IndexGroupLength(suffix, at);
    // A dot name is quoted as it stands (it holds no quote or backslash of its own); a bracket
    // group's inside is already the literal the member expression uses.
    const std::string_view key =
        suffix[at] == '.' ? suffix.substr(at + 1, length - 1) : suffix.substr(at + 1, length - 2);
    const bool lastChecked = at + length >= end;
    condition += lastChecked ? "return h.call(o," : "if(!h.call(o,";
    if (suffix[at] == '.') condition += "'";
    condition.append(key);
    if (suffix[at] == '.') condition += "'";
    if (lastChecked) {
      condition += ")";
    } else {
      condition += "))return false;o=o";
      condition.append(suffix.substr(at, length));
      condition += ";";
    }
  }
  condition += "})(";
  condition.append(object);
  condition += ",Object.prototype.hasOwnProperty)";
  return condition;
}
