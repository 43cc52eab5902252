#include "steam/linux/linux_client.h"

#include <signal.h>

#include <thread>

#include "platform/file/file_bytes.h"
#include "steam/linux/detached_start.h"
#include "steam/linux/linux_processes.h"
#include "steam/login_file_edits.h"
#include "steam/steam_id.h"
#include "vdf/vdf_document.h"

namespace steam {
namespace {

constexpr char kNothingDone[] = "; nothing was changed and the client was not touched";

std::string Joined(const std::vector<std::string>& words) {
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return line;
}

}  // namespace

LinuxClient::LinuxClient(LinuxInstall install, LinuxEnvironment environment, SwitchRequest request,
                         LinuxClientTimings timings)
    : install_(std::move(install)),
      environment_(std::move(environment)),
      request_(std::move(request)),
      timings_(timings) {}

LinuxClient::~LinuxClient() = default;

std::optional<LaunchOutcome> LinuxClient::Refuse(LaunchOutcome outcome, const std::string& reason) {
  lastError_ = reason + kNothingDone;
  return outcome;
}

void LinuxClient::Tell(SwitchStep step) const {
  if (request_.progress) request_.progress(step);
}

// In order: the lock, so that no other switch of this folder moves under this one; what an
// earlier run left behind; the process list, which must be readable for the client to be seen
// gone; the program that starts the client; both files, read, parsed and edited, each with room
// beside it for its new content.
std::optional<LaunchOutcome> LinuxClient::Prepare() {
  lock_ = std::make_unique<SwitchLock>(install_.folder, timings_.lockWait, request_.notice);
  if (!lock_->Held()) {
    lastError_ = lock_->Reason();
    return LaunchOutcome::kBusy;
  }
  if (!request_.dryRun) {
    for (const std::string& file :
         {install_.registryFile, install_.accountFile, install_.accountFile + ".bak"}) {
      files::RemoveLeftoverTemporaries(file);
    }
  }

  // The client must be seen, or the switch refuses: first, since a list that cannot be read for
  // want of descriptors or memory says the most about what else would fail.
  const ClientScan scan = ScanClientProcesses(install_.canonicalFolder);
  if (!scan.seen) {
    return Refuse(LaunchOutcome::kClientStillRunning,
                  "the process list (/proc) cannot be read whole, so whether the client runs "
                  "cannot be told");
  }
  clientAtStart_ = scan.pids;
  freshlySeenGone_ = clientAtStart_.empty();

  launcher_ = ClientLauncher(install_, environment_);
  if (launcher_.empty()) {
    return Refuse(LaunchOutcome::kStartFailed,
                  "no steam.sh in " + install_.folder + " and no steam on PATH");
  }

  std::string error;
  plan_ = PlanLoginFiles(Files(), request_.accountName, request_.offline, &error);
  if (!plan_) return Refuse(LaunchOutcome::kWriteFailed, error);
  if (!CheckLoginFilesWritable(Files(), *plan_, &error)) {
    return Refuse(LaunchOutcome::kWriteFailed, error);
  }

  return std::nullopt;
}

// Unless forced, the running client is asked to exit and given its time (it writes its files
// as it goes); whatever is left then gets SIGTERM, and SIGKILL when SIGTERM was not enough. A
// client counts as gone only once it has stayed away for a moment: its launcher may start it
// again, and one that comes back is still running.
void LinuxClient::EndClient() {
  if (clientAtStart_.empty()) return;
  if (!request_.force) {
    Tell({SwitchStep::Kind::kAskingToExit, {}, timings_.shutdownWait});
    if (AskClientToExit()) return;
  }
  Tell({SwitchStep::Kind::kEnding, {}, timings_.termWait});
  SignalClientProcesses(install_.canonicalFolder, SIGTERM);
  if (AwaitGone(timings_.termWait)) return;
  SignalClientProcesses(install_.canonicalFolder, SIGKILL);
}

// The request is the client's own launcher with -shutdown: it hands the request to the running
// client and ends. It is started only while a client runs, since otherwise it would start one.
bool LinuxClient::AskClientToExit() {
  std::vector<std::string> command = launcher_;
  command.push_back("-shutdown");
  if (!StartDetached(command, install_.folder)) return false;
  return AwaitGone(timings_.shutdownWait);
}

bool LinuxClient::AwaitGone(std::chrono::milliseconds timeout) {
  gone_ = AwaitNoClientProcess(install_.canonicalFolder, timeout, timings_.pollInterval,
                               timings_.quietPeriod);
  freshlySeenGone_ = gone_;
  return gone_;
}

// After SIGKILL the system still needs a moment to take the processes away.
void LinuxClient::AwaitClientExit() {
  if (clientAtStart_.empty() || gone_) return;
  static_cast<void>(AwaitGone(timings_.killWait));
}

// A client just seen gone for the whole quiet period needs no second look straight away; any
// other time the list is read again, and a list that cannot be read counts as a client.
bool LinuxClient::ClientRunning() {
  if (!gone_) return true;
  if (freshlySeenGone_) {
    freshlySeenGone_ = false;
    return false;
  }
  const ClientScan scan = ScanClientProcesses(install_.canonicalFolder);
  listUnreadable_ = !scan.seen;
  return !scan.seen || !scan.pids.empty();
}

// The files are planned again from what they hold now: the client writes them as it exits.
// From here until the start, SIGINT and SIGTERM wait, so that the change is finished or undone.
bool LinuxClient::WriteLoginValues(const std::string& accountName) {
  lastError_.clear();
  signalsHeld_ = std::make_unique<files::SignalsHeld>();
  std::string error;
  plan_ = PlanLoginFiles(Files(), accountName, request_.offline, &error);
  if (!plan_) {
    signalsHeld_.reset();
    lastError_ = error + "; nothing was written";
    return false;
  }
  Tell({SwitchStep::Kind::kWriting, install_.registryFile + ", " + install_.accountFile, {}});
  transaction_ = std::make_unique<files::FileTransaction>();
  if (!StageLoginFiles(Files(), *plan_, *transaction_, &error)) {
    transaction_.reset();
    signalsHeld_.reset();
    lastError_ = error + "; nothing was written";
    return false;
  }
  files::FileError fileError;
  if (!transaction_->Commit(&fileError)) {
    transaction_.reset();
    signalsHeld_.reset();
    lastError_ = fileError.message;
    return false;
  }
  return true;
}

void LinuxClient::UndoLoginValues() {
  files::FileError fileError;
  if (transaction_ && !transaction_->Undo(&fileError)) {
    lastError_ = "the client came back before it could be started, and " + fileError.message +
                 ": the files may name different accounts";
  } else {
    lastError_ =
        "the client came back before it could be started (its launcher may restart "
        "it); every file was put back";
  }
  transaction_.reset();
  signalsHeld_.reset();
}

bool LinuxClient::StartClient() {
  lastError_.clear();
  if (transaction_) transaction_->Finish();
  transaction_.reset();
  signalsHeld_.reset();
  std::vector<std::string> command = launcher_;
  command.insert(command.end(), request_.clientArguments.begin(), request_.clientArguments.end());
  Tell({SwitchStep::Kind::kStarting, request_.accountName, {}});
  static_cast<void>(files::ReadFileBytes(install_.registryFile, registryAtStart_));
  startedAt_ = std::chrono::steady_clock::now();
  if (StartDetached(command, install_.folder, &lastError_)) return true;
  lastError_ += "; the files stand switched";
  return false;
}

namespace {

// The account ID registry.vdf's ActiveProcess/ActiveUser holds; nothing when it holds none.
std::optional<std::uint64_t> ActiveUserIn(std::string bytes) {
  const std::optional<vdf::Document> document = vdf::Document::Read(std::move(bytes));
  if (!document) return std::nullopt;
  const vdf::Node* value = document->Find(
      {"Registry", "HKCU", "Software", "Valve", "Steam", "ActiveProcess", "ActiveUser"});
  if (!value || value->IsSection()) return std::nullopt;
  return DecimalNumber(value->Value());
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

}  // namespace

// Only a registry.vdf the client has written since it was started counts: what stood there
// before may still name the account of an earlier run.
SignIn LinuxClient::AwaitSignIn(std::chrono::milliseconds timeout) {
  const auto deadline = startedAt_ + timeout;
  for (;;) {
    std::string bytes;
    if (files::ReadFileBytes(install_.registryFile, bytes) == files::ReadStatus::kRead &&
        bytes != registryAtStart_) {
      if (const std::optional<std::uint64_t> active = ActiveUserIn(std::move(bytes))) {
        if (const std::optional<std::uint64_t> steamId = SteamId64OfAccount(*active)) {
          std::optional<std::uint64_t> wanted = DecimalNumber(request_.steamId);
          if (!wanted) wanted = SteamIdNamed(install_.accountFile, request_.accountName);
          SignIn signIn;
          signIn.kind = wanted == steamId ? SignIn::Kind::kChosen : SignIn::Kind::kOther;
          signIn.steamId = *steamId;
          signIn.after = std::chrono::duration_cast<std::chrono::milliseconds>(
              std::chrono::steady_clock::now() - startedAt_);
          return signIn;
        }
      }
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      SignIn nobody;
      nobody.kind = SignIn::Kind::kNobody;
      nobody.after = timeout;
      return nobody;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

std::vector<std::string> LinuxClient::PlannedChanges() const {
  std::vector<std::string> lines;
  lines.push_back("client folder: " + install_.folder);
  if (clientAtStart_.empty()) {
    lines.push_back("no Steam process runs: nothing to end");
  } else {
    std::string pids;
    for (const pid_t pid : clientAtStart_) pids += " " + std::to_string(pid);
    lines.push_back(request_.force ? "would end Steam's processes:" + pids + " (SIGTERM, SIGKILL)"
                                   : "would ask Steam to exit (" + Joined(launcher_) +
                                         " -shutdown), then end its processes:" + pids);
  }
  if (plan_) {
    lines.push_back(plan_->RegistryChanges()
                        ? "would write " + install_.registryFile + ": AutoLoginUser \"" +
                              request_.accountName + "\", RememberPassword \"1\""
                        : install_.registryFile + " already holds these values: not written");
    lines.push_back(plan_->AccountsChange()
                        ? "would write " + install_.accountFile + " (the account's flags), its " +
                              "old content kept as " + install_.accountFile + ".bak"
                        : install_.accountFile + " already holds these flags: not written");
  }
  std::vector<std::string> start = launcher_;
  start.insert(start.end(), request_.clientArguments.begin(), request_.clientArguments.end());
  lines.push_back("would start: " + Joined(start));
  return lines;
}

}  // namespace steam
