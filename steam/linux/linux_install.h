// Where the Linux Steam client lives: its folder (the one holding config/loginusers.vdf), the
// registry.vdf it keeps its login values in, and how it is started. A native install, the
// Flatpak and the Snap each keep these in their own places.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace steam {

enum class InstallKind { kNative, kFlatpak, kSnap };

struct LinuxEnvironment {
  std::string home;         // $HOME
  std::string xdgDataHome;  // $XDG_DATA_HOME, empty when unset
  std::string path;         // $PATH, for the client's own launcher when the folder has none
};

struct LinuxInstall {
  InstallKind kind = InstallKind::kNative;
  std::string folder;           // as found (it may pass through symbolic links)
  std::string canonicalFolder;  // every link resolved: what the client's processes are held to
  std::string registryFile;     // registry.vdf
  std::string accountFile;      // config/loginusers.vdf
};

// The folders looked in, in order: the first that holds config/loginusers.vdf is the client's.
[[nodiscard]] std::vector<std::string> SteamFolderCandidates(const LinuxEnvironment& environment);

// The client's install: steamDir when given (it need not hold the account file yet, but it must
// be a folder), else the first candidate that holds the account file. Nothing when none does.
[[nodiscard]] std::optional<LinuxInstall> FindLinuxInstall(
    const LinuxEnvironment& environment, const std::optional<std::string>& steamDir);

// The command that asks the client to do something, without its own arguments: steam.sh in the
// client's folder, "flatpak run com.valvesoftware.Steam" for the Flatpak, else the steam found
// on PATH. Empty when there is none.
[[nodiscard]] std::vector<std::string> ClientLauncher(const LinuxInstall& install,
                                                      const LinuxEnvironment& environment);

}  // namespace steam
