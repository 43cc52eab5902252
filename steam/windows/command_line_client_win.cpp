#include "steam/windows/command_line_client.h"

#include <windows.h>

#include "platform/win32/registry.h"
#include "platform/win32/wide.h"
#include "steam/argument_quoting.h"
#include "steam/client_program.h"
#include "steam/steam_client.h"
#include "steam/windows/process_control.h"
#include "steam/windows/process_finder.h"

namespace steam {
namespace {

constexpr const wchar_t* kClient = L"steam.exe";
constexpr const wchar_t* kWebHelper = L"steamwebhelper.exe";

// How long a client asked to exit is given, and how often it is looked for meanwhile.
constexpr DWORD kShutdownWaitMs = kShutdownWaitSeconds * 1000;
constexpr DWORD kPollMs = 100;
// How long an ended process is given to leave the process list.
constexpr DWORD kEndedWaitMs = 5'000;

// One of the client's registry values as it stands, in UTF-16.
std::wstring SteamValue(const char* fullPath) {
  return win32::ReadRegistryWide(HKEY_CURRENT_USER, fullPath);
}

// SteamExe as the program to start: a relative value is read against the client's folder, never
// against this program's current folder; empty when there is nothing that can be started.
std::wstring ClientProgram() {
  return win32::WideFromUtf16(ClientProgramPath(win32::Utf16View(SteamValue(kSteamExeValue)),
                                                win32::Utf16View(SteamValue(kSteamPathValue))));
}

class WindowsClient final : public ClientOperations {
 public:
  explicit WindowsClient(SwitchRequest request)
      : clientArguments_(std::move(request.clientArguments)), force_(request.force) {}

  // Unless forced, the running client is asked to exit with its own -shutdown, started without
  // a window, and given its time; whatever is left of it then (its web helpers included) is
  // ended. Nothing is started when no client runs: -shutdown would start one.
  void EndClient() override {
    if (!force_ && !ProcessesNamed({kClient}).empty()) AskClientToExit();
    EndProcessesNamed({kClient, kWebHelper});
  }

  void AwaitClientExit() override {
    static_cast<void>(AwaitNoneNamed({kClient, kWebHelper}, kEndedWaitMs, kPollMs / 2));
  }

  bool ClientRunning() override { return !ProcessesNamed({kClient}).empty(); }

  bool WriteLoginValues(const std::string& accountName) override {
    return win32::WriteRegistryWide(HKEY_CURRENT_USER, kAutoLoginUserValue,
                                    win32::WideFromUtf8Text(accountName)) &&
           win32::WriteRegistryValue(HKEY_CURRENT_USER, kRememberPasswordValue,
                                     kRememberPasswordOn);
  }

  bool ChecksAgainBeforeStart() const override { return true; }
  void Report(LaunchOutcome) override {}

  bool StartClient() override {
    const std::wstring steamExe = ClientProgram();
    if (steamExe.empty()) return false;
    return RunProgram(steamExe, SteamValue(kSteamPathValue),
                      ClientCommandLine(steamExe, clientArguments_)) != -1;
  }

 private:
  void AskClientToExit() {
    const std::wstring steamExe = ClientProgram();
    if (steamExe.empty()) return;
    if (RunProgram(steamExe, SteamValue(kSteamPathValue), L"\"" + steamExe + L"\" -shutdown",
                   true) == -1) {
      return;
    }
    static_cast<void>(AwaitNoneNamed({kClient, kWebHelper}, kShutdownWaitMs, kPollMs));
  }

  std::vector<std::string> clientArguments_;
  bool force_;
};

}  // namespace

std::wstring ClientCommandLine(const std::wstring& steamExe,
                               const std::vector<std::string>& clientArguments) {
  // The arguments are UTF-8 here, where every byte of value "\" or a quote is one.
  return L"\"" + steamExe + L"\"" +
         win32::WideFromUtf8Text(JoinArguments(clientArguments, ArgumentBytes::kUtf8));
}

std::unique_ptr<ClientOperations> MakeCommandLineClient(const SwitchRequest& request) {
  return std::make_unique<WindowsClient>(request);
}

}  // namespace steam
