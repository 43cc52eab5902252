// The grammar that path expressions are written in, shared by the path steps that write them and
// the write steps that accept only what they write.
#pragma once

#include <cstddef>
#include <string_view>

// One group of an index part at `at`: "[" digits "]", or a name in the bracket form (['...'] with
// only \\ and \' escapes inside and no line break). Returns the length, 0 if none.
[[nodiscard]] std::size_t IndexGroupLength(std::string_view text, std::size_t at);
