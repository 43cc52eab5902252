// A client process is recognised by three things together, so that neither another user's
// program, nor this tool, nor an unrelated program that happens to be called steam is ever
// signalled: the real uid is ours, the kernel's name for it is steam or steamwebhelper, and the
// file it runs lies inside the client's folder. The client's own programs live there (for
// example ubuntu12_32/steam); when the process is an interpreter running a script, the script
// is the file that counts.
#include "steam/linux/linux_processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "platform/file/file_error_posix.h"

namespace steam {
namespace {

// A file of /proc, read with plain calls: a process that ends meanwhile makes the read fail
// (ESRCH), which gives what was read so far, often nothing.
std::string ReadSmallFile(const std::string& path) {
  std::string bytes;
  const files::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd) return bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

std::string Canonical(const std::string& path) {
  char resolved[PATH_MAX];
  return realpath(path.c_str(), resolved) ? std::string(resolved) : std::string();
}

bool Inside(const std::string& canonicalPath, const std::string& canonicalFolder) {
  return !canonicalPath.empty() && !canonicalFolder.empty() &&
         canonicalPath.compare(0, canonicalFolder.size() + 1, canonicalFolder + "/") == 0;
}

bool HasClientName(const std::string& proc) {
  std::string comm = ReadSmallFile(proc + "/comm");
  if (!comm.empty() && comm.back() == '\n') comm.pop_back();
  return comm == "steam" || comm == "steamwebhelper";
}

// The real uid is the first number of the status file's Uid line.
bool OwnedByUs(const std::string& proc) {
  const std::string status = ReadSmallFile(proc + "/status");
  const std::size_t line = status.find("\nUid:");
  if (line == std::string::npos) return false;
  char* end = nullptr;
  const unsigned long uid = std::strtoul(status.c_str() + line + 5, &end, 10);
  return end != status.c_str() + line + 5 && uid == static_cast<unsigned long>(getuid());
}

// A zombie has ended; only its parent's wait is missing.
bool IsZombie(const std::string& proc) {
  const std::string stat = ReadSmallFile(proc + "/stat");
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
}

// The script an interpreter runs: its first argument that is not an option, taken from the
// process's own working folder when it is relative.
std::string ScriptOf(const std::string& proc) {
  const std::string commandLine = ReadSmallFile(proc + "/cmdline");
  std::size_t start = commandLine.find('\0');
  while (start != std::string::npos && start + 1 < commandLine.size()) {
    const std::size_t end = commandLine.find('\0', start + 1);
    const std::string argument = commandLine.substr(start + 1, end - start - 1);
    if (!argument.empty() && argument[0] != '-') {
      return Canonical(argument[0] == '/' ? argument : proc + "/cwd/" + argument);
    }
    start = end;
  }
  return {};
}

bool RunsFromFolder(const std::string& proc, const std::string& canonicalFolder) {
  if (Inside(Canonical(proc + "/exe"), canonicalFolder)) return true;
  return Inside(ScriptOf(proc), canonicalFolder);
}

// A descriptor that names the process itself, not its number, so that a signal can never reach
// a process that took the number over; none where the kernel has no such descriptors.
files::UniqueFd OpenProcess(pid_t pid) {
#ifdef SYS_pidfd_open
  return files::UniqueFd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)));
#else
  static_cast<void>(pid);
  return files::UniqueFd();
#endif
}

void SendSignal(pid_t pid, int signal, const std::string& canonicalFolder) {
  const files::UniqueFd process = OpenProcess(pid);
  // With the descriptor held, the process checked next is the one signalled.
  if (!IsClientProcess(pid, canonicalFolder)) return;
#ifdef SYS_pidfd_send_signal
  if (process && syscall(SYS_pidfd_send_signal, process.get(), signal, nullptr, 0) == 0) return;
  if (process) return;
#endif
  kill(pid, signal);
}

}  // namespace

bool IsClientProcess(pid_t pid, const std::string& canonicalFolder) {
  if (pid <= 0 || pid == getpid()) return false;
  const std::string proc = "/proc/" + std::to_string(pid);
  return HasClientName(proc) && OwnedByUs(proc) && !IsZombie(proc) &&
         RunsFromFolder(proc, canonicalFolder);
}

std::vector<pid_t> ClientProcesses(const std::string& canonicalFolder) {
  std::vector<pid_t> found;
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return found;
  while (const dirent* entry = readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (*end != '\0' || pid <= 0 || pid > INT_MAX) continue;
    if (IsClientProcess(static_cast<pid_t>(pid), canonicalFolder)) {
      found.push_back(static_cast<pid_t>(pid));
    }
  }
  return found;
}

void SignalClientProcesses(const std::string& canonicalFolder, int signal) {
  for (const pid_t pid : ClientProcesses(canonicalFolder)) SendSignal(pid, signal, canonicalFolder);
}

bool AwaitNoClientProcess(const std::string& canonicalFolder, std::chrono::milliseconds timeout,
                          std::chrono::milliseconds pollInterval,
                          std::chrono::milliseconds quietPeriod) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + timeout;
  std::optional<Clock::time_point> goneSince;
  for (;;) {
    const auto now = Clock::now();
    if (!ClientProcesses(canonicalFolder).empty()) {
      goneSince.reset();
    } else if (!goneSince) {
      goneSince = now;
    }
    if (goneSince && now - *goneSince >= quietPeriod) return true;
    if (now >= deadline) return false;
    std::this_thread::sleep_for(pollInterval);
  }
}

}  // namespace steam
