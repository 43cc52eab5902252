// tallowfen-cli.exe: the account switcher's commands on the Windows console.
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/console_win.h"
#include "cli/platform_win.h"
#include "cli/steam_values_win.h"
#include "platform/win32/handles.h"

int main() {
  cli::HideOwnConsoleWindow();
  int count = 0;
  const win32::UniqueArgv words(CommandLineToArgvW(GetCommandLineW(), &count));
  std::vector<std::string> arguments;
  for (int i = 1; words && i < count; ++i) arguments.push_back(cli::Utf8FromWideText(words.get()[i]));
  cli::WindowsPlatform platform;
  return cli::RunCommandLine(arguments, platform, "tallowfen-cli");
}
