// The command line's system on Windows: the client's registry values and account file, its
// client operations, shortcuts, the console, and the version resource.
#pragma once

#include "cli/cli_platform.h"

namespace cli {

class WindowsPlatform final : public Platform {
 public:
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
  bool outFailed_ = false;
};

// The user's interface language: Chinese when its primary language is.
[[nodiscard]] Language UserInterfaceLanguage();

}  // namespace cli
