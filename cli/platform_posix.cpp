#include "cli/platform_posix.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli/desktop_entry.h"
#include "platform/file/file_bytes.h"
#include "platform/time/local_offset.h"
#include "steam/linux_client.h"

namespace cli {
namespace {

// The Linux client's operations under the command line's outcome handling; the reason a write
// or the start failed goes to standard error before the command's own message.
class LinuxCommandLineClient final : public CommandLineClient {
 public:
  LinuxCommandLineClient(steam::LinuxClient client, Platform& platform)
      : client_(std::move(client)), platform_(platform) {}

  void EndClient() override { client_.EndClient(); }
  void AwaitClientExit() override { client_.AwaitClientExit(); }
  bool ClientRunning() override { return client_.ClientRunning(); }
  bool WriteAutoLoginUser(const Text& accountName) override {
    return Told(client_.WriteAutoLoginUser(accountName));
  }
  bool WriteRememberPassword() override { return Told(client_.WriteRememberPassword()); }
  bool StartClient() override { return Told(client_.StartClient()); }

 private:
  bool Told(bool done) {
    if (!done && !client_.LastError().empty()) platform_.WriteErr(client_.LastError() + "\n");
    return done;
  }

  steam::LinuxClient client_;
  Platform& platform_;
};

// Without a client folder nothing can be ended, written or started.
class NoClient final : public CommandLineClient {
 public:
  NoClient(std::string reason, Platform& platform)
      : reason_(std::move(reason)), platform_(platform) {}
  void EndClient() override {}
  void AwaitClientExit() override {}
  bool ClientRunning() override { return false; }
  bool WriteAutoLoginUser(const Text&) override {
    platform_.WriteErr(reason_ + "\n");
    return false;
  }
  bool WriteRememberPassword() override { return false; }
  bool StartClient() override { return false; }

 private:
  std::string reason_;
  Platform& platform_;
};

void WriteAllTo(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

std::string Getenv(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

bool IsSteamId(const std::string& id) {
  if (id.empty() || id.size() > 20) return false;
  for (const char c : id) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

std::string ThisProgram() {
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

steam::LinuxEnvironment EnvironmentNow() {
  return {Getenv("HOME"), Getenv("XDG_DATA_HOME"), Getenv("PATH")};
}

LinuxPlatform::LinuxPlatform(steam::LinuxEnvironment environment,
                             std::optional<std::string> steamDir)
    : environment_(std::move(environment)),
      steamDir_(std::move(steamDir)),
      install_(steam::FindLinuxInstall(environment_, steamDir_)) {}

std::string LinuxPlatform::NoFolderReason() const {
  if (steamDir_) return "--steam-dir " + *steamDir_ + " is not a folder";
  std::string reason = "no Steam folder holds config/loginusers.vdf; looked in";
  for (const std::string& folder : steam::SteamFolderCandidates(environment_))
    reason += " " + folder;
  return reason + " (give one with --steam-dir)";
}

AccountFile LinuxPlatform::ReadAccountFile() {
  AccountFile result;
  if (!install_) {
    result.status = AccountFile::Status::kNoClientFolder;
    result.reason = NoFolderReason();
    return result;
  }
  result.path = install_->accountFile;
  files::FileError error;
  switch (files::ReadFileBytes(result.path, result.bytes, &error)) {
    case files::ReadStatus::kRead:
      result.status = AccountFile::Status::kRead;
      break;
    case files::ReadStatus::kMissing:
      result.status = AccountFile::Status::kUnreadable;
      result.reason = "can't read " + result.path + ": no such file";
      break;
    case files::ReadStatus::kFailed:
      result.status = AccountFile::Status::kUnreadable;
      result.reason = "can't read " + error.message;
      break;
  }
  return result;
}

// Both files stand in the client's folder, the Flatpak's inside its own home.
ClientSettings LinuxPlatform::ReadClientSettings() {
  ClientSettings settings;
  if (!install_) return settings;
  const auto read = [](const std::string& path) {
    std::string bytes;
    if (files::ReadFileBytes(path, bytes, nullptr) != files::ReadStatus::kRead) bytes.clear();
    return bytes;
  };
  settings.localConfig = read(install_->folder + "/local.vdf");
  settings.config = read(install_->folder + "/config/config.vdf");
  return settings;
}

std::unique_ptr<CommandLineClient> LinuxPlatform::MakeClient(
    const std::vector<std::string>& clientArguments, bool force, steam::OfflineMode offline) {
  if (!install_) return std::make_unique<NoClient>(NoFolderReason(), *this);
  steam::LinuxClient client(*install_, environment_, clientArguments, force);
  client.SetOfflineMode(offline);
  return std::make_unique<LinuxCommandLineClient>(std::move(client), *this);
}

// tallowfen-STEAMID64.desktop in the folder given, or in the user's applications folder.
ShortcutResult LinuxPlatform::MakeShortcut(const ShortcutRequest& request) {
  ShortcutResult result;
  if (!IsSteamId(request.steamId)) {
    result.reason = "the account's id \"" + request.steamId + "\" is not a SteamID64";
    return result;
  }
  std::string folder = request.dir;
  if (folder.empty()) {
    folder = !environment_.xdgDataHome.empty() && environment_.xdgDataHome[0] == '/'
                 ? environment_.xdgDataHome + "/applications"
                 : environment_.home + "/.local/share/applications";
  }
  const std::string program = ThisProgram();
  if (program.empty()) {
    result.reason = "can't tell where this program lies (/proc/self/exe)";
    return result;
  }
  result.path = folder + "/tallowfen-" + request.steamId + ".desktop";
  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);
  files::FileError error;
  if (!files::ReplaceFileBytes(
          result.path,
          DesktopEntry(program, request.steamId, request.accountName, request.personaName),
          &error)) {
    result.reason = error.message;
    return result;
  }
  result.made = true;
  return result;
}

std::string LinuxPlatform::Version() { return TALLOWFEN_VERSION; }

std::int64_t LinuxPlatform::LocalOffsetTicks() { return LocalOffsetTicksNow(); }

void LinuxPlatform::WriteOut(std::string_view utf8) { WriteAllTo(STDOUT_FILENO, utf8); }
void LinuxPlatform::WriteErr(std::string_view utf8) { WriteAllTo(STDERR_FILENO, utf8); }

}  // namespace cli
