// The small text rules of the client's key-value files that reading and editing share: which
// bytes a file may hold, how a quoted token's escapes read and are written, and how keys compare.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vdf {

// The first byte at or after from that no text file of the client holds: a control byte other
// than tab, line feed and carriage return, or a byte that does not belong to well-formed UTF-8.
// npos when there is none.
[[nodiscard]] std::size_t FindBinaryByte(std::string_view bytes, std::size_t from = 0) noexcept;

// A quoted token's bytes (its quotes excluded) with the escapes the client writes decoded
// (\\ \" \' \? \n \t \r \v \b \f \a); any other backslash stands for itself.
[[nodiscard]] std::string DecodeQuoted(std::string_view raw);
// The bytes that DecodeQuoted reads back as text: \\ \" and the line breaks and tab escaped.
[[nodiscard]] std::string EncodeQuoted(std::string_view text);
// Whether text may stand unquoted and read back as itself.
[[nodiscard]] bool IsBareToken(std::string_view text) noexcept;

[[nodiscard]] bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept;

}  // namespace vdf
