#include "steam/windows/window_client_operations.h"

#include <windows.h>

#include <string>

#include "platform/ui/message_wait.h"
#include "platform/win32/message_box.h"
#include "platform/win32/registry.h"
#include "platform/win32/wide.h"
#include "runtime/end_program.h"
#include "steam/client_program.h"
#include "steam/steam_client.h"
#include "steam/steam_command_line.h"
#include "steam/switch_messages.h"
#include "steam/windows/process_control.h"

namespace steam {
namespace {

// Long enough for an ended client to leave the process list.
constexpr std::uint32_t kClientExitPauseMs = 500;

void Tell(const SwitchMessage& message) {
  win32::ShowMessage(TextFromUtf8(message.captionUtf8), TextFromUtf8(message.textUtf8));
}

}  // namespace

bool WindowClientOperations::StillWanted() { return windowStands_(); }

// A running client is ended forcibly, without being asked to close; the ending is not awaited.
void WindowClientOperations::EndClient() { EndProcessByName(kProcessImageName); }

// The window's messages are dispatched meanwhile, so it paints, its list answers and a close
// is handled; the sequence asks StillWanted once the pause is over.
void WindowClientOperations::AwaitClientExit() { ui::WaitDispatchingMessages(kClientExitPauseMs); }

bool WindowClientOperations::ClientRunning() { return FindProcessByName(kProcessImageName) != -1; }

// AutoLoginUser first, then RememberPassword only once the first stands; the first stays written
// when the second fails. The name reaches the system in UTF-16 straight from UTF-8: the same
// characters the list's code page 936 entry holds.
bool WindowClientOperations::WriteLoginValues(const std::string& accountName) {
  return win32::WriteRegistryWide(HKEY_CURRENT_USER, kAutoLoginUserValue,
                                  win32::WideFromUtf8Text(accountName)) &&
         win32::WriteRegistryValue(HKEY_CURRENT_USER, kRememberPasswordValue, kRememberPasswordOn);
}

// The two values are read as UTF-16 and go to the system as they are, so a client folder whose
// name code page 936 can't hold is still the one the client starts in. A missing SteamExe gives
// an empty program and a line with an empty program part, which the system refuses.
bool WindowClientOperations::StartClient() {
  const std::wstring steamPath = win32::ReadRegistryWide(HKEY_CURRENT_USER, kSteamPathValue);
  const std::u16string steamExe = ClientProgramPath(
      win32::Utf16View(win32::ReadRegistryWide(HKEY_CURRENT_USER, kSteamExeValue)),
      win32::Utf16View(steamPath));
  const std::u16string commandLine = SteamCommandLine(steamExe, forwardedArguments_);
  return RunProgram(win32::WideFromUtf16(steamExe), steamPath, win32::WideFromUtf16(commandLine)) !=
         -1;
}

// After a start the tool ends at once: the window is not closed first and the client is not
// waited for. A failure's message has no owner window, so the main window stays enabled.
void WindowClientOperations::Report(LaunchOutcome outcome) {
  if (outcome == LaunchOutcome::kStarted) EndProgram();
  if (const SwitchMessage* message = MessageFor(outcome)) Tell(*message);
}

void WindowClientOperations::ReportNothingSelected() { Tell(kNoAccountMessage); }

}  // namespace steam
