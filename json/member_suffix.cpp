#include "json/member_suffix.h"

#include "json/json_document.h"
#include "platform/text/cp936_scan.h"

namespace {

constexpr std::size_t kNone = std::string_view::npos;

// A lead byte without its trail byte reaches the engine as "?", a character of its own.
std::size_t CharWidth(std::string_view text, std::size_t i) {
  const std::size_t width = Cp936CharWidth(text, i);
  return width == 0 ? 1 : width;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// "." and a name that dot form may carry; the length, or 0.
std::size_t DotNameLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '.') return 0;
  std::size_t i = at + 1;
  while (i < text.size()) {
    const std::size_t width = CharWidth(text, i);
    if (width == 1 && (text[i] == '.' || text[i] == '[')) break;
    i += width;
  }
  const Text name(text.substr(at + 1, i - at - 1));
  if (name.empty() || JsonDocument::NeedsBrackets(name)) return 0;
  return i - at;
}

// "[" digits "]", or "['" a name with only \\ and \' escaped, no line break "']"; the length, or 0.
std::size_t IndexLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '[') return 0;
  std::size_t i = at + 1;
  if (i < text.size() && IsDigit(text[i])) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return (i < text.size() && text[i] == ']') ? i + 1 - at : 0;
  }
  if (i >= text.size() || text[i] != '\'') return 0;
  for (++i; i < text.size();) {
    const std::size_t width = CharWidth(text, i);
    const char c = text[i];
    if (width == 1 && c == '\'') return (i + 1 < text.size() && text[i + 1] == ']') ? i + 2 - at : 0;
    if (width == 1 && c == '\\') {
      if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '\'')) return 0;
      i += 2;
      continue;
    }
    if (width == 1 && (c == '\r' || c == '\n')) return 0;
    i += width;
  }
  return 0;
}

}  // namespace

std::size_t LastGroupOfMemberSuffix(std::string_view suffix) {
  std::size_t length = DotNameLength(suffix, 0);
  if (length == 0) return kNone;
  std::size_t last = 0;
  for (std::size_t at = length; at < suffix.size(); at += length) {
    length = suffix[at] == '.' ? DotNameLength(suffix, at) : IndexLength(suffix, at);
    if (length == 0) return kNone;
    last = at;
  }
  return last;
}

Text OwnMembersCondition(std::string_view object, std::string_view suffix, bool throughLast) {
  const std::size_t last = LastGroupOfMemberSuffix(suffix);
  if (last == kNone) return Text();
  const std::size_t end = throughLast ? suffix.size() : last;
  Text condition = "true";
  std::size_t length = 0;
  for (std::size_t at = 0; at < end; at += length) {
    length = suffix[at] == '.' ? DotNameLength(suffix, at) : IndexLength(suffix, at);
    // A dot name is quoted as it stands (it holds no quote or backslash of its own); a bracket
    // group's inside is already the literal the member expression uses.
    const std::string_view key = suffix[at] == '.' ? suffix.substr(at + 1, length - 1)
                                                   : suffix.substr(at + 1, length - 2);
    condition += "&&Object.prototype.hasOwnProperty.call(";
    condition.append(object);
    condition.append(suffix.substr(0, at));
    condition += ",";
    if (suffix[at] == '.') condition += "'";
    condition.append(key);
    if (suffix[at] == '.') condition += "'";
    condition += ")";
  }
  return condition;
}
