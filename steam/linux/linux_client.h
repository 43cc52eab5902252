// The switch's client operations for the Linux Steam client: everything checked before the
// client is touched, one switch of a folder at a time; the client asked to exit, then signalled;
// its login files switched together once it has gone, and put back if it comes back before the
// start; then started again detached, with the arguments it was given.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/file/file_transaction.h"
#include "steam/client_operations.h"
#include "steam/linux/linux_install.h"
#include "steam/linux/linux_login_files.h"
#include "steam/linux/switch_lock.h"
#include "steam/switch_request.h"

namespace steam {

struct LinuxClientTimings {
  // How long a client asked to exit is given, how long after SIGTERM before SIGKILL, and how
  // long after SIGKILL before it counts as unkillable.
  std::chrono::milliseconds shutdownWait{20'000};
  std::chrono::milliseconds termWait{5'000};
  std::chrono::milliseconds killWait{2'000};
  // How often the process list is looked at while no client runs (while one runs, the look is
  // made again as each of its processes ends).
  std::chrono::milliseconds pollInterval{5};
  // How long an ended client must stay away to count as gone: its launcher may start it again.
  std::chrono::milliseconds quietPeriod{40};
  // How long a switch waits for another switch of the same folder.
  std::chrono::milliseconds lockWait{60'000};
};

class LinuxClient final : public ClientOperations {
 public:
  LinuxClient(LinuxInstall install, LinuxEnvironment environment, SwitchRequest request,
              LinuxClientTimings timings = {});
  ~LinuxClient() override;

  [[nodiscard]] std::optional<LaunchOutcome> Prepare() override;
  void EndClient() override;
  void AwaitClientExit() override;
  [[nodiscard]] bool ClientRunning() override;
  [[nodiscard]] bool WriteLoginValues(const std::string& accountName) override;
  [[nodiscard]] bool ChecksAgainBeforeStart() const override { return true; }
  void UndoLoginValues() override;
  [[nodiscard]] bool StartClient() override;
  [[nodiscard]] std::string FailureReason() const override { return lastError_; }
  void Report(LaunchOutcome) override {}

  [[nodiscard]] std::vector<std::string> PlannedChanges() const override;
  // registry.vdf's ActiveProcess/ActiveUser once the client has written the file since the start.
  [[nodiscard]] SignIn AwaitSignIn(std::chrono::milliseconds timeout) override;

 private:
  [[nodiscard]] bool AskClientToExit();
  [[nodiscard]] bool AwaitGone(std::chrono::milliseconds timeout);
  std::optional<LaunchOutcome> Refuse(LaunchOutcome outcome, const std::string& reason);
  void Tell(SwitchStep step) const;
  [[nodiscard]] LoginFiles Files() const { return {install_.registryFile, install_.accountFile}; }

  LinuxInstall install_;
  LinuxEnvironment environment_;
  SwitchRequest request_;
  LinuxClientTimings timings_;
  std::string lastError_;
  std::vector<std::string> launcher_;
  std::optional<LoginFilesPlan> plan_;
  std::vector<pid_t> clientAtStart_;  // the client's processes when the switch began
  std::unique_ptr<SwitchLock> lock_;
  std::unique_ptr<files::SignalsHeld> signalsHeld_;  // from the write until the start
  std::unique_ptr<files::FileTransaction> transaction_;
  std::string registryAtStart_;  // registry.vdf's bytes as the client was started
  std::chrono::steady_clock::time_point startedAt_;
  bool gone_ = true;              // the client stayed away for the quiet period after the last wait
  bool freshlySeenGone_ = false;  // ... and nothing has happened since that look
  bool listUnreadable_ = false;   // the last look could not read the process list whole
};

}  // namespace steam
