#include "platform/file/file_error_posix.h"

#include <cerrno>
#include <cstring>

namespace files {

int WriteAllTo(int fd, std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

bool Fail(FileError* error, const std::string& path, const char* what, int code) {
  if (error != nullptr) {
    error->code = code;
    error->message = path + " " + what;
    if (code != 0) error->message += std::string(": ") + std::strerror(code);
  }
  return false;
}

}  // namespace files
