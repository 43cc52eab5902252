#include "catalogue/account_file.h"

#include <windows.h>

#include "platform/fault/fault_boundary.h"
#include "platform/win32/handles.h"

namespace catalogue {

// Read and write sharing, so that a client that holds the file open for writing doesn't keep
// the tool from reading it. A file that is missing, can't be opened or fails to read gives no
// bytes at all, which the caller treats as a machine without accounts.
ByteSet ReadAccountFile(const std::wstring& path) noexcept {
  return fault::GuardOperation(ByteSet(), [&]() -> ByteSet {
    const win32::UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                                   FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file) return {};
    LARGE_INTEGER size;
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > ByteSet().max_size()) {
      return {};
    }
    ByteSet bytes(static_cast<std::size_t>(size.QuadPart));
    std::size_t done = 0;
    while (done < bytes.size()) {
      const DWORD chunk =
          static_cast<DWORD>(bytes.size() - done < 0x10000000 ? bytes.size() - done : 0x10000000);
      DWORD read = 0;
      if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr)) return {};
      if (read == 0) break;  // the file shrank while being read: keep what it still held
      done += read;
    }
    bytes.resize(done);
    return bytes;
  });
}

}  // namespace catalogue
