/*
 * Converts texts to and from the W functions' UTF-16 by calling the shared code page and UTF-8
 * conversions and changing only the character type.
 */
#include "platform/win32/wide.h"

#include "platform/text/codepage.h"

namespace win32 {

std::wstring WideFromText(const Text& text) {
  const std::u16string wide = WideFromCp936(text);
  return std::wstring(wide.begin(), wide.end());
}

Text TextFromWide(std::wstring_view wide) { return Cp936FromWide(Utf16View(wide)); }

std::wstring WideFromUtf8Text(std::string_view utf8) { return WideFromUtf16(WideFromUtf8(utf8)); }

std::string Utf8FromWideText(std::wstring_view wide) { return Utf8FromWide(Utf16View(wide)); }

}  // namespace win32
