// What the tool relies on of the Steam client: its registry values, its account file and the
// image name of its process. The texts are ASCII, so they are the same in code page 936.
#pragma once

#include <cstdint>

namespace steam {

inline constexpr char kSteamPathValue[] = "Software\\Valve\\Steam\\SteamPath";
inline constexpr char kSteamExeValue[] = "Software\\Valve\\Steam\\SteamExe";
inline constexpr char kAutoLoginUserValue[] = "Software\\Valve\\Steam\\AutoLoginUser";
inline constexpr char kRememberPasswordValue[] = "Software\\Valve\\Steam\\RememberPassword";

// Appended to SteamPath as it stands.
inline constexpr char kAccountFileSuffix[] = "\\config\\loginusers.vdf";

inline constexpr char kProcessImageName[] = "steam.exe";

// RememberPassword is always written as this REG_DWORD: log in with the remembered credentials.
inline constexpr std::uint32_t kRememberPasswordOn = 1;

}  // namespace steam
