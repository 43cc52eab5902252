#include "steam/launch_as_account.h"

#include <windows.h>

#include "runtime/end_program.h"
#include "platform/ui/message_wait.h"
#include "platform/win32/message_box.h"
#include "platform/win32/registry.h"
#include "steam/process_control.h"
#include "steam/steam_client.h"
#include "steam/steam_command_line.h"

namespace steam {
namespace {

// Long enough for an ended client to leave the process list.
constexpr std::uint32_t kClientExitPauseMs = 500;

void Tell(const char* captionUtf8, const char* messageUtf8) {
  ShowMessage(TextFromUtf8(captionUtf8), TextFromUtf8(messageUtf8));
}

}  // namespace

// The client is ended forcibly whether or not one runs, and the pause is made either way. Every
// failure stops the sequence with its message and leaves the tool open; what was done before it
// (the client ended, the first value written) stays done.
void LaunchAsAccount(const std::function<Text()>& accountName, const Text& forwardedArguments) noexcept {
  try {
    EndProcessByName(kProcessImageName);
    ui::WaitDispatchingMessages(kClientExitPauseMs);
    if (FindProcessByName(kProcessImageName) != -1) {
      Tell("Steam仍在运行", "请先退出Steam!");
      return;
    }

    // Empty when the window was closed during the pause (its list is gone with it): nothing is
    // written and nothing started, and the tool ends as the close asked. No client is ever told
    // to log in an account without a name.
    const Text name = accountName();
    if (name.empty()) return;
    const bool written = WriteRegistryValue(HKEY_CURRENT_USER, kAutoLoginUserValue, name) &&
                         WriteRegistryValue(HKEY_CURRENT_USER, kRememberPasswordValue,
                                            kRememberPasswordOn);
    if (!written) {
      Tell("写入失败", "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!");
      return;
    }

    const Text steamExe = ReadRegistryText(HKEY_CURRENT_USER, kSteamExeValue);
    const Text steamPath = ReadRegistryText(HKEY_CURRENT_USER, kSteamPathValue);
    const Text commandLine = SteamCommandLine(steamExe, forwardedArguments);
    if (RunProgram(steamExe, steamPath, commandLine) == -1) {
      Tell("运行失败", "Steam主进程运行失败,请尝试手动运行!");
      return;
    }
  } catch (...) {
    // Only a failed allocation can land here; the tool stays open as after any failure.
    return;
  }
  EndProgram();
}

}  // namespace steam
