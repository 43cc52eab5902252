#include "steam/linux_client.h"

#include <signal.h>

#include "steam/detached_start.h"
#include "steam/linux_login_files.h"
#include "steam/linux_processes.h"

namespace steam {

LinuxClient::LinuxClient(LinuxInstall install, LinuxEnvironment environment,
                         std::vector<std::string> clientArguments, bool force,
                         LinuxClientTimings timings)
    : install_(std::move(install)),
      environment_(std::move(environment)),
      clientArguments_(std::move(clientArguments)),
      force_(force),
      timings_(timings) {}

// Unless forced, the running client is asked to exit and given its time (it writes its files
// as it goes); whatever is left then gets SIGTERM, and SIGKILL when SIGTERM was not enough. A
// client counts as gone only once it has stayed away for a moment: its launcher may start it
// again, and one that comes back is still running.
void LinuxClient::EndClient() {
  hadClient_ = !ClientProcesses(install_.canonicalFolder).empty();
  if (!hadClient_) return;
  if (!force_ && AskClientToExit()) return;
  SignalClientProcesses(install_.canonicalFolder, SIGTERM);
  if (AwaitGone(timings_.termWait)) return;
  SignalClientProcesses(install_.canonicalFolder, SIGKILL);
}

// The request is the client's own launcher with -shutdown: it hands the request to the running
// client and ends. It is started only while a client runs, since otherwise it would start one.
bool LinuxClient::AskClientToExit() {
  std::vector<std::string> command = ClientLauncher(install_, environment_);
  if (command.empty()) return false;
  command.push_back("-shutdown");
  if (!StartDetached(command, install_.folder)) return false;
  return AwaitGone(timings_.shutdownWait);
}

bool LinuxClient::AwaitGone(std::chrono::milliseconds timeout) {
  gone_ = AwaitNoClientProcess(install_.canonicalFolder, timeout, timings_.pollInterval,
                               timings_.quietPeriod);
  return gone_;
}

// After SIGKILL the system still needs a moment to take the processes away.
void LinuxClient::AwaitClientExit() {
  if (!hadClient_ || gone_) return;
  static_cast<void>(AwaitGone(timings_.killWait));
}

bool LinuxClient::ClientRunning() {
  return !gone_ || !ClientProcesses(install_.canonicalFolder).empty();
}

bool LinuxClient::WriteAutoLoginUser(const Text& accountName) {
  lastError_.clear();
  return WriteLoginUser({install_.registryFile, install_.accountFile}, {accountName, offline_},
                        &lastError_);
}

bool LinuxClient::WriteRememberPassword() {
  lastError_.clear();
  return WriteRememberPasswordOn({install_.registryFile, install_.accountFile}, &lastError_);
}

bool LinuxClient::StartClient() {
  lastError_.clear();
  std::vector<std::string> command = ClientLauncher(install_, environment_);
  if (command.empty()) {
    lastError_ = "no steam.sh in " + install_.folder + " and no steam on PATH";
    return false;
  }
  command.insert(command.end(), clientArguments_.begin(), clientArguments_.end());
  return StartDetached(command, install_.folder, &lastError_);
}

}  // namespace steam
