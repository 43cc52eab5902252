// The command line's system on Linux: the client's folder and files found in the user's home
// (or the folder given), the Linux client's operations, desktop entries, and the two streams.
#pragma once

#include <optional>
#include <string>

#include "cli/cli_platform.h"
#include "steam/linux_install.h"

namespace cli {

class LinuxPlatform final : public Platform {
 public:
  // steamDir: the --steam-dir folder, which replaces the search.
  LinuxPlatform(steam::LinuxEnvironment environment, std::optional<std::string> steamDir);

  AccountFile ReadAccountFile() override;
  ClientSettings ReadClientSettings() override;
  std::unique_ptr<CommandLineClient> MakeClient(const std::vector<std::string>& clientArguments,
                                                bool force, steam::OfflineMode offline) override;
  ShortcutResult MakeShortcut(const ShortcutRequest& request) override;
  std::string Version() override;
  std::int64_t LocalOffsetTicks() override;
  void WriteOut(std::string_view utf8) override;
  void WriteErr(std::string_view utf8) override;

 private:
  [[nodiscard]] std::string NoFolderReason() const;

  steam::LinuxEnvironment environment_;
  std::optional<std::string> steamDir_;
  std::optional<steam::LinuxInstall> install_;
};

// The environment this process runs in.
[[nodiscard]] steam::LinuxEnvironment EnvironmentNow();

}  // namespace cli
