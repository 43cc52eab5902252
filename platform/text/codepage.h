// Code-page conversion between code page 936 (GBK), UTF-16 and UTF-8.
// Windows builds use the system's converters, the portable build iconv; both give the same
// results: a character code page 936 lacks becomes "?", malformed input becomes U+FFFD on the
// way to UTF-16.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/text.h"

[[nodiscard]] std::u16string WideFromCp936(std::string_view cp936);
[[nodiscard]] Text Cp936FromWide(std::u16string_view wide);
[[nodiscard]] std::u16string WideFromUtf8(std::string_view utf8);
[[nodiscard]] std::string Utf8FromWide(std::u16string_view wide);
