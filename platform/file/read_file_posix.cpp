/*
 * Reads a regular file in pieces of up to 64 KB into a local string and hands it over only after
 * end of file, so a failure leaves the caller's bytes as they were.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/file/file_bytes.h"
#include "platform/file/file_error_posix.h"

namespace files {

ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, FileError* error) {
  const UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) {
    // Saved first, because building the message may change errno before the ENOENT test below.
    const int code = errno;
    Fail(error, path, "cannot be opened", code);
    return code == ENOENT ? ReadStatus::kMissing : ReadStatus::kFailed;
  }
  struct stat info {};
  if (fstat(fd.get(), &info) != 0) {
    Fail(error, path, "cannot be examined", errno);
    return ReadStatus::kFailed;
  }
  if (!S_ISREG(info.st_mode)) {
    Fail(error, path, "is not a regular file", 0);
    return ReadStatus::kFailed;
  }
  std::string read;
  // Only a hint: the loop runs until a read gives 0, even if the file grew or shrank after fstat.
  read.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
    if (got == 0) break;
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail(error, path, "cannot be read", errno);
      return ReadStatus::kFailed;
    }
    read.append(buffer, static_cast<std::size_t>(got));
  }
  bytes = std::move(read);
  return ReadStatus::kRead;
}

}  // namespace files
