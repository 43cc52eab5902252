#include "vdf/vdf_text.h"

#include "platform/text/ascii_case.h"

namespace vdf {
namespace {

// Length of the well-formed UTF-8 sequence at bytes[i] (its lead byte at or above 0x80), or 0.
// Overlong forms, surrogates and code points beyond U+10FFFF are not well formed.
std::size_t Utf8SequenceLength(std::string_view bytes, std::size_t i) noexcept {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
  const unsigned char lead = byte(i);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xBF;  // the range the second byte must fall in
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 80 80 would be an overlong form, and ED A0 80 the surrogate U+D800; only the second byte
    // tells them apart from valid sequences.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // A sequence cut off by the end of the bytes must fail here, before the reads below run past
  // them.
  if (i + length > bytes.size()) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::size_t FindBinaryByte(std::string_view bytes, std::size_t from) noexcept {
  for (std::size_t i = from; i < bytes.size();) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    if (b >= 0x80) {
      const std::size_t length = Utf8SequenceLength(bytes, i);
      // The index is that of the lead byte, even when a later byte is the bad one.
      if (length == 0) return i;
      i += length;
      continue;
    }
    if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F) return i;
    ++i;
  }
  return std::string_view::npos;
}

namespace {

// The byte an escape the client writes stands for, or 0 for a backslash that escapes nothing.
char Unescaped(char next) noexcept {
  switch (next) {
    case 'n':
      return '\n';
    case 't':
      return '\t';
    case 'r':
      return '\r';
    case 'v':
      return '\v';
    case 'b':
      return '\b';
    case 'f':
      return '\f';
    case 'a':
      return '\a';
    case '\\':
    case '"':
    case '\'':
    case '?':
      return next;
    default:
      return 0;
  }
}

}  // namespace

std::string DecodeQuoted(std::string_view raw) {
  if (raw.find('\\') == std::string_view::npos) return std::string(raw);
  std::string text;
  text.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size()) {
      if (const char decoded = Unescaped(raw[i + 1])) {
        text.push_back(decoded);
        ++i;
        continue;
      }
    }
    text.push_back(raw[i]);
  }
  return text;
}

std::string EncodeQuoted(std::string_view text) {
  std::string raw;
  raw.reserve(text.size() + 2);
  for (const char c : text) {
    switch (c) {
      case '\\':
        raw += "\\\\";
        break;
      case '"':
        raw += "\\\"";
        break;
      case '\n':
        raw += "\\n";
        break;
      case '\t':
        raw += "\\t";
        break;
      case '\r':
        raw += "\\r";
        break;
      default:
        raw.push_back(c);
    }
  }
  return raw;
}

bool IsBareToken(std::string_view text) noexcept {
  // A bracket first would read as a condition.
  if (text.empty() || text.substr(0, 2) == "//" || text[0] == '[') return false;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b <= ' ' || c == '"' || c == '{' || c == '}' || c == '\\' || b == 0x7F) return false;
  }
  return true;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAsciiLetter(a[i]) != LowerAsciiLetter(b[i])) return false;
  }
  return true;
}

}  // namespace vdf
