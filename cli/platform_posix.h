// The command line's system on Linux: the client's folder and files found in the user's home
// (or the folder given), the Linux client's operations, desktop entries, and the two streams.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/cli_platform.h"
#include "steam/linux/linux_install.h"

namespace cli {

class LinuxPlatform final : public Platform {
 public:
  // steamDir: the --steam-dir folder, which replaces the search.
  LinuxPlatform(steam::LinuxEnvironment environment, std::optional<std::string> steamDir);

  AccountFile ReadAccountFile() override;
  ClientSettings ReadClientSettings() override;
  std::unique_ptr<steam::ClientOperations> MakeClient(const steam::SwitchRequest& request) override;
  ShortcutResult MakeShortcut(const ShortcutRequest& request) override;
  SystemFacts Facts() override;
  std::string Version() override;
  std::int64_t LocalOffsetTicks() override;
  void WriteOut(std::string_view utf8) override;
  void WriteErr(std::string_view utf8) override;
  bool ErrIsTerminal() override;
  std::string OutputFailure() override;

 private:
  [[nodiscard]] std::vector<std::string> ShortcutCommand(const std::string& program,
                                                         const std::string& key,
                                                         const ShortcutRequest& request) const;
  [[nodiscard]] std::string NoFolderReason() const;

  steam::LinuxEnvironment environment_;
  std::optional<std::string> steamDir_;
  std::optional<steam::LinuxInstall> install_;
  int outError_ = 0;  // of the first failed write to standard output
};

// The environment this process runs in.
[[nodiscard]] steam::LinuxEnvironment EnvironmentNow();

}  // namespace cli
