#include <windows.h>

#include <string>
#include <utility>

#include "platform/file/file_bytes.h"

namespace files {
namespace {

struct FileCloser {
  HANDLE handle;
  ~FileCloser() { CloseHandle(handle); }
};

std::string Utf8FromWide(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
  if (size > 0) {
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                        nullptr, nullptr);
  }
  return utf8;
}

std::wstring WideFromUtf8(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
  if (size > 0) {
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  }
  return wide;
}

std::string Reason(DWORD code) {
  switch (code) {
    case ERROR_FILE_NOT_FOUND:
      return "no such file";
    case ERROR_PATH_NOT_FOUND:
      return "no such folder";
    case ERROR_ACCESS_DENIED:
      return "access denied";
    case ERROR_SHARING_VIOLATION:
      return "the file is in use";
    default:
      return "system error " + std::to_string(code);
  }
}

ReadStatus Fail(FileError* error, const std::wstring& path, const char* what, DWORD code) {
  if (error != nullptr) {
    error->code = static_cast<int>(code);
    error->message = Utf8FromWide(path) + " " + what;
    if (code != 0) error->message += ": " + Reason(code);
  }
  return code == ERROR_FILE_NOT_FOUND || code == ERROR_PATH_NOT_FOUND ? ReadStatus::kMissing
                                                                      : ReadStatus::kFailed;
}

// Both programs read the client's files through this one function: shared for reading, writing
// and deleting, so that a client holding the file open, or replacing it, never keeps the tool
// from reading it.
template <typename Bytes>
ReadStatus ReadInto(const std::wstring& path, Bytes& bytes, FileError* error) {
  const HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return Fail(error, path, "cannot be opened", GetLastError());
  const FileCloser closer{handle};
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
