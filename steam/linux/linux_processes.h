// The Linux client's processes: found in /proc by their owner, name and program file, and
// ended by signals sent to exactly those processes.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace steam {

// The processes of this user (real uid) whose name (/proc/PID/comm) is steam or steamwebhelper
// and whose program file, or for a script the script file, lies inside canonicalFolder (every
// path compared with its links resolved). This process is never one of them, nor a zombie.
// seen is false when the list could not be read whole (this process was not found in it, or a
// read failed for want of descriptors or memory): then no client found says nothing.
struct ClientScan {
  bool seen = false;
  std::vector<pid_t> pids;
};
[[nodiscard]] ClientScan ScanClientProcesses(const std::string& canonicalFolder);
// The processes a scan found, however whole it was.
[[nodiscard]] std::vector<pid_t> ClientProcesses(const std::string& canonicalFolder);

// Whether pid is such a process now: the test made once more just before it is signalled.
[[nodiscard]] bool IsClientProcess(pid_t pid, const std::string& canonicalFolder);

// Sends signal to every client process; a process that changed in between is left alone.
void SignalClientProcesses(const std::string& canonicalFolder, int signal);

// Looks until no client process has been seen for quietPeriod: true when that is so within
// timeout. While client processes run, the look is made again as each ends; while none runs,
// every pollInterval. A quiet period tells a client that is gone from one that its launcher is
// starting again; a list that cannot be read never counts as gone.
[[nodiscard]] bool AwaitNoClientProcess(const std::string& canonicalFolder,
                                        std::chrono::milliseconds timeout,
                                        std::chrono::milliseconds pollInterval,
                                        std::chrono::milliseconds quietPeriod = {});

}  // namespace steam
