#include "platform/text/half_width.h"

#include <algorithm>

#include "platform/text/codepage.h"

namespace {

bool IsAscii(const Text& text) noexcept {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

// The mapping the system's half-width conversion makes of these forms, done by hand so that the
// portable and the Windows builds read the same numbers. Pure ASCII, the usual case, has nothing
// to map and skips the round trip through UTF-16.
Text HalfWidthText(const Text& text) {
  if (IsAscii(text)) return text;
  std::u16string wide = WideFromCp936(text);
  for (char16_t& c : wide) {
    if (c >= u'\uFF01' && c <= u'\uFF5E') {
      c = static_cast<char16_t>(c - 0xFEE0);
    } else if (c == u'\u3000') {
      c = u' ';
    }
  }
  return Cp936FromWide(wide);
}
