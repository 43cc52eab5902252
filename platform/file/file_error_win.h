// What the Windows file functions share: paths between UTF-8 and the system's UTF-16, an owned
// file handle, and the one way a fault is told. Plain Win32 only: this folder stands below the
// Windows layer.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <utility>

#include "platform/file/file_bytes.h"

namespace files {

[[nodiscard]] std::wstring WideFromUtf8(std::string_view utf8);
[[nodiscard]] std::string Utf8FromWide(std::wstring_view wide);

// Fills *error (when asked for) with "PATH WHAT: REASON"; no reason for a code of 0.
void Describe(FileError* error, const std::wstring& path, const char* what, DWORD code);

// A handle from CreateFileW, closed when it goes unless Close took it first.
class FileHandle {
 public:
  explicit FileHandle(HANDLE handle = INVALID_HANDLE_VALUE) noexcept : handle_(handle) {}
  FileHandle(FileHandle&& other) noexcept
      : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) Reset(std::exchange(other.handle_, INVALID_HANDLE_VALUE));
    return *this;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() { Reset(); }

  [[nodiscard]] HANDLE get() const noexcept { return handle_; }
  explicit operator bool() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
  // Closes now and tells whether the close succeeded: the last chance for a write to fail.
  bool Close() noexcept {
    return ::CloseHandle(std::exchange(handle_, INVALID_HANDLE_VALUE)) != FALSE;
  }
  void Reset(HANDLE handle = INVALID_HANDLE_VALUE) noexcept {
    if (handle_ != INVALID_HANDLE_VALUE) ::CloseHandle(handle_);
    handle_ = handle;
  }

 private:
  HANDLE handle_;
};

}  // namespace files
