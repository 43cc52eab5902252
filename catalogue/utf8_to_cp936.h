// The account file is UTF-8; every text the program holds is code page 936. This is the one
// conversion between them for the file's contents.
#pragma once

#include "platform/text/text.h"

namespace catalogue {

// The bytes up to the first NUL, from UTF-8 (malformed sequences become U+FFFD) to code page
// 936 (characters it lacks become "?"). Each form is let go as soon as the next one is made.
[[nodiscard]] Text Utf8ToCp936(ByteSet utf8);

}  // namespace catalogue
