#include "steam/linux/linux_install.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>

namespace steam {
namespace {

constexpr char kFlatpakApp[] = "com.valvesoftware.Steam";
constexpr char kAccountFile[] = "/config/loginusers.vdf";

bool IsFile(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool IsExecutableFile(const std::string& path) {
  return IsFile(path) && access(path.c_str(), X_OK) == 0;
}

std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

std::string FlatpakHome(const LinuxEnvironment& environment) {
  return environment.home + "/.var/app/" + kFlatpakApp;
}

// Inside the Snap the client's home is this folder.
std::string SnapHome(const LinuxEnvironment& environment) {
  return environment.home + "/snap/steam/common";
}

bool LiesWithin(const std::string& canonicalPath, const std::string& folder) {
  const std::string canonicalFolder = Canonical(folder);
  if (canonicalFolder.empty()) return false;
  return canonicalPath == canonicalFolder ||
         canonicalPath.compare(0, canonicalFolder.size() + 1, canonicalFolder + "/") == 0;
}

LinuxInstall Describe(const LinuxEnvironment& environment, const std::string& folder) {
  LinuxInstall install;
  install.folder = folder;
  install.canonicalFolder = Canonical(folder);
  install.accountFile = folder + kAccountFile;
  if (LiesWithin(install.canonicalFolder, FlatpakHome(environment))) {
    install.kind = InstallKind::kFlatpak;
    install.registryFile = FlatpakHome(environment) + "/.steam/registry.vdf";
  } else if (LiesWithin(install.canonicalFolder, SnapHome(environment))) {
    install.kind = InstallKind::kSnap;
    install.registryFile = SnapHome(environment) + "/.steam/registry.vdf";
  } else {
    install.kind = InstallKind::kNative;
    install.registryFile = environment.home + "/.steam/registry.vdf";
  }
  return install;
}

std::string OnPath(const std::string& name, const std::string& path) {
  std::size_t start = 0;
  while (start <= path.size()) {
    std::size_t end = path.find(':', start);
    if (end == std::string::npos) end = path.size();
    // An empty entry is the current folder, which a launcher is never taken from.
    if (end > start) {
      const std::string candidate = path.substr(start, end - start) + "/" + name;
      if (IsExecutableFile(candidate)) return candidate;
    }
    start = end + 1;
  }
  return {};
}

}  // namespace

std::vector<std::string> SteamFolderCandidates(const LinuxEnvironment& environment) {
  std::vector<std::string> folders;
  // XDG_DATA_HOME counts only as an absolute path.
  if (!environment.xdgDataHome.empty() && environment.xdgDataHome[0] == '/') {
    folders.push_back(environment.xdgDataHome + "/Steam");
  }
  if (environment.home.empty()) return folders;
  const std::string& home = environment.home;
  folders.push_back(home + "/.local/share/Steam");
  folders.push_back(home + "/.steam/steam");
  folders.push_back(home + "/.steam/root");
  folders.push_back(FlatpakHome(environment) + "/.local/share/Steam");
  folders.push_back(FlatpakHome(environment) + "/.steam/steam");
  folders.push_back(SnapHome(environment) + "/.local/share/Steam");
  folders.push_back(SnapHome(environment) + "/.steam/steam");
  return folders;
}

std::optional<LinuxInstall> FindLinuxInstall(const LinuxEnvironment& environment,
                                             const std::optional<std::string>& steamDir) {
  if (steamDir) {
    if (!IsFolder(*steamDir)) return std::nullopt;
    return Describe(environment, *steamDir);
  }
  for (const std::string& folder : SteamFolderCandidates(environment)) {
    if (IsFile(folder + kAccountFile)) return Describe(environment, folder);
  }
  return std::nullopt;
}

std::vector<std::string> ClientLauncher(const LinuxInstall& install,
                                        const LinuxEnvironment& environment) {
  if (install.kind == InstallKind::kFlatpak) {
    const std::string flatpak = OnPath("flatpak", environment.path);
    if (!flatpak.empty()) return {flatpak, "run", kFlatpakApp};
  }
  const std::string script = install.folder + "/steam.sh";
  if (install.kind == InstallKind::kNative && IsExecutableFile(script)) return {script};
  const std::string steam = OnPath("steam", environment.path);
  if (!steam.empty()) return {steam};
  return {};
}

}  // namespace steam
