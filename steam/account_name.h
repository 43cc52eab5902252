// A login name the user typed, made ready for the client's AutoLoginUser value, which the tool
// writes in code page 936: a name that cannot be written as typed is never written changed.
#pragma once

#include <optional>
#include <string_view>

#include "platform/text/text.h"

namespace steam {

// The typed text composed (a letter and the combining marks after it become the precomposed
// character wherever Unicode has one) and converted to code page 936; nothing when the composed
// text still holds a character code page 936 has not, which would be written as "?".
[[nodiscard]] std::optional<Text> WritableAccountName(std::u16string_view typed);

}  // namespace steam
