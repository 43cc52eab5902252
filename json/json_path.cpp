// The path steps of JsonDocument: how a dotted path becomes a script member expression.
//
// Every step walks the text character by character in code page 936. A trail byte of a
// double-byte character can have the value of "\", "[", "]" or a letter; a step that looked at
// bytes would find a backslash inside a character, and an escape put before it would leave the
// quote after it unescaped. Walking whole characters keeps every path data.

#include <array>
#include <string_view>

#include "json/json_document.h"
#include "json/path_grammar.h"
#include "platform/text/cp936_scan.h"

namespace {

constexpr std::string_view kIdeographicSpace = "\xA1\xA1";  // U+3000 in code page 936

// The two reserved-word lists, kept word for word as the paths have always been written with
// them (including "fimal" and "mative", which stand in place of "final" and "native": ES5 takes
// both of those as member names in dot form anyway).
constexpr std::array<std::string_view, 25> kReservedWords = {
    "break", "case",    "catch",  "continue", "default", "delete", "do",
    "else",  "finally", "for",    "function", "if",      "in",     "instanceof",
    "new",   "return",  "switch", "this",     "throw",   "try",    "typeof",
    "var",   "void",    "while",  "with"};
constexpr std::array<std::string_view, 31> kFutureReservedWords = {
    "abstract",   "boolean",   "byte",    "char",      "class",  "const",  "debugger",
    "double",     "enum",      "export",  "extends",   "fimal",  "float",  "goto",
    "implements", "import",    "int",     "interface", "long",   "mative", "package",
    "private",    "protected", "public",  "short",     "static", "super",  "synchronized",
    "throws",     "transient", "volatile"};

template <std::size_t N>
bool IsOneOf(const Text& word, const std::array<std::string_view, N>& words) {
  for (const std::string_view w : words) {
    if (word == w) return true;
  }
  return false;
}

// Position of the first single-byte c that is a character of its own, or npos.
std::size_t FindChar(std::string_view text, char c, std::size_t from = 0) {
  for (std::size_t i = from; i < text.size(); i += Cp936CharStep(text, i)) {
    if (text[i] == c && Cp936CharStep(text, i) == 1) return i;
  }
  return std::string_view::npos;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsIndexPart(std::string_view text,
                 std::size_t (*groupLength)(std::string_view, std::size_t) = IndexGroupLength) {
  if (text.empty()) return false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = groupLength(text, i);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

Text BracketForm(const Text& name) {
  Text out = "['";
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t width = Cp936CharStep(name, i);
    if (width == 1 && (name[i] == '\\' || name[i] == '\'')) out.push_back('\\');
    out.append(name, i, width);
    i += width;
  }
  out.append("']");
  return out;
}

}  // namespace

std::size_t IndexGroupLength(std::string_view text, std::size_t at) {
  const std::size_t length = IndexGroupShapeLength(text, at);
  if (length == 0 || text[at + 1] == '\'') return length;
  return length - 2 <= kMostIndexDigits ? length : 0;
}

std::size_t IndexGroupShapeLength(std::string_view text, std::size_t at) {
  if (at >= text.size() || text[at] != '[') return 0;
  std::size_t i = at + 1;
  if (i < text.size() && IsDigit(text[i])) {
    while (i < text.size() && IsDigit(text[i])) ++i;
    return (i < text.size() && text[i] == ']') ? i + 1 - at : 0;
  }
  if (i >= text.size() || text[i] != '\'') return 0;
  ++i;
  while (i < text.size()) {
    const std::size_t width = Cp936CharStep(text, i);
    const char c = text[i];
    if (width == 1 && c == '\'') {
      return (i + 1 < text.size() && text[i + 1] == ']') ? i + 2 - at : 0;
    }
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

Text JsonDocument::PathToExpression(const Text& fullPath) {
  // Hyphens go ("-" is never a trail byte). A lead byte without its trail byte becomes "?",
  // as it would on its way into the engine; left alone it could take the "[" or the backslash
  // that the expression puts after it as its trail byte.
  Text path;
  path.reserve(fullPath.size());
  for (std::size_t i = 0; i < fullPath.size();) {
    const std::size_t width = Cp936CharWidth(fullPath, i);
    if (width == 0) {
      path.push_back('?');
      i += 1;
    } else {
      if (!(width == 1 && fullPath[i] == '-')) path.append(fullPath, i, width);
      i += width;
    }
  }
  // Trailing ASCII and ideographic spaces go.
  std::size_t keep = 0;
  for (std::size_t i = 0; i < path.size();) {
    const std::size_t width = Cp936CharStep(path, i);
    const std::string_view ch(path.data() + i, width);
    i += width;
    if (ch != " " && ch != kIdeographicSpace) keep = i;
  }
  path.resize(keep);

  // Then segment by segment, the path cut at each "." that is a character of its own: each
  // segment's name in dot form (a "." before it, save for the first) or, where dot form would not
  // read it as that name, in bracket form; then the segment's index as it stands.
  Text expression;
  std::size_t start = 0;
  bool first = true;
  while (true) {
    const std::size_t dot = FindChar(path, '.', start);
    const Text segment = path.substr(start, dot == Text::npos ? Text::npos : dot - start);
    Text name;
    Text index;
    SplitIndex(segment, name, index);
    if (index.empty() && HasIndex(segment)) {
      // An index past the most digits stays an index, written as "[]", which no expression
      // compiles with: every read by the path gives its empty result and every write does
      // nothing, as with an empty segment.
      const std::size_t open = FindChar(segment, '[');
      if (IsIndexPart(std::string_view(segment).substr(open), IndexGroupShapeLength)) {
        name = segment.substr(0, open);
        index = "[]";
      }
    }
    if (NeedsBrackets(name)) {
      expression += BracketForm(name);
    } else {
      if (!first) expression.push_back('.');
      expression += name;
    }
    expression += index;
    first = false;
    if (dot == Text::npos) break;
    start = dot + 1;
  }
  return expression;
}

bool JsonDocument::HasIndex(const Text& segment) {
  return FindChar(segment, '[') != std::string_view::npos;
}

void JsonDocument::SplitIndex(const Text& segment, Text& namePart, Text& indexPart) {
  if (HasIndex(segment)) {
    const std::size_t open = FindChar(segment, '[');
    const std::string_view rest = std::string_view(segment).substr(open);
    if (IsIndexPart(rest)) {
      namePart = segment.substr(0, open);
      indexPart = Text(rest);
      return;
    }
  }
  namePart = segment;
  indexPart.clear();
}

// All conditions lead to brackets, so one walk over the name tests them together: a space (the
// ASCII space or the ideographic space, the two that the path's trailing spaces are: in dot form
// the engine would read an ideographic space as white space between tokens, and a name such as
// "a　in　new　F" would then call F), ":" and "," are among the ASCII characters that are
// neither letter, digit, "_" nor "$"; all digits; one of the reserved words, which are made of
// ASCII letters only.
bool JsonDocument::NeedsBrackets(const Text& name) {
  if (IsAllDigits(name)) return true;
  bool onlyAsciiLetters = true;
  for (std::size_t i = 0; i < name.size();) {
    const std::size_t step = Cp936CharStep(name, i);
    const char c = name[i];
    if (step == 1 && static_cast<unsigned char>(c) < 0x80) {
      if (!(IsAsciiLetter(c) || IsDigit(c) || c == '_' || c == '$')) return true;
      if (!IsAsciiLetter(c)) onlyAsciiLetters = false;
    } else {
      if (std::string_view(name.data() + i, step) == kIdeographicSpace) return true;
      onlyAsciiLetters = false;
    }
    i += step;
  }
  return onlyAsciiLetters && (IsOneOf(name, kReservedWords) || IsOneOf(name, kFutureReservedWords));
}

bool JsonDocument::IsAllDigits(const Text& text) {
  if (text.empty()) return false;
  for (const char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

Text JsonDocument::CollapseBackslashes(const Text& text) {
  Text out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t width = Cp936CharStep(text, i);
    if (width == 1 && text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\\') {
      out.push_back('\\');
      i += 2;
      continue;
    }
    out.append(text, i, width);
    i += width;
  }
  return out;
}

Text JsonDocument::ExpressionOf(const Text& path) const {
  return PathToExpression(path.empty() ? variableName_ : variableName_ + "." + path);
}
