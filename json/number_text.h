// Numbers read from and written into a document's texts. The document's typed reads take the
// JSON text of a value and read the number at its start; its numeric writes put decimal text
// into script source. Both must mean the same thing on every system, so nothing here follows
// the C locale, and no reading wraps or leaves its type's range.
#pragma once

#include <cstdint>

#include "platform/text/text.h"

// The leading decimal integer (an optional sign, then digits; 0 when there are none), held at
// the ends of [lowest, highest] when it lies beyond them.
[[nodiscard]] std::int64_t LeadingInteger(const Text& text, std::int64_t lowest,
                                          std::int64_t highest) noexcept;
// The leading decimal floating-point number (sign, digits, fraction, exponent), 0 when there is
// none; beyond the double range it is an infinity of its sign.
[[nodiscard]] double LeadingDouble(const Text& text) noexcept;
// A double narrowed to single precision the IEEE way: too large is an infinity of its sign.
[[nodiscard]] float NarrowToFloat(double value) noexcept;
// A script's number as a 32-bit integer, truncated toward zero and held in range; NaN is 0.
[[nodiscard]] std::int32_t TruncatedInt32(double value) noexcept;

// A number in JSON's syntax, with "+" allowed as well as "-" in front.
[[nodiscard]] bool IsDecimalNumber(const Text& text) noexcept;
// A double with six decimals, then its trailing zeros and a trailing point dropped ("3", "2.5").
[[nodiscard]] Text SixDecimalsText(double value);
// Decimal text of a finite double that reads back as the same double: six decimals with the
// trailing zeros and point dropped when that reads back exactly, the shortest such text otherwise.
[[nodiscard]] Text DoubleText(double value);
