// Full-width forms typed in a Chinese input method (digits, signs, the ideographic space) stand
// for their ASCII counterparts wherever the program reads a number out of a text.
#pragma once

#include "platform/text/text.h"

// The text with every full-width form (U+FF01 to U+FF5E) and the ideographic space (U+3000)
// turned into its half-width ASCII form; everything else as it was.
[[nodiscard]] Text HalfWidthText(const Text& text);
