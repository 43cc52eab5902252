// Reading the client's account file whole, sharing it with a client that may be writing it.
// Windows only.
#pragma once

#include "platform/text/text.h"

// The file's full contents; empty when it doesn't exist or can't be opened or read.
[[nodiscard]] ByteSet ReadAccountFile(const Text& path) noexcept;
