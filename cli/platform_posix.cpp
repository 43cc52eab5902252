#include "cli/platform_posix.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "cli/desktop_entry.h"
#include "platform/file/file_bytes.h"
#include "platform/time/local_offset.h"
#include "steam/linux/linux_client.h"

namespace cli {
namespace {

// Without a client folder nothing can be ended, written or started.
class NoClient final : public steam::ClientOperations {
 public:
  explicit NoClient(std::string reason) : reason_(std::move(reason)) {}
  std::optional<steam::LaunchOutcome> Prepare() override {
    return steam::LaunchOutcome::kWriteFailed;
  }
  void EndClient() override {}
  void AwaitClientExit() override {}
  bool ClientRunning() override { return false; }
  bool WriteLoginValues(const std::string&) override { return false; }
  bool StartClient() override { return false; }
  std::string FailureReason() const override { return reason_; }
  void Report(steam::LaunchOutcome) override {}

 private:
  std::string reason_;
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

std::unique_ptr<steam::ClientOperations> LinuxPlatform::MakeClient(
    const steam::SwitchRequest& request) {
  if (!install_) return std::make_unique<NoClient>(NoFolderReason());
  return std::make_unique<steam::LinuxClient>(*install_, environment_, request);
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
bool LinuxPlatform::ErrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace cli
