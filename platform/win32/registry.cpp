#include "platform/win32/registry.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "platform/fault/fault_boundary.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace win32 {

namespace {

struct RegistryPath {
  std::wstring key;
  std::wstring value;
};

// At the last backslash; a path without one names a value of the hive's own key.
RegistryPath SplitPath(const Text& fullPath) {
  const std::wstring wide = WideFromText(fullPath);
  const std::size_t slash = wide.rfind(L'\\');
  if (slash == std::wstring::npos) return {std::wstring(), wide};
  return {wide.substr(0, slash), wide.substr(slash + 1)};
}

constexpr DWORD kFirstBufferBytes = 1024;
// A value that keeps growing between two reads is given up on rather than chased for ever.
constexpr int kReadAttempts = 8;

}  // namespace

// The key is opened for querying only: reading needs no more right than that. The value is read
// through the W function and taken only as far as the size the system reports: a string stored
// without its terminating NUL (or with an odd byte count) is cut at the last whole character, and
// one longer than the first buffer is read again at the size the system asked for.
std::wstring ReadRegistryWide(HKEY hive, const Text& fullPath) noexcept {
  return fault::GuardOperation(std::wstring(), [&]() -> std::wstring {
    if (fullPath.empty()) return {};
    const RegistryPath path = SplitPath(fullPath);
    win32::UniqueRegistryKey key;
    if (RegOpenKeyExW(hive, path.key.c_str(), 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) {
      return {};
    }
    std::vector<BYTE> buffer(kFirstBufferBytes);
    DWORD type = 0;
    DWORD size = 0;
    LSTATUS status = ERROR_MORE_DATA;
    for (int attempt = 0; attempt < kReadAttempts && status == ERROR_MORE_DATA; ++attempt) {
      size = static_cast<DWORD>(buffer.size());
      status =
          RegQueryValueExW(key.get(), path.value.c_str(), nullptr, &type, buffer.data(), &size);
      if (status == ERROR_MORE_DATA) buffer.resize(size);
    }
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return {};
    if (size > buffer.size()) return {};
    const std::size_t units = size / sizeof(wchar_t);
    std::wstring value(units, L'\0');
    std::copy_n(buffer.data(), units * sizeof(wchar_t), reinterpret_cast<BYTE*>(value.data()));
    const std::size_t nul = value.find(L'\0');
    if (nul != std::wstring::npos) value.resize(nul);
    return value;
  });
}

Text ReadRegistryText(HKEY hive, const Text& fullPath) noexcept {
  return fault::GuardOperation(Text(),
                               [&] { return TextFromWide(ReadRegistryWide(hive, fullPath)); });
}

namespace {

bool SetValue(HKEY hive, const Text& fullPath, DWORD type, const BYTE* data, DWORD size) noexcept {
  const RegistryPath path = SplitPath(fullPath);
  win32::UniqueRegistryKey key;
  if (RegCreateKeyExW(hive, path.key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, key.put(),
                      nullptr) != ERROR_SUCCESS) {
    return false;
  }
  return RegSetValueExW(key.get(), path.value.c_str(), 0, type, data, size) == ERROR_SUCCESS;
}

}  // namespace

// A Text is stored as REG_SZ with its terminating NUL counted; like the NUL-terminated text it
// stands for, it ends at its first NUL.
bool WriteRegistryValue(HKEY hive, const Text& fullPath, const Text& value) noexcept {
  return fault::GuardOperation(
      false, [&] { return WriteRegistryWide(hive, fullPath, WideFromText(Text(value.c_str()))); });
}

// Stored up to its first NUL, with the terminating NUL counted.
bool WriteRegistryWide(HKEY hive, const Text& fullPath, std::wstring_view value) noexcept {
  return fault::GuardOperation(false, [&] {
    const std::wstring wide(value.substr(0, value.find(L'\0')));
    const auto bytes = static_cast<DWORD>((wide.size() + 1) * sizeof(wchar_t));
    return SetValue(hive, fullPath, REG_SZ, reinterpret_cast<const BYTE*>(wide.c_str()), bytes);
  });
}

bool WriteRegistryValue(HKEY hive, const Text& fullPath, std::uint32_t value) noexcept {
  return fault::GuardOperation(false, [&] {
    const DWORD dword = value;
    return SetValue(hive, fullPath, REG_DWORD, reinterpret_cast<const BYTE*>(&dword), sizeof dword);
  });
}

}  // namespace win32
