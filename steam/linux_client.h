// The switch's client operations for the Linux Steam client: the client is asked to exit, then
// signalled; its login values go into its key-value files once it has gone; it is started again
// detached, with the arguments it was given.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "steam/client_operations.h"
#include "steam/linux_install.h"
#include "steam/login_file_edits.h"

namespace steam {

struct LinuxClientTimings {
  // How long a client asked to exit is given, how long after SIGTERM before SIGKILL, and how
  // long after SIGKILL before it counts as unkillable.
  std::chrono::milliseconds shutdownWait{20'000};
  std::chrono::milliseconds termWait{5'000};
  std::chrono::milliseconds killWait{2'000};
  std::chrono::milliseconds pollInterval{10};
  // How long an ended client must stay away to count as gone: its launcher may start it again.
  std::chrono::milliseconds quietPeriod{40};
};

class LinuxClient final : public ClientOperations {
 public:
  LinuxClient(LinuxInstall install, LinuxEnvironment environment,
              std::vector<std::string> clientArguments, bool force,
              LinuxClientTimings timings = {});

  void EndClient() override;
  void AwaitClientExit() override;
  [[nodiscard]] bool ClientRunning() override;
  [[nodiscard]] bool WriteAutoLoginUser(const Text& accountName) override;
  [[nodiscard]] bool WriteRememberPassword() override;
  [[nodiscard]] bool ChecksAgainBeforeStart() const override { return true; }
  [[nodiscard]] bool StartClient() override;
  void Report(LaunchOutcome) override {}

  // What the write asks of the chosen account's offline mode; as it is unless set.
  void SetOfflineMode(OfflineMode offline) { offline_ = offline; }

  // Why the last write or start failed, in English; empty when nothing failed.
  [[nodiscard]] const std::string& LastError() const { return lastError_; }

 private:
  // Each true once the client has stayed away for the quiet period.
  [[nodiscard]] bool AskClientToExit();
  [[nodiscard]] bool AwaitGone(std::chrono::milliseconds timeout);

  LinuxInstall install_;
  LinuxEnvironment environment_;
  std::vector<std::string> clientArguments_;
  bool force_;
  LinuxClientTimings timings_;
  std::string lastError_;
  OfflineMode offline_ = OfflineMode::kAsItIs;
  bool hadClient_ = false;  // a client ran when it was to be ended
  bool gone_ = true;        // it stayed away for the quiet period after the last wait
};

}  // namespace steam
