// What the POSIX file functions share: an owned descriptor, a whole write, and the one way a
// fault is told.
#pragma once

#include <unistd.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/file/file_bytes.h"

namespace files {

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) noexcept : fd_(fd) {}
  UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.fd_, -1));
    return *this;
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  ~UniqueFd() { Reset(); }

  [[nodiscard]] int get() const noexcept { return fd_; }
  explicit operator bool() const noexcept { return fd_ >= 0; }
  // Closes now and tells whether the close succeeded: the last chance for a write to fail.
  bool Close() noexcept { return ::close(std::exchange(fd_, -1)) == 0; }
  void Reset(int fd = -1) noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_;
};

// Writes every byte, going on after interruptions; gives the errno of a failed write, 0 when every
// byte went.
int WriteAllTo(int fd, std::string_view bytes) noexcept;

// Fills *error (when asked for) with "PATH WHAT: REASON" and gives false.
bool Fail(FileError* error, const std::string& path, const char* what, int code);

}  // namespace files
