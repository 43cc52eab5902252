// Reading a whole file, and replacing one so that a crash or a full disk never leaves it half
// written: the client's files are all the state it has of its accounts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// What failed, in one English line that names the path and the system's reason.
struct FileError {
  std::string message;
  int code = 0;  // the errno value, 0 when the fault was found by a check of ours
};

enum class ReadStatus { kRead, kMissing, kFailed };

// The bytes of the file at path (UTF-8). kMissing when nothing stands there; a folder or an
// unreadable file is kFailed. On Windows the file is shared with a client that may be writing,
// renaming or deleting it, and a file that shrinks while it is read gives what it still held.
[[nodiscard]] ReadStatus ReadFileBytes(const std::string& path, std::string& bytes,
                                       FileError* error = nullptr);
#ifdef _WIN32
// The same, with the path as the file system's own UTF-16 and the bytes into a byte vector.
[[nodiscard]] ReadStatus ReadFileBytes(const std::wstring& path, std::vector<std::uint8_t>& bytes,
                                       FileError* error = nullptr);
#endif

// Makes the file at path hold bytes, all or nothing. False, with the original untouched and no
// temporary file left, when it cannot: the file or its folder is read-only, the file is
// immutable, something other than a file stands at path, or the disk refuses the bytes.
[[nodiscard]] bool ReplaceFileBytes(const std::string& path, std::string_view bytes,
                                    FileError* error = nullptr);

}  // namespace files
