// Case-blind comparisons of code page 936 text (process image names, replacements that ignore
// case) fold ASCII letters only. A trail byte can have the value of a letter, so the fold walks
// whole characters: it never changes a byte of a double-byte character.
#pragma once

#include <string_view>

#include "platform/text/text.h"

// A to Z become a to z where they stand as characters of their own; everything else stays.
[[nodiscard]] Text LowerAsciiLetters(std::string_view text);

// The lower-case form of one byte that stands as a character of its own.
[[nodiscard]] constexpr char LowerAsciiLetter(char c) noexcept {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
}
