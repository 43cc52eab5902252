// tallowfen-cli.exe: the account switcher's commands on the Windows console.
#include <windows.h>

#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_win.h"
#include "cli/platform_win.h"
#include "platform/win32/wide.h"

// The runtime splits the command line by the same rules as CommandLineToArgvW (quotes, and
// backslashes before a quote), without loading the shell's library for it.
int wmain(int argc, wchar_t** argv) {
  cli::HideOwnConsoleWindow();
  cli::SetLanguage(cli::UserInterfaceLanguage());
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.push_back(win32::Utf8FromWideText(argv[i]));
  cli::WindowsPlatform platform;
  return cli::RunCommandLine(arguments, platform, "tallowfen-cli");
}
