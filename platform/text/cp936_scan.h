// Walking code page 936 text character by character. A trail byte can have the value of an
// ASCII character ("\", "[", "]", "@", letters), so any rule that looks for ASCII characters in a
// Text must step over double-byte characters whole, or it will find a "\" inside a character.
// 0x80 (the euro sign) and 0xFF are characters of one byte; 0x81 to 0xFE lead a pair. Every
// text step of the program walks its text through these two functions.
#pragma once

#include <cstddef>
#include <string_view>

// Bytes in the character at text[i]: 1 for a single-byte character, 2 for a lead byte with its
// trail byte, 0 for a lead byte whose trail byte is missing or invalid.
[[nodiscard]] constexpr std::size_t Cp936CharWidth(std::string_view text, std::size_t i) noexcept {
  const auto lead = static_cast<unsigned char>(text[i]);
  if (lead < 0x81 || lead == 0xFF) return 1;
  if (i + 1 >= text.size()) return 0;
  const auto trail = static_cast<unsigned char>(text[i + 1]);
  return (trail >= 0x40 && trail <= 0xFE && trail != 0x7F) ? 2 : 0;
}

// Bytes a scan moves on by at text[i]: a lead byte without its trail byte is a (broken) character
// of its own, and the byte after it is looked at afresh.
[[nodiscard]] constexpr std::size_t Cp936CharStep(std::string_view text, std::size_t i) noexcept {
  const std::size_t width = Cp936CharWidth(text, i);
  return width == 0 ? 1 : width;
}
