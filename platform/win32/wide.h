// The one door between the program's code page 936 texts and the UTF-16 that the W functions
// take, so no text ever passes through the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace win32 {

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t is UTF-16");

[[nodiscard]] std::wstring WideFromText(const Text& text);
[[nodiscard]] Text TextFromWide(std::wstring_view wide);

// UTF-8 to the W functions' UTF-16 and back, for code that keeps its texts in UTF-8 (the command
// line); ill-formed parts become U+FFFD.
[[nodiscard]] std::wstring WideFromUtf8Text(std::string_view utf8);
[[nodiscard]] std::string Utf8FromWideText(std::wstring_view wide);

// The same UTF-16 units under the portable type that the code shared with other systems takes,
// and back.
[[nodiscard]] inline std::u16string_view Utf16View(std::wstring_view wide) noexcept {
  return {reinterpret_cast<const char16_t*>(wide.data()), wide.size()};
}
[[nodiscard]] inline std::wstring WideFromUtf16(std::u16string_view utf16) {
  return {reinterpret_cast<const wchar_t*>(utf16.data()), utf16.size()};
}

}  // namespace win32
