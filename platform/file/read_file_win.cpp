#include <windows.h>

#include <string>
#include <utility>

#include "platform/file/file_bytes.h"
#include "platform/file/file_error_win.h"

namespace files {
namespace {

ReadStatus Fail(FileError* error, const std::wstring& path, const char* what, DWORD code) {
  Describe(error, path, what, code);
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ReadStatus::kMissing
                                                                      : ReadStatus::kFailed;
}

// Both programs read the client's files through this one function: shared for reading, writing
// and deleting, so that a client holding the file open, or replacing it, never keeps the tool
// from reading it.
template <typename Bytes>
ReadStatus ReadInto(const std::wstring& path, Bytes& bytes, FileError* error) {
  const FileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return Fail(error, path, "cannot be opened", GetLastError());
  const HANDLE handle = file.get();
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(handle, &info)) {
    return Fail(error, path, "cannot be examined", GetLastError());
  }
  if (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
    return Fail(error, path, "is not a regular file", 0);
  }
  const unsigned long long size =
      (static_cast<unsigned long long>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
  Bytes read;
  if (size > read.max_size()) return Fail(error, path, "is too large", 0);
  read.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < read.size()) {
    const std::size_t left = read.size() - done;
    const DWORD chunk = static_cast<DWORD>(left < 0x10000000 ? left : 0x10000000);
    DWORD got = 0;
    if (!ReadFile(handle, reinterpret_cast<char*>(read.data()) + done, chunk, &got, nullptr)) {
      return Fail(error, path, "cannot be read", GetLastError());
    }
    if (got == 0) break;  // the file shrank while being read: keep what it still held
    done += got;
  }
  read.resize(done);
  bytes = std::move(read);
  return ReadStatus::kRead;
}

}  // namespace

ReadStatus ReadFileBytes(const std::string& path, std::string& bytes, FileError* error) {
  return ReadInto(WideFromUtf8(path), bytes, error);
}

ReadStatus ReadFileBytes(const std::wstring& path, std::vector<std::uint8_t>& bytes,
                         FileError* error) {
  return ReadInto(path, bytes, error);
}

}  // namespace files
