// Which program file the tool starts as the Steam client: the SteamExe value, with a value that
// names no full path read against the client's own folder, never against the tool's current
// folder, which may hold any steam.exe at all.
#pragma once

#include <string>
#include <string_view>

namespace steam {

// A full path ("C:\...", "C:/...", "\\server\share\...") as it stands; a relative one after
// steamPath and a separator; one that starts at a root ("\Steam\steam.exe") on the drive or
// share of steamPath; one that names a drive but no root ("C:steam.exe") against steamPath when
// steamPath lies on that drive. Empty (nothing can be started) when steamExe is empty or the
// result would still depend on the current folder.
[[nodiscard]] std::u16string ClientProgramPath(std::u16string_view steamExe,
                                               std::u16string_view steamPath);

}  // namespace steam
