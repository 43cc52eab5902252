// Text written into script source as data: a single-quoted string literal whose escapes the
// engine reads back as exactly the original text.
#pragma once

#include "platform/text/text.h"

// The text between single quotes, with each backslash, single quote, carriage return and line
// feed written as its escape sequence. Double-byte characters are stepped over whole, so a trail
// byte that has the value of a backslash is never escaped (or taken for an escape); a lead byte
// without a trail byte becomes "?".
[[nodiscard]] Text SingleQuotedLiteral(const Text& text);
