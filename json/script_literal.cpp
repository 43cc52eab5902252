#include "json/script_literal.h"

#include "platform/script/cp936_scan.h"

Text SingleQuotedLiteral(const Text& text) {
  Text out;
  out.reserve(text.size() + text.size() / 16 + 2);
  out.push_back('\'');
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t width = Cp936CharWidth(text, i);
    if (width == 2) {
      out.append(text, i, 2);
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
    const char c = text[i];
    switch (c) {
      case '\\': out.append("\\\\"); break;
      case '\'': out.append("\\'"); break;
      case '\r': out.append("\\r"); break;
      case '\n': out.append("\\n"); break;
      default: out.push_back(c); break;
    }
    ++i;
  }
  out.push_back('\'');
  return out;
}
