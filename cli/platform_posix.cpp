#include "cli/platform_posix.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "cli/desktop_entry.h"
#include "cli/messages.h"
#include "platform/file/file_bytes.h"
#include "platform/file/file_error_posix.h"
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

// An unset variable and an empty one look the same to callers; building a string from the null
// pointer would be undefined.
std::string Getenv(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// A file name's part for the account: letters, digits, "-" and "_" as they are, anything else
// as "_", so that a name-keyed entry is still one plain file name.
std::string FileNamePart(const std::string& key) {
  std::string part;
  for (const char c : key) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_';
    part += plain ? c : '_';
  }
  return part.empty() ? std::string("account") : part;
}

bool IsFolder(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::string ThisProgram() {
  char path[4096];
  // readlink adds no terminating zero, so the string is built from the returned length. A failure
  // gives -1 and thus an empty string.
  const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
  return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

}  // namespace

steam::LinuxEnvironment EnvironmentNow() {
  return {Getenv("HOME"), Getenv("XDG_DATA_HOME"), Getenv("PATH")};
}

// The search reads the members, not the parameters, which have been moved from by then. Members
// are initialised in the order of their declaration, so install_ has to be declared after the
// other two.
LinuxPlatform::LinuxPlatform(steam::LinuxEnvironment environment,
                             std::optional<std::string> steamDir)
    : environment_(std::move(environment)),
      steamDir_(std::move(steamDir)),
      install_(steam::FindLinuxInstall(environment_, steamDir_)) {}

std::string LinuxPlatform::NoFolderReason() const {
  if (steamDir_) return Say(kSteamDirNotAFolderText, {*steamDir_});
  std::string folders;
  for (const std::string& folder : steam::SteamFolderCandidates(environment_))
    folders += (folders.empty() ? "" : " ") + folder;
  return Say(kNoSteamFolderText, {folders});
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
      result.reason = error.message;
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

std::unique_ptr<steam::ClientOperations> LinuxPlatform::MakeClient(
    const steam::SwitchRequest& request) {
  if (!install_) return std::make_unique<NoClient>(NoFolderReason());
  return std::make_unique<steam::LinuxClient>(*install_, environment_, request);
}

// The command a desktop entry runs for the account: this program, the client's folder when one
// was given (an absolute path, since a launcher starts it from anywhere), the switch with its
// options, and the client's arguments.
std::vector<std::string> LinuxPlatform::ShortcutCommand(const std::string& program,
                                                        const std::string& key,
                                                        const ShortcutRequest& request) const {
  std::vector<std::string> command = {program};
  if (steamDir_) {
    std::error_code ignored;
    const std::filesystem::path absolute = std::filesystem::absolute(*steamDir_, ignored);
    command.push_back("--steam-dir");
    command.push_back(absolute.empty() ? *steamDir_ : absolute.string());
  }
  command.push_back("switch");
  command.push_back(key);
  command.insert(command.end(), request.switchOptions.begin(), request.switchOptions.end());
  if (!request.clientArguments.empty()) {
    command.push_back("--");
    command.insert(command.end(), request.clientArguments.begin(), request.clientArguments.end());
  }
  return command;
}

// tallowfen-KEY.desktop (tallowfen-accounts.desktop for the menu) in the folder given, which
// must exist, or in the user's applications folder, made when missing.
ShortcutResult LinuxPlatform::MakeShortcut(const ShortcutRequest& request) {
  ShortcutResult result;
  std::string folder = request.dir;
  if (!folder.empty() && !IsFolder(folder)) {
    result.path = folder;
    result.reason = Say(kNoFolderText, {folder});
    return result;
  }
  if (folder.empty()) {
    folder = !environment_.xdgDataHome.empty() && environment_.xdgDataHome[0] == '/'
                 ? environment_.xdgDataHome + "/applications"
                 : environment_.home + "/.local/share/applications";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
  }
  const std::string program = ThisProgram();
  if (program.empty()) {
    result.reason = "can't tell where this program lies (/proc/self/exe)";
    return result;
  }
  std::string entry;
  if (request.menu.empty()) {
    result.path = folder + "/tallowfen-" + FileNamePart(request.key) + ".desktop";
    entry = DesktopEntry(
        {request.accountName, request.personaName, ShortcutCommand(program, request.key, request)});
  } else {
    result.path = folder + "/tallowfen-accounts.desktop";
    std::vector<DesktopAccount> accounts;
    for (const ShortcutAccount& account : request.menu) {
      accounts.push_back({account.accountName, account.personaName,
                          ShortcutCommand(program, account.key, request)});
    }
    entry = DesktopMenuEntry(accounts);
  }
  files::FileError error;
  if (!files::ReplaceFileBytes(result.path, entry, &error)) {
    result.reason = error.message;
    return result;
  }
  result.made = true;
  return result;
}

SystemFacts LinuxPlatform::Facts() {
  const steam::LinuxClientTimings timings;
  const auto seconds = [](std::chrono::milliseconds wait) {
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(wait).count());
  };
  return LinuxFacts(seconds(timings.shutdownWait), seconds(timings.termWait));
}

std::string LinuxPlatform::Version() { return TALLOWFEN_VERSION; }

std::int64_t LinuxPlatform::LocalOffsetTicks() { return LocalOffsetTicksNow(); }

void LinuxPlatform::WriteOut(std::string_view utf8) {
  const int error = files::WriteAllTo(STDOUT_FILENO, utf8);
  if (error != 0 && outError_ == 0) outError_ = error;
}

// A failed write to standard error has nowhere left to be told.
void LinuxPlatform::WriteErr(std::string_view utf8) {
  static_cast<void>(files::WriteAllTo(STDERR_FILENO, utf8));
}

// The writes go straight to the descriptor, so there is nothing left to flush; a failed write
// was remembered when it happened.
std::string LinuxPlatform::OutputFailure() {
  return outError_ == 0 ? std::string() : std::string(std::strerror(outError_));
}

bool LinuxPlatform::ErrIsTerminal() { return isatty(STDERR_FILENO) == 1; }

}  // namespace cli
