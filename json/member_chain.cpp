#include "json/member_chain.h"

#include <algorithm>

#include "platform/text/cp936_scan.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierStart(char c) { return IsAsciiLetter(c) || c == '_' || c == '$'; }
bool IsIdentifierPart(char c) { return IsIdentifierStart(c) || IsDigit(c); }

// An ASCII identifier name at `at`; its end, or `at` when there is none.
std::size_t IdentifierEnd(std::string_view text, std::size_t at) {
  if (at >= text.size() || !IsIdentifierStart(text[at])) return at;
  std::size_t i = at + 1;
  while (i < text.size() && IsIdentifierPart(text[i])) ++i;
  return i;
}

// The group `['text']` or `[digits]` at `at` (which holds "["): appends the name it stands for
// and gives the position after it, or 0 when the group is not one of those plain forms.
std::size_t BracketGroup(std::string_view text, std::size_t at, std::vector<Text>& names) {
  std::size_t i = at + 1;
  if (i < text.size() && IsDigit(text[i])) {
    const std::size_t first = i;
    while (i < text.size() && IsDigit(text[i])) ++i;
    const std::size_t digits = i - first;
    if (i >= text.size() || text[i] != ']') return 0;
    // A leading zero makes an octal literal, and more digits than a double holds exactly would
    // name the member of the rounded number.
    if ((digits > 1 && text[first] == '0') || digits > 15) return 0;
    names.emplace_back(text.substr(first, digits));
    return i + 1;
  }
  if (i >= text.size() || text[i] != '\'') return 0;
  ++i;
  Text name;
  while (i < text.size()) {
    const std::size_t width = Cp936CharWidth(text, i);
    if (width == 0) return 0;
    const char c = text[i];
    if (width == 1 && c == '\'') {
      if (i + 1 >= text.size() || text[i + 1] != ']') return 0;
      names.push_back(std::move(name));
      return i + 2;
    }
    if (width == 1 && static_cast<unsigned char>(c) < 0x20) return 0;
    if (width == 1 && c == '\\') {
      if (i + 1 >= text.size() || (text[i + 1] != '\\' && text[i + 1] != '\'')) return 0;
      name.push_back(text[i + 1]);
      i += 2;
      continue;
    }
    name.append(text.substr(i, width));
    i += width;
  }
  return 0;
}

}  // namespace

std::optional<std::vector<Text>> PlainMemberChain(std::string_view expression) {
  std::vector<Text> names;
  std::size_t i = IdentifierEnd(expression, 0);
  if (i == 0) return std::nullopt;
  names.emplace_back(expression.substr(0, i));
  while (i < expression.size()) {
    if (expression[i] == '.') {
      const std::size_t end = IdentifierEnd(expression, i + 1);
      if (end == i + 1) return std::nullopt;
      names.emplace_back(expression.substr(i + 1, end - i - 1));
      i = end;
    } else if (expression[i] == '[') {
      i = BracketGroup(expression, i, names);
      if (i == 0) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  return names;
}

bool IsPlainMemberName(std::string_view name) noexcept {
  if (name.empty()) return false;
  return std::all_of(name.begin(), name.end(), IsDigit) || IdentifierEnd(name, 0) == name.size();
}

// A name of digits only is written in bracket form, which names the member by those digits; any
// other identifier name in dot form or, as a reserved word, in bracket form: either way the
// member of that name. Only ASCII names are taken: a double-byte character refuses the path, and
// the split at "." never cuts one, as no trail byte has that value.
std::optional<std::vector<Text>> DottedNameChain(std::string_view variable, std::string_view path) {
  std::vector<Text> names;
  names.reserve(2 + static_cast<std::size_t>(std::count(path.begin(), path.end(), '.')));
  names.emplace_back(variable);
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = path.find('.', start);
    const std::string_view name =
        path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    if (!IsPlainMemberName(name)) return std::nullopt;
    names.emplace_back(name);
    if (dot == std::string_view::npos) return names;
    start = dot + 1;
  }
}
