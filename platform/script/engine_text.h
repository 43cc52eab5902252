// Texts on their way into and out of the engine. Duktape keeps strings as CESU-8 (each UTF-16
// unit encoded on its own, so a surrogate pair is two 3-byte sequences); the program keeps code
// page 936. The host converts here and nowhere else.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace script_detail {

// A text ends at its first NUL in both directions: what follows it is not part of the text.

// Code page 936 to the engine's CESU-8. A lead byte without a valid trail byte after it becomes
// "?" first, so a malformed text can never swallow the quote or bracket that follows it.
[[nodiscard]] std::string EngineFromText(std::string_view cp936);

// The engine's CESU-8 (or UTF-8, which Duktape also holds) to code page 936. Every character
// outside the Basic Multilingual Plane and every lone surrogate becomes one "?": code page 936
// has none of them.
[[nodiscard]] Text TextFromEngine(std::string_view cesu8);

// The part of a text before its first NUL (all of it when it has none).
[[nodiscard]] std::string_view UpToNul(std::string_view text) noexcept;

// The UTF-16 steps of the two above, apart for tests.
[[nodiscard]] std::string Cesu8FromWide(std::u16string_view wide);
[[nodiscard]] std::u16string WideFromCesu8(std::string_view cesu8);

}  // namespace script_detail
