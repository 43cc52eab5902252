// Where the end-to-end tests find the programs they drive and where they may write. Everything
// stays inside the build tree: a test never writes to the real user's folders.
#pragma once

#include <string>
#include <string_view>

namespace testing_support {

// Folder of the running test program (no trailing backslash); tallowfen.exe and
// fake_steam.exe are built into the same folder.
[[nodiscard]] std::wstring BinDir();
[[nodiscard]] std::wstring TallowfenExe();
[[nodiscard]] std::wstring FakeSteamExe();

// A fresh, empty folder <build>\scratch\<name>; name may hold backslashes for sub-folders.
// Returns the full Windows path without a trailing backslash, or empty text when it can't be made.
[[nodiscard]] std::wstring MakeScratchDir(std::wstring_view name);

// Removes a folder and everything in it; true when it is gone afterwards.
bool RemoveTree(const std::wstring& folder);

}  // namespace testing_support
