// One registry value read as text or written, addressed by a full path: the key path and the
// value name joined by a backslash ("Software\Valve\Steam\SteamPath").
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text/text.h"

namespace win32 {

// Empty when the key or value is missing or the value is not REG_SZ / REG_EXPAND_SZ.
[[nodiscard]] Text ReadRegistryText(HKEY hive, const Text& fullPath) noexcept;
// The same value as the registry holds it, in UTF-16: for a path, which may hold characters code
// page 936 has not and is handed to the file system as it is.
[[nodiscard]] std::wstring ReadRegistryWide(HKEY hive, const Text& fullPath) noexcept;

// True only when the key was created or opened and the value stored.
[[nodiscard]] bool WriteRegistryValue(HKEY hive, const Text& fullPath, const Text& value) noexcept;
// The same for a value held as UTF-16, stored as it is.
[[nodiscard]] bool WriteRegistryWide(HKEY hive, const Text& fullPath,
                                     std::wstring_view value) noexcept;
[[nodiscard]] bool WriteRegistryValue(HKEY hive, const Text& fullPath,
                                      std::uint32_t value) noexcept;

}  // namespace win32
