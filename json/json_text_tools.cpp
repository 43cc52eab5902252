// The document's text utilities: escaping a text for a script string, decoding escapes, percent
// decoding, radix conversion and UTF-16 bytes to text. Each walks whole code page 936
// characters: a trail byte can have the value of "\", "[", "]", "|", "^", "$" or a letter, and a
// step that looked at bytes would escape, decode or capitalise half a character.

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "json/json_document.h"
#include "platform/fault/fault_boundary.h"
#include "platform/script/script_host.h"
#include "platform/text/codepage.h"
#include "platform/text/cp936_scan.h"
#include "platform/text/half_width.h"

namespace {

const Text kRightQuote = "\xA1\xAF";  // U+2019 in code page 936
constexpr std::string_view kLineBreakMark = "{$}";
constexpr std::string_view kDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Every occurrence of `search` that begins on a character, replaced, scanning on after it.
Text ReplaceWhole(const Text& text, std::string_view search, std::string_view replacement) {
  Text out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (text.compare(i, search.size(), search) == 0) {
      out.append(replacement);
      i += search.size();
      continue;
    }
    const std::size_t step = Cp936CharStep(text, i);
    out.append(text, i, step);
    i += step;
  }
  return out;
}

// A lead byte without its trail byte becomes "?" first, as on the way into the engine: left in
// place it would pair with whatever a replacement puts after it.
Text WholeCharacters(const Text& text) {
  Text out(text);
  for (std::size_t i = 0; i < out.size();) {
    if (Cp936CharWidth(out, i) == 0) out[i] = '?';
    i += Cp936CharStep(out, i);
  }
  return out;
}

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// UTF-16 code units as text, up to the first U+0000: a text ends at its first NUL. Code page 936
// has no character outside the basic plane, so a surrogate pair is one "?", and so is a
// surrogate without its partner.
Text TextFromUnits(const std::u16string& units) {
  const std::size_t end = std::min(units.find(u'\0'), units.size());
  std::u16string plain;
  plain.reserve(end);
  for (std::size_t i = 0; i < end; ++i) {
    const char16_t unit = units[i];
    if (!IsSurrogate(unit)) {
      plain.push_back(unit);
      continue;
    }
    if (unit <= 0xDBFF && i + 1 < end && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
      ++i;
    }
    plain.push_back(u'?');
  }
  return Cp936FromWide(plain);
}

int HexValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return -1;
}

// The value of `count` hexadecimal digits at `at`, or -1.
long HexAt(const std::u16string& text, std::size_t at, std::size_t count) {
  if (at + count > text.size()) return -1;
  long value = 0;
  for (std::size_t i = at; i < at + count; ++i) {
    const int digit = HexValue(text[i]);
    if (digit < 0) return -1;
    value = value * 16 + digit;
  }
  return value;
}

}  // namespace

// A backslash, a single quote and the characters that mean something in a pattern (? * + [ ] ( )
// . | ^ $) get a backslash before them, which in a single-quoted script string stands for the
// character itself; a carriage return and line feed pair becomes \n. A lone carriage return or
// line feed is escaped too (either would end the string with an error), and a lead byte without
// its trail byte becomes "?", which is what the engine reads for it: left as it is, it would
// take the backslash of an escape after it as its trail byte.
// U+2028 and U+2029, the script's other line terminators, have no code in code page 936, so no
// Text holds them. The text ends at its first NUL, and so does its escaped form.
Text JsonDocument::EscapeText(Text& text, bool caseSensitive) noexcept {
  (void)caseSensitive;  // none of the escaped characters is a letter, so case cannot matter
  return fault::GuardOperation(Text(), [&] {
    const std::size_t end = std::min(text.find('\0'), text.size());
    Text out;
    out.reserve(end + end / 8);
    for (std::size_t i = 0; i < end;) {
      const std::size_t width = Cp936CharWidth(text, i);
      if (width == 2) {
        out.append(text, i, 2);
        i += 2;
        continue;
      }
      if (width == 0) {
        out.push_back('?');
        ++i;
        continue;
      }
      const char c = text[i];
      switch (c) {
        case '\\':
        case '?':
        case '*':
        case '+':
        case '[':
        case ']':
        case '(':
        case ')':
        case '.':
        case '|':
        case '^':
        case '$':
        case '\'':
          out.push_back('\\');
          out.push_back(c);
          break;
        case '\r':
          if (i + 1 < text.size() && text[i + 1] == '\n') {
            out.append("\\n");
            ++i;
          } else {
            out.append("\\r");
          }
          break;
        case '\n':
          out.append("\\n");
          break;
        default:
          out.push_back(c);
          break;
      }
      ++i;
    }
    text = out;
    return out;
  });
}

// The text goes into a script string in a function of a second engine, whose unescape does the
// percent forms; quotes are swapped out first, so nothing in the text can end that string. A
// text the string cannot hold (a backslash at its very end, a lone line feed) fails to compile,
// and the percent decoder does the work instead.
Text JsonDocument::DecodeEscapes(const Text& text) noexcept {
  return fault::GuardOperation(Text(), [&] {
    Text prepared = ReplaceWhole(WholeCharacters(text), "\r\n", kLineBreakMark);
    if (!prepared.empty() && prepared[0] == '\r') prepared.erase(0, 1);
    prepared = ReplaceWhole(prepared, "\\u", "%u");
    prepared = ReplaceWhole(prepared, "'", kRightQuote);

    Text decoded;
    {
      ScriptHost decoder;
      if (decoder.SetLanguage("JScript") &&
          decoder.ExecuteStatement("function xx(){var x='" + prepared + "';return unescape(x);}")) {
        decoded = decoder.Run("xx").AsText();
      }
    }
    if (decoded.empty()) decoded = DecodePercent(prepared);
    decoded = ReplaceWhole(decoded, kRightQuote, "'");
    return ReplaceWhole(decoded, kLineBreakMark, "\r\n");
  });
}

// The script's unescape, with its result in code page 936: %uXXXX is that UTF-16 code unit and
// %XX the character with that code; anything else, a "%" without its digits included, stays.
Text JsonDocument::DecodePercent(const Text& text) noexcept {
  return fault::GuardOperation(Text(), [&] {
    const std::u16string wide = WideFromCp936(WholeCharacters(text));
    std::u16string out;
    out.reserve(wide.size());
    for (std::size_t i = 0; i < wide.size(); ++i) {
      if (wide[i] == u'%') {
        long unit = -1;
        std::size_t length = 0;
        if (i + 1 < wide.size() && wide[i + 1] == u'u') {
          unit = HexAt(wide, i + 2, 4);
          length = 6;
        }
        if (unit < 0) {
          unit = HexAt(wide, i + 1, 2);
          length = 3;
        }
        if (unit >= 0) {
          out.push_back(static_cast<char16_t>(unit));
          i += length - 1;
          continue;
        }
      }
      out.push_back(wide[i]);
    }
    return TextFromUnits(out);
  });
}

Text JsonDocument::ConvertCharset(const ByteSet& utf16le) noexcept {
  return fault::GuardOperation(Text(), [&] {
    std::u16string units;
    units.reserve(utf16le.size() / 2);
    for (std::size_t i = 0; i + 1 < utf16le.size(); i += 2) {  // an odd last byte is no unit
      units.push_back(static_cast<char16_t>(utf16le[i] | (utf16le[i + 1] << 8)));
    }
    return TextFromUnits(units);
  });
}

// The value is worked out in double precision. Digits worth more than a double holds give
// empty text: the remainders of an infinity would be no digits, and its halving would not end.
Text JsonDocument::ConvertRadix(Text& digits, std::int32_t fromRadix,
                                std::int32_t toRadix) noexcept {
  return fault::GuardOperation(Text(), [&] {
    if (fromRadix < 2 || fromRadix > 36 || toRadix < 2 || toRadix > 36) return Text();
    Text normal = HalfWidthText(WholeCharacters(digits));
    for (std::size_t i = 0; i < normal.size();) {
      const std::size_t step = Cp936CharStep(normal, i);
      if (step == 1 && normal[i] >= 'a' && normal[i] <= 'z')
        normal[i] = static_cast<char>(normal[i] - 'a' + 'A');
      i += step;
    }
    digits = normal;

    const std::string_view allowed = kDigits.substr(0, static_cast<std::size_t>(fromRadix));
    double value = 0.0;
    for (const char c : normal) {
      const std::size_t place = allowed.find(c);
      if (place == std::string_view::npos) return Text();
      value = value * fromRadix + static_cast<double>(place);
    }
    if (fromRadix == toRadix) return normal;
    if (!std::isfinite(value)) return Text();

    Text out;
    while (value > toRadix - 1) {
      out.insert(out.begin(), kDigits[static_cast<std::size_t>(std::fmod(value, toRadix))]);
      value = std::floor(value / toRadix);
    }
    out.insert(out.begin(), kDigits[static_cast<std::size_t>(value)]);
    return out;
  });
}
