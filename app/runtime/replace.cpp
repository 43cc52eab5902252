#include "app/runtime/replace.h"

#include <algorithm>
#include <cstddef>

namespace {

unsigned char LowerAscii(unsigned char b) noexcept {
  return (b >= 'A' && b <= 'Z') ? static_cast<unsigned char>(b + 0x20) : b;
}

bool MatchesAt(const Text& text, std::size_t at, const Text& search, bool caseSensitive) noexcept {
  if (text.size() - at < search.size()) return false;
  for (std::size_t k = 0; k < search.size(); ++k) {
    const auto a = static_cast<unsigned char>(text[at + k]);
    const auto b = static_cast<unsigned char>(search[k]);
    if (caseSensitive ? a != b : LowerAscii(a) != LowerAscii(b)) return false;
  }
  return true;
}

}  // namespace

// A count below 1 replaces nothing. Where the search doesn't match, the
// scan steps over a whole double-byte character (a byte with its high bit set and the one after
// it), so a single ASCII search byte can't match the trail byte of a GBK character.
Text ReplaceText(const Text& text, const Text& search, const std::optional<Text>& replacement,
                 int start, int count, bool caseSensitive) {
  if (text.empty()) return Text();
  if (search.empty() || search.size() > text.size() || start < 1 || count < 1) return text;
  const std::size_t first = static_cast<std::size_t>(start) - 1;
  if (first > text.size() - search.size()) return text;

  Text out(text, 0, first);
  out.reserve(text.size());
  int left = count;
  std::size_t i = first;
  while (i < text.size() && left != 0) {
    if (MatchesAt(text, i, search, caseSensitive)) {
      if (replacement) out += *replacement;
      i += search.size();
      --left;
      continue;
    }
    const bool doubleByte = (static_cast<unsigned char>(text[i]) & 0x80) != 0 && i + 1 < text.size();
    const std::size_t step = doubleByte ? 2 : 1;
    out.append(text, i, step);
    i += step;
  }
  out.append(text, i, Text::npos);
  return out;
}

// Byte for byte, one byte at a time. "At or past the end" means a start position after the last
// byte; a start below 1 counts as 1.
ByteSet ReplaceBytes(const ByteSet& source, const ByteSet& search,
                     const std::optional<ByteSet>& replacement, int start, int count) {
  if (source.empty() || search.empty() || count < 1) return source;
  if (start < 1) start = 1;
  const std::size_t first = static_cast<std::size_t>(start) - 1;
  if (first >= source.size()) return source;

  ByteSet out(source.begin(), source.begin() + static_cast<std::ptrdiff_t>(first));
  out.reserve(source.size());
  int left = count;
  std::size_t i = first;
  while (i < source.size() && left != 0) {
    if (source.size() - i >= search.size() &&
        std::equal(search.begin(), search.end(), source.begin() + static_cast<std::ptrdiff_t>(i))) {
      if (replacement) out.insert(out.end(), replacement->begin(), replacement->end());
      i += search.size();
      --left;
      continue;
    }
    out.push_back(source[i]);
    ++i;
  }
  out.insert(out.end(), source.begin() + static_cast<std::ptrdiff_t>(i), source.end());
  return out;
}
