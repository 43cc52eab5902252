#include "json/script_literal.h"

#include "platform/text/cp936_scan.h"

namespace {

// Bytes written as they are: ASCII other than the four escaped characters. Runs of them are
// copied whole (a document's text is mostly such runs).
constexpr bool IsPlain(unsigned char c) {
  return c < 0x80 && c != '\\' && c != '\'' && c != '\r' && c != '\n';
}

}  // namespace

Text SingleQuotedLiteral(const Text& text) {
  Text out;
  out.reserve(text.size() + text.size() / 16 + 2);
  out.push_back('\'');
  const char* const bytes = text.data();
  const std::size_t size = text.size();
  for (std::size_t i = 0; i < size;) {
    std::size_t run = i;
    while (run < size && IsPlain(static_cast<unsigned char>(bytes[run]))) ++run;
    if (run > i) {
      out.append(bytes + i, run - i);
      i = run;
      continue;
    }
    const std::size_t width = Cp936CharWidth(text, i);
    if (width == 2) {
      out.append(bytes + i, 2);
      i += 2;
      continue;
    }
    // A lead byte without its trail byte is written as "?", which is what the engine would get
    // for it: left as it is, it would join the backslash of an escape put after it into one
    // character, and the quote behind that escape would close the literal.
    if (width == 0) {
      out.push_back('?');
      ++i;
      continue;
    }
    switch (bytes[i]) {
      case '\\':
        out.append("\\\\");
        break;
      case '\'':
        out.append("\\'");
        break;
      case '\r':
        out.append("\\r");
        break;
      case '\n':
        out.append("\\n");
        break;
      default:
        out.push_back(bytes[i]);
        break;  // 0x80 and 0xFF stand alone
    }
    ++i;
  }
  out.push_back('\'');
  return out;
}
