// The Steam client's values under HKCU\Software\Valve\Steam as the command line reads and
// writes them: UTF-16 straight to UTF-8 and back, so no text passes through a code page.
#pragma once

#include <cstdint>
#include <string>

namespace cli {

// REG_SZ or REG_EXPAND_SZ, as stored (not expanded); empty when missing or of another type.
[[nodiscard]] std::wstring ReadSteamText(const wchar_t* value) noexcept;

[[nodiscard]] bool WriteSteamText(const wchar_t* value, const std::wstring& data) noexcept;
[[nodiscard]] bool WriteSteamDword(const wchar_t* value, std::uint32_t data) noexcept;

[[nodiscard]] std::wstring WideFromUtf8Text(const std::string& utf8);
[[nodiscard]] std::string Utf8FromWideText(const std::wstring& wide);

}  // namespace cli
