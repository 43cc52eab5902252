#include "steam/windows/command_line_client.h"

#include <windows.h>

#include <optional>

#include "platform/file/file_bytes.h"
#include "platform/file/file_transaction.h"
#include "platform/win32/registry.h"
#include "platform/win32/wide.h"
#include "steam/argument_quoting.h"
#include "steam/client_program.h"
#include "steam/login_file_edits.h"
#include "steam/steam_client.h"
#include "steam/steam_id.h"
#include "steam/windows/login_values.h"
#include "steam/windows/process_control.h"
#include "steam/windows/process_finder.h"
#include "steam/windows/switch_lock.h"

namespace steam {
namespace {

// How long a client asked to exit is given, and how long its ended processes are given to go.
constexpr DWORD kShutdownWaitMs = kShutdownWaitSeconds * 1000;
constexpr DWORD kEndedWaitMs = 5'000;
// How long an ended client must stay away to count as gone: its launcher may start it again.
constexpr DWORD kQuietMs = 40;
// How long a switch waits for another switch of the same folder.
constexpr std::chrono::milliseconds kLockWait{60'000};
// How often the client's report of who signed in is read.
constexpr DWORD kSignInPollMs = 100;

constexpr char kNothingDone[] = "; nothing was changed and the client was not touched";
constexpr wchar_t kActiveProcessKey[] = L"Software\\Valve\\Steam\\ActiveProcess";

std::wstring SteamValue(const char* fullPath) {
  return win32::ReadRegistryWide(HKEY_CURRENT_USER, fullPath);
}

std::string Utf8(const std::wstring& wide) { return win32::Utf8FromWideText(wide); }

std::optional<DWORD> ActiveProcessValue(const wchar_t* name) {
  DWORD data = 0;
  DWORD size = sizeof data;
  if (RegGetValueW(HKEY_CURRENT_USER, kActiveProcessKey, name, RRF_RT_REG_DWORD, nullptr, &data,
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  return data;
}

bool ProcessAlive(DWORD id) {
  const win32::UniqueKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
  return process && WaitForSingleObject(process.get(), 0) == WAIT_TIMEOUT;
}

// The SteamID64 loginusers.vdf keys the account named accountName by, for a new account that
// the client has only now written there: the account a switch to that name flags.
std::optional<std::uint64_t> SteamIdNamed(const std::string& accountFile,
                                          const std::string& accountName) {
  std::string bytes;
  if (files::ReadFileBytes(accountFile, bytes) != files::ReadStatus::kRead) return std::nullopt;
  const std::optional<std::string> key = ChosenAccountKey(std::move(bytes), accountName);
  return key ? DecimalNumber(*key) : std::nullopt;
}

class WindowsClient final : public ClientOperations {
 public:
  explicit WindowsClient(SwitchRequest request) : request_(std::move(request)) {}

  std::optional<LaunchOutcome> Prepare() override;
  void EndClient() override;
  void AwaitClientExit() override;
  bool ClientRunning() override;
  bool WriteLoginValues(const std::string& accountName) override;
  bool ChecksAgainBeforeStart() const override { return true; }
  void UndoLoginValues() override;
  bool StartClient() override;
  std::string FailureReason() const override { return lastError_; }
  void Report(LaunchOutcome) override {}
  std::vector<std::string> PlannedChanges() const override;
  SignIn AwaitSignIn(std::chrono::milliseconds timeout) override;

 private:
  std::optional<LaunchOutcome> Refuse(LaunchOutcome outcome, const std::string& reason) {
    lastError_ = reason + kNothingDone;
    return outcome;
  }
  void Tell(const SwitchStep& step) const {
    if (request_.progress) request_.progress(step);
  }
  bool AwaitGone(DWORD timeoutMs) {
    gone_ = AwaitNoClientProcess(folderKey_, timeoutMs, kQuietMs);
    freshlySeenGone_ = gone_;
    return gone_;
  }
  std::string ShutdownCommand() const { return "\"" + Utf8(program_) + "\" -shutdown"; }

  SwitchRequest request_;
  std::wstring steamPath_;
  std::wstring folderKey_;
  std::wstring program_;
  std::unique_ptr<SwitchLock> lock_;
  std::unique_ptr<LoginValues> values_;
  std::unique_ptr<files::SignalsHeld> interruptsHeld_;  // from the write until the start
  std::vector<DWORD> clientAtStart_;
  std::string lastError_;
  ULONGLONG startedAt_ = 0;
  bool gone_ = true;              // the client stayed away for the quiet period after the last wait
  bool freshlySeenGone_ = false;  // ... and nothing has happened since that look
};

// In order: the client's folder, and with it the lock, so that no other switch of this folder
// moves under this one; what an earlier run left behind; the program that starts the client;
// both values, read and edited, each writable with room for its new content; and the process
// list, which must be readable for the client to be seen gone.
std::optional<LaunchOutcome> WindowsClient::Prepare() {
  steamPath_ = SteamValue(kSteamPathValue);
  if (steamPath_.empty()) {
    return Refuse(LaunchOutcome::kStartFailed,
                  "SteamPath is missing from HKCU\\Software\\Valve\\Steam");
  }
  folderKey_ = ClientFolderKey(steamPath_);
  lock_ = std::make_unique<SwitchLock>(folderKey_, kLockWait, request_.notice);
  if (!lock_->Held()) {
    lastError_ = lock_->Reason();
    return LaunchOutcome::kBusy;
  }

  const std::string accountFile = Utf8(steamPath_) + kAccountFileSuffix;
  if (!request_.dryRun) {
    for (const std::string& file : {accountFile, accountFile + ".bak"}) {
      files::RemoveLeftoverTemporaries(file);
    }
  }

  program_ = win32::WideFromUtf16(ClientProgramPath(win32::Utf16View(SteamValue(kSteamExeValue)),
                                                    win32::Utf16View(steamPath_)));
  if (program_.empty()) {
    return Refuse(LaunchOutcome::kStartFailed,
                  "SteamExe is missing from HKCU\\Software\\Valve\\Steam");
  }
  const DWORD attributes = GetFileAttributesW(program_.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return Refuse(LaunchOutcome::kStartFailed, Utf8(program_) + " (SteamExe) does not exist");
  }

  values_ = std::make_unique<LoginValues>(accountFile);
  std::string error;
  if (!values_->Plan(request_.accountName, request_.offline, &error) ||
      !values_->CheckWritable(&error)) {
    return Refuse(LaunchOutcome::kWriteFailed, error);
  }

  const ClientScan scan = ScanClientProcesses(folderKey_);
  if (!scan.seen) {
    return Refuse(LaunchOutcome::kClientStillRunning,
                  "the process list cannot be read whole, so whether the client runs cannot be "
                  "told");
  }
  clientAtStart_ = scan.ids;
  freshlySeenGone_ = clientAtStart_.empty();
  return std::nullopt;
}

// Unless forced, the running client is asked to exit with its own -shutdown, started without a
// window, and given its time (it writes its files as it goes); whatever is left of it then is
// ended. Nothing is started when no client runs: -shutdown would start one.
void WindowsClient::EndClient() {
  if (clientAtStart_.empty()) return;
  if (!request_.force) {
    Tell({SwitchStep::Kind::kAskingToExit, {}, std::chrono::milliseconds(kShutdownWaitMs)});
    if (RunProgram(program_, steamPath_, L"\"" + program_ + L"\" -shutdown", true) != -1 &&
        AwaitGone(kShutdownWaitMs)) {
      return;
    }
  }
  // TerminateProcess is the forced end itself: nothing milder comes first.
  Tell({SwitchStep::Kind::kEnding, {}, std::chrono::milliseconds(0)});
  EndClientProcesses(folderKey_);
  gone_ = false;
}

void WindowsClient::AwaitClientExit() {
  if (clientAtStart_.empty() || gone_) return;
  static_cast<void>(AwaitGone(kEndedWaitMs));
}

// A client just seen gone for the whole quiet period needs no second look straight away. The
// look just before the start is made over a quiet period of its own when a client was ended:
// a launcher that starts it again takes a moment, and the writes may take less.
bool WindowsClient::ClientRunning() {
  if (!gone_) return true;
  if (freshlySeenGone_) {
    freshlySeenGone_ = false;
    return false;
  }
  if (!clientAtStart_.empty()) {
    return !AwaitNoClientProcess(folderKey_, kQuietMs, kQuietMs);
  }
  const ClientScan scan = ScanClientProcesses(folderKey_);
  if (!scan.seen) {
    lastError_ =
        "the process list cannot be read whole, so whether the client has gone cannot be told";
  }
  return !scan.seen || !scan.ids.empty();
}

// The values are planned again from what stands now: the client writes its file as it exits.
// From here until the start, Ctrl+C waits, so that the change is finished or undone.
bool WindowsClient::WriteLoginValues(const std::string& accountName) {
  lastError_.clear();
  interruptsHeld_ = std::make_unique<files::SignalsHeld>();
  std::string error;
  if (!values_->Plan(accountName, request_.offline, &error)) {
    lastError_ = error + "; nothing was written";
    interruptsHeld_.reset();
    return false;
  }
  Tell({SwitchStep::Kind::kWriting,
        values_->AccountsChange()
            ? std::string("HKCU\\Software\\Valve\\Steam, ") + values_->AccountFile()
            : std::string("HKCU\\Software\\Valve\\Steam"),
        {}});
  if (!values_->Write(&error)) {
    lastError_ = error;
    interruptsHeld_.reset();
    return false;
  }
  return true;
}

void WindowsClient::UndoLoginValues() {
  std::string error;
  if (!values_->Undo(&error)) {
    lastError_ = "the client came back before it could be started, and " + error +
                 ": the registry and the file may name different accounts";
  } else {
    lastError_ =
        "the client came back before it could be started (its launcher may restart it); "
        "everything written was put back";
  }
  interruptsHeld_.reset();
}

bool WindowsClient::StartClient() {
  lastError_.clear();
  values_->Finish();
  interruptsHeld_.reset();
  Tell({SwitchStep::Kind::kStarting, request_.accountName, {}});
  startedAt_ = GetTickCount64();
  const bool started =
      RunProgram(program_, steamPath_, ClientCommandLine(program_, request_.clientArguments)) != -1;
  const DWORD code = started ? 0 : GetLastError();
  // Another switch of the folder may go on now: the client it would find is this one.
  lock_.reset();
  if (started) return true;
  lastError_ = Utf8(program_) + " could not be started (system error " + std::to_string(code) +
               "); the values stand switched";
  return false;
}

// ActiveProcess's ActiveUser counts only while the process its pid names is the client's own
// and alive: a value left by a client that has gone may name the account of an earlier run.
SignIn WindowsClient::AwaitSignIn(std::chrono::milliseconds timeout) {
  const ULONGLONG deadline = startedAt_ + static_cast<ULONGLONG>(timeout.count());
  for (;;) {
    const std::optional<DWORD> active = ActiveProcessValue(L"ActiveUser");
    const std::optional<DWORD> pid = ActiveProcessValue(L"pid");
    if (active && pid && *pid != 0 && ProcessAlive(*pid) && IsClientProcess(*pid, folderKey_)) {
      if (const std::optional<std::uint64_t> steamId = SteamId64OfAccount(*active)) {
        std::optional<std::uint64_t> wanted = DecimalNumber(request_.steamId);
        if (!wanted) wanted = SteamIdNamed(values_->AccountFile(), request_.accountName);
        SignIn signIn;
        signIn.kind = wanted == steamId ? SignIn::Kind::kChosen : SignIn::Kind::kOther;
        signIn.steamId = *steamId;
        signIn.after = std::chrono::milliseconds(GetTickCount64() - startedAt_);
        return signIn;
      }
    }
    const ULONGLONG now = GetTickCount64();
    if (now >= deadline) {
      SignIn nobody;
      nobody.kind = SignIn::Kind::kNobody;
      nobody.after = timeout;
      return nobody;
    }
    Sleep(static_cast<DWORD>(deadline - now < kSignInPollMs ? deadline - now : kSignInPollMs));
  }
}

std::vector<std::string> WindowsClient::PlannedChanges() const {
  std::vector<std::string> lines;
  lines.push_back("client folder: " + Utf8(steamPath_));
  if (clientAtStart_.empty()) {
    lines.push_back("no Steam process runs: nothing to end");
  } else {
    std::string ids;
    for (const DWORD id : clientAtStart_) ids += " " + std::to_string(id);
    lines.push_back(request_.force ? "would end Steam's processes:" + ids
                                   : "would ask Steam to exit (" + ShutdownCommand() +
                                         "), then end its processes:" + ids);
  }
  if (values_) {
    lines.push_back(values_->RegistryChanges()
                        ? "would write HKCU\\Software\\Valve\\Steam: AutoLoginUser \"" +
                              request_.accountName + "\" (REG_SZ), RememberPassword 1 (REG_DWORD)"
                        : "HKCU\\Software\\Valve\\Steam already holds these values: not written");
    if (!values_->HasAccountFile()) {
      lines.push_back(values_->AccountFile() + " does not exist: not written");
    } else {
      lines.push_back(values_->AccountsChange()
                          ? "would write " + values_->AccountFile() +
                                " (the account's flags), its old content kept as " +
                                values_->AccountFile() + ".bak"
                          : values_->AccountFile() + " already holds these flags: not written");
    }
  }
  lines.push_back("would start: " + Utf8(ClientCommandLine(program_, request_.clientArguments)));
  return lines;
}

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
