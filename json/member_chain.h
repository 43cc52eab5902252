// A member expression, as the document's path steps write it, read back as the plain list of
// member names it walks, where it is that simple.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "platform/text/text.h"

// The names, the variable first, of an expression made only of an identifier followed by
// `.name` (ASCII identifier names), `['text']` (escapes \\ and \' only, no control characters)
// and `[digits]` (a canonical index: no leading zero, at most 15 digits) groups; an index is
// the member named by its digits, as the engine reads it. Empty for anything else, which the
// engine is left to read (or refuse) itself.
[[nodiscard]] std::optional<std::vector<Text>> PlainMemberChain(std::string_view expression);

// Whether `name` is one step of such a path: an ASCII identifier name or all digits.
[[nodiscard]] bool IsPlainMemberName(std::string_view name) noexcept;

// The names, `variable` first, that the expression of `variable` followed by "." and `path`
// walks, found without writing that expression, when `path` is one or more names joined by "."
// and each is an ASCII identifier name or all digits (as the account file's keys and fields
// are). Empty for any other path, whose expression the path steps write in full.
[[nodiscard]] std::optional<std::vector<Text>> DottedNameChain(std::string_view variable,
                                                               std::string_view path);
