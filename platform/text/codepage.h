// Code-page conversion between code page 936 (GBK), UTF-16 and UTF-8.
// Windows builds use the system's converters for code page 936, the portable build iconv with
// the Windows additions layered on; both give the same results: a character code page 936 lacks
// becomes "?" (no best-fit look-alikes), a malformed code page 936 sequence becomes "?", and
// malformed UTF-8 becomes U+FFFD, one for each maximal ill-formed subpart. UTF-8 is converted by
// our own code in both builds, so its results never depend on the system.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/text.h"

// The code page every Text is in, by number, for the system's converters.
inline constexpr unsigned kCodePage936 = 936;

[[nodiscard]] std::u16string WideFromCp936(std::string_view cp936);
[[nodiscard]] Text Cp936FromWide(std::u16string_view wide);
[[nodiscard]] std::u16string WideFromUtf8(std::string_view utf8);
[[nodiscard]] std::string Utf8FromWide(std::u16string_view wide);
