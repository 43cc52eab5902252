// Whether a name typed for `new` is one the client could ever sign in.
#pragma once

#include <string_view>

namespace cli {

enum class NewNameProblem { kNone, kBlank, kControlCharacter };

// Blank: nothing but blanks (ASCII white space, U+00A0, U+3000) or nothing at all. A control
// character: C0, DEL or C1, anywhere in the UTF-8 text.
[[nodiscard]] NewNameProblem CheckNewName(std::string_view utf8) noexcept;

}  // namespace cli
