/*
 * Reads and writes single values under the Steam client's key in the current user's registry, and
 * converts text between UTF-8 and Windows wide strings. Each call names the key afresh, and
 * failures come back as an empty string or false rather than as exceptions from the registry
 * functions.
 */
#include "cli/steam_values_win.h"

#include <windows.h>

#include "platform/text/codepage.h"
#include "platform/win32/handles.h"

namespace cli {
namespace {

constexpr wchar_t kSteamKey[] = L"Software\\Valve\\Steam";

}  // namespace

std::wstring WideFromUtf8Text(const std::string& utf8) {
  const std::u16string wide = WideFromUtf8(utf8);
  // wchar_t is 16 bits on Windows, so units copy one for one and surrogate pairs stay intact.
  return std::wstring(wide.begin(), wide.end());
}

std::string Utf8FromWideText(const std::wstring& wide) {
  return Utf8FromWide(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

// The size is asked first and the read repeated while the value grows meanwhile.
std::wstring ReadSteamText(const wchar_t* value) noexcept {
  try {
    for (int attempt = 0; attempt < 4; ++attempt) {
      DWORD type = 0, size = 0;
      if (RegGetValueW(HKEY_CURRENT_USER, kSteamKey, value,
                       RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND, &type, nullptr,
                       &size) != ERROR_SUCCESS) {
        return {};
      }
      // One unit more than reported: 8 bytes give 5 units, so a zero remains after the data.
      std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
      size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
      const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, kSteamKey, value,
                                          RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                                          &type, text.data(), &size);
      // The value grew between the two calls, so ask for its size again; after four such rounds
      // the result is empty.
      if (status == ERROR_MORE_DATA) continue;
      if (status != ERROR_SUCCESS) return {};
      // Cuts at the first NUL, dropping the terminator and the spare unit.
      text.resize(wcsnlen(text.c_str(), text.size()));
      return text;
    }
    return {};
  } catch (const std::bad_alloc&) {
    return {};
  }
}

bool WriteSteamText(const wchar_t* value, const std::wstring& data) noexcept {
  win32::UniqueRegistryKey key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSteamKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      key.put(), nullptr) != ERROR_SUCCESS) {
    // No key was opened, so the wrapper gives up its handle instead of closing it.
    static_cast<void>(key.release());
    return false;
  }
  // The stored size counts the terminator: "abc" takes (3 + 1) * 2 = 8 bytes.
  const DWORD bytes = static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t));
  return RegSetValueExW(key.get(), value, 0, REG_SZ, reinterpret_cast<const BYTE*>(data.c_str()),
                        bytes) == ERROR_SUCCESS;
}

bool WriteSteamDword(const wchar_t* value, std::uint32_t data) noexcept {
  win32::UniqueRegistryKey key;
  if (RegCreateKeyExW(HKEY_CURRENT_USER, kSteamKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr,
                      key.put(), nullptr) != ERROR_SUCCESS) {
    static_cast<void>(key.release());
    return false;
  }
  const DWORD dword = data;
  return RegSetValueExW(key.get(), value, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dword),
                        sizeof dword) == ERROR_SUCCESS;
}

}  // namespace cli
