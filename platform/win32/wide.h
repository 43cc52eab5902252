// The one door between the program's code page 936 texts and the UTF-16 that the W functions
// take, so no text ever passes through the system's ANSI code page.
#pragma once

#include <string>
#include <string_view>

#include "platform/text/text.h"

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows' wchar_t is UTF-16");

[[nodiscard]] std::wstring WideFromText(const Text& text);
[[nodiscard]] Text TextFromWide(std::wstring_view wide);
