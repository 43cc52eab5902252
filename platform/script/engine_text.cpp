#include "platform/script/engine_text.h"

#include <cstdint>

#include "platform/text/codepage.h"
#include "platform/text/cp936_scan.h"

namespace script_detail {

// A Text is a NUL-terminated string, so whatever a std::string holds after a NUL is not part of
// it; U+0000 in an engine string (CESU-8 keeps it as a zero byte) ends the text it becomes.
std::string_view UpToNul(std::string_view text) noexcept { return text.substr(0, text.find('\0')); }

std::string EngineFromText(std::string_view text) {
  const std::string_view cp936 = UpToNul(text);
  // The converters differ in how many bytes a malformed pair consumes; after this pass every
  // lead byte has its trail byte, so each ASCII byte reaches the engine as that same character.
  // Most texts have nothing to mend, and are converted without a copy.
  const char* const bytes = cp936.data();
  std::size_t i = 0;
  bool ascii = true;
  while (i < cp936.size()) {
    if (static_cast<unsigned char>(bytes[i]) < 0x80) {
      ++i;
      continue;
    }
    ascii = false;
    const std::size_t width = Cp936CharWidth(cp936, i);
    if (width == 0) break;
    i += width;
  }
  // ASCII is the same bytes in both encodings (names, keys and most values are).
  if (ascii) return std::string(cp936);
  if (i == cp936.size()) return Cesu8FromWide(WideFromCp936(cp936));

  std::string clean(cp936);
  for (; i < clean.size();) {
    const std::size_t width = Cp936CharWidth(clean, i);
    if (width == 0) {
      clean[i] = '?';
      ++i;
    } else {
      i += width;
    }
  }
  return Cesu8FromWide(WideFromCp936(clean));
}

namespace {

bool IsSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

Text TextFromEngine(std::string_view cesu8) {
  const std::string_view text = UpToNul(cesu8);
  bool ascii = true;
  for (const char c : text) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      ascii = false;
      break;
    }
  }
  if (ascii) return Text(text);
  std::u16string wide = WideFromCesu8(text);
  const char16_t* const units = wide.data();
  std::size_t first = 0;
  while (first < wide.size() && !IsSurrogate(units[first])) ++first;
  if (first == wide.size()) return Cp936FromWide(wide);

  // A valid pair counts as one character, so it turns into one "?".
  std::u16string bmp(wide, 0, first);
  bmp.reserve(wide.size());
  for (std::size_t i = first; i < wide.size(); ++i) {
    const char16_t unit = units[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < wide.size() && units[i + 1] >= 0xDC00 &&
        units[i + 1] <= 0xDFFF) {
      bmp.push_back(u'?');
      ++i;
    } else if (IsSurrogate(unit)) {
      bmp.push_back(u'?');
    } else {
      bmp.push_back(unit);
    }
  }
  return Cp936FromWide(bmp);
}

std::string Cesu8FromWide(std::u16string_view wide) {
  std::string out;
  out.resize(wide.size() * 3);
  char* const begin = out.data();
  char* p = begin;
  for (const char16_t unit : wide) {
    const auto u = static_cast<std::uint32_t>(unit);
    if (u < 0x80) {
      *p++ = static_cast<char>(u);
    } else if (u < 0x800) {
      *p++ = static_cast<char>(0xC0 | (u >> 6));
      *p++ = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      *p++ = static_cast<char>(0xE0 | (u >> 12));
      *p++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      *p++ = static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  out.resize(static_cast<std::size_t>(p - begin));
  return out;
}

// Duktape's strings are valid CESU-8 when they come from script, but C code or a buffer
// conversion can leave any byte sequence in one; such bytes become U+FFFD, one per byte.
std::u16string WideFromCesu8(std::string_view cesu8) {
  std::u16string out;
  out.reserve(cesu8.size());
  const auto* const bytes = reinterpret_cast<const std::uint8_t*>(cesu8.data());
  const std::size_t size = cesu8.size();
  const auto byte = [&](std::size_t i) { return bytes[i]; };
  const auto isCont = [&](std::size_t i) { return i < size && (bytes[i] & 0xC0) == 0x80; };
  for (std::size_t i = 0; i < size;) {
    const std::uint8_t b = bytes[i];
    if (b < 0x80) {
      // Runs of ASCII, the bulk of any JSON text, go across in one step.
      std::size_t run = i + 1;
      while (run < size && bytes[run] < 0x80) ++run;
      out.append(bytes + i, bytes + run);
      i = run;
    } else if (b >= 0xC2 && b < 0xE0 && isCont(i + 1)) {
      out.push_back(static_cast<char16_t>(((b & 0x1F) << 6) | (byte(i + 1) & 0x3F)));
      i += 2;
    } else if (b >= 0xE0 && b < 0xF0 && isCont(i + 1) && isCont(i + 2)) {
      const std::uint32_t u =
          ((b & 0x0F) << 12) | ((byte(i + 1) & 0x3F) << 6) | (byte(i + 2) & 0x3F);
      out.push_back(u >= 0x800 ? static_cast<char16_t>(u) : u'\uFFFD');
      i += 3;
    } else if (b >= 0xF0 && b < 0xF5 && isCont(i + 1) && isCont(i + 2) && isCont(i + 3)) {
      const std::uint32_t u = ((b & 0x07) << 18) | ((byte(i + 1) & 0x3F) << 12) |
                              ((byte(i + 2) & 0x3F) << 6) | (byte(i + 3) & 0x3F);
      if (u >= 0x10000 && u <= 0x10FFFF) {
        out.push_back(static_cast<char16_t>(0xD800 + ((u - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((u - 0x10000) & 0x3FF)));
      } else {
        out.push_back(u'\uFFFD');
      }
      i += 4;
    } else {
      out.push_back(u'\uFFFD');
      i += 1;
    }
  }
  return out;
}

}  // namespace script_detail
