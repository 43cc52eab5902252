// One argument of a Windows command line, written so that CommandLineToArgvW reads it back as
// it was: the client started by the window and by the command line gets each forwarded argument
// whole, spaces, quotes and trailing backslashes included.
#pragma once

#include <string_view>
#include <vector>

#include "platform/text/text.h"

namespace steam {

// How the bytes of an argument are walked: in code page 936 a trail byte can have the value of
// "\" without being one; in UTF-8 every byte of value "\" is one.
enum class ArgumentBytes { kCp936, kUtf8 };

// The argument as it is when it needs no quotes (not empty, no blank, tab, newline or quote);
// otherwise in quotes, with a quote written as \" and the backslashes that come before a quote,
// or before the closing quote, doubled.
[[nodiscard]] Text QuoteArgument(std::string_view argument, ArgumentBytes bytes);

// Every argument quoted as above, each preceded by one space: empty for no arguments.
[[nodiscard]] Text JoinArguments(const std::vector<Text>& arguments, ArgumentBytes bytes);

}  // namespace steam
