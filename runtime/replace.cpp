#include "runtime/replace.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "platform/text/ascii_case.h"
#include "platform/text/cp936_scan.h"

namespace {

// Case-sensitive: byte for byte. Otherwise the search comes folded, and a byte of the text is
// folded only where it stands as a character of its own (walked from `at`, a character boundary
// of the scan), so a trail byte with the value of a letter compares exactly.
bool MatchesAt(std::string_view text, std::size_t at, std::string_view search,
               bool caseSensitive) noexcept {
  if (text.size() - at < search.size()) return false;
  if (caseSensitive) {
    return text[at] == search.front() && text.compare(at, search.size(), search) == 0;
  }
  for (std::size_t k = 0; k < search.size();) {
    const std::size_t step = Cp936CharStep(text, at + k);
    if (step == 1) {
      if (LowerAsciiLetter(text[at + k]) != search[k]) return false;
    } else {
      for (std::size_t b = 0; b < step && k + b < search.size(); ++b) {
        if (text[at + k + b] != search[k + b]) return false;
      }
    }
    k += step;
  }
  return true;
}

}  // namespace

// A count below 1 replaces nothing. Where the search doesn't match, the scan steps over one
// whole character of code page 936, so a match never begins on the trail byte of a double-byte
// character; 0x80 and 0xFF are characters of one byte, so the byte after them is looked at.
Text ReplaceText(const Text& text, const Text& search, const std::optional<Text>& replacement,
                 int start, int count, bool caseSensitive) {
  if (text.empty()) return Text();
  if (search.empty() || search.size() > text.size() || start < 1 || count < 1) return text;
  const std::size_t first = static_cast<std::size_t>(start) - 1;
  if (first > text.size() - search.size()) return text;

  // The scan starts at the start position as at a character boundary.
  const std::string_view rest(text.data() + first, text.size() - first);
  const Text folded = caseSensitive ? Text() : LowerAsciiLetters(search);
  const std::string_view wanted = caseSensitive ? std::string_view(search) : folded;

  // What lies between two matches is copied in one piece.
  Text out(text, 0, first);
  out.reserve(text.size());
  int left = count;
  std::size_t kept = 0;  // start of what is not yet copied
  std::size_t i = 0;
  while (i < rest.size() && left != 0) {
    if (MatchesAt(rest, i, wanted, caseSensitive)) {
      out.append(rest.substr(kept, i - kept));
      if (replacement) out += *replacement;
      i += wanted.size();
      kept = i;
      --left;
      continue;
    }
    i += Cp936CharStep(rest, i);
  }
  out.append(rest.substr(kept));
  return out;
}

// Byte for byte: each match is the first one at or after the end of the one before, and the
// bytes between matches are copied as they stand. "At or past the end" means a start position
// after the last byte; a start below 1 counts as 1.
ByteSet ReplaceBytes(const ByteSet& source, const ByteSet& search,
                     const std::optional<ByteSet>& replacement, int start, int count) {
  if (source.empty() || search.empty() || count < 1) return source;
  if (start < 1) start = 1;
  const std::size_t first = static_cast<std::size_t>(start) - 1;
  if (first >= source.size()) return source;

  const auto end = source.end();
  auto at = source.begin() + static_cast<std::ptrdiff_t>(first);
  ByteSet out(source.begin(), at);
  out.reserve(source.size());
  for (int left = count; left != 0; --left) {
    const auto found = std::search(at, end, search.begin(), search.end());
    if (found == end) break;
    out.insert(out.end(), at, found);
    if (replacement) out.insert(out.end(), replacement->begin(), replacement->end());
    at = found + static_cast<std::ptrdiff_t>(search.size());
  }
  out.insert(out.end(), at, end);
  return out;
}
