// Reading the client's account file whole, sharing it with a client that may be writing it.
// Windows only.
#pragma once

#include <string>

#include "platform/text/text.h"

namespace catalogue {

// The file's full contents; empty when it doesn't exist or can't be opened or read. The path is
// the file system's own (UTF-16).
[[nodiscard]] ByteSet ReadAccountFile(const std::wstring& path) noexcept;

}  // namespace catalogue
