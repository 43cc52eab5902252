// The two value types every module trades in. A Text holds code page 936 bytes (the program's
// ANSI code page); a ByteSet holds raw bytes such as file contents and carried images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

using Text = std::string;
using ByteSet = std::vector<std::uint8_t>;

// UTF-8 source literals become code page 936 Text through this one door (see codepage.h).
Text TextFromUtf8(std::string_view utf8);
// And back, where a Text leaves for a seam that speaks UTF-8.
std::string Utf8FromText(std::string_view text);
