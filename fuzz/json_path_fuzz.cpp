// The path steps of JsonDocument. Whatever the path, the expression it becomes is the
// document's variable followed by member accesses and nothing else: a dot and a name of
// identifier characters, a bracket with digits, an empty bracket (an index past the most
// digits), or a bracket with a single-quoted name in which a backslash escapes only a backslash
// or a quote. Such an expression can fail (an empty bracket, or a line break inside the quoted
// name, is a syntax error, and nothing of a script that fails to compile runs), but never runs
// code.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "json/json_document.h"

namespace {

// In dot form a non-ASCII character is an identifier character to the engine or a syntax error,
// except the ideographic space, which would separate tokens.
bool IsNameChar(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  if (c >= 0x80) return Cp936CharWidth(text, i) != 0 && text.substr(i, 2) != "\xA1\xA1";
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c == '$';
}

// Length of the quoted name at `at` (just after "['"), up to and including "']"; 0 if none.
std::size_t QuotedNameLength(std::string_view e, std::size_t at) {
  for (std::size_t i = at; i < e.size();) {
    const std::size_t width = Cp936CharWidth(e, i);
    if (width == 0) return 0;
    if (width == 2) {
      i += 2;
      continue;
    }
    const char c = e[i];
    if (c == '\'') return (i + 1 < e.size() && e[i + 1] == ']') ? i + 2 - at : 0;
    if (c == '\\') {
      if (i + 1 >= e.size() || (e[i + 1] != '\\' && e[i + 1] != '\'')) return 0;
      i += 2;
      continue;
    }
    ++i;
  }
  return 0;
}

bool IsMemberChain(std::string_view e, std::string_view variable) {
  if (e.substr(0, variable.size()) != variable) return false;
  std::size_t i = variable.size();
  while (i < e.size()) {
    if (e[i] == '.') {
      ++i;
      while (i < e.size() && IsNameChar(e, i)) i += Cp936CharWidth(e, i);
      continue;
    }
    if (e[i] != '[') return false;
    if (e.substr(i, 2) == "['") {
      const std::size_t length = QuotedNameLength(e, i + 2);
      if (length == 0) return false;
      i += 2 + length;
      continue;
    }
    std::size_t j = i + 1;
    while (j < e.size() && e[j] >= '0' && e[j] <= '9') ++j;
    if (j >= e.size() || e[j] != ']') return false;
    i = j + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Text path(fuzz::AsText(data, size));
  const Text expression = JsonDocument::PathToExpression(path.empty() ? "Json" : "Json." + path);
  if (!IsMemberChain(expression, "Json")) {
    std::fprintf(stderr, "not a member chain: %s\n", expression.c_str());
    FUZZ_CHECK(false);
  }

  Text name, index;
  JsonDocument::SplitIndex(path, name, index);
  FUZZ_CHECK(name + index == path);
  FUZZ_CHECK(index.empty() || JsonDocument::HasIndex(path));
  (void)JsonDocument::NeedsBrackets(name);
  (void)JsonDocument::IsAllDigits(path);
  const Text collapsed = JsonDocument::CollapseBackslashes(path);
  FUZZ_CHECK(collapsed.size() <= path.size());
  return 0;
}
