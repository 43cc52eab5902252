// A client process is recognised by three things together, so that neither another user's
// program, nor this tool, nor an unrelated program that happens to be called steam is ever
// signalled: the real uid is ours, the kernel's name for it is steam or steamwebhelper, and the
// file it runs lies inside the client's folder. The client's own programs live there (for
// example ubuntu12_32/steam); when the process is an interpreter running a script, the script
// is the file that counts, and only when it is truly the script that interpreter runs: a file
// inside the folder that starts with "#!" naming that interpreter. An argument that merely names
// a file there ("tail -f config/loginusers.vdf" under the name steam) never counts.
#include "steam/linux/linux_processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>

#include "platform/file/file_error_posix.h"

namespace steam {
namespace {

// Reads the small files of /proc. A process that ends meanwhile makes a read fail (ENOENT,
// ESRCH), which gives what was read so far, often nothing; a failure that says the list itself
// cannot be read (no descriptor left, no memory) is remembered, so that a scan that missed
// processes is never taken for one that found none.
class ProcReader {
 public:
  std::string Read(const std::string& path) {
    std::string bytes;
    const files::UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) {
      Note(errno);
      return bytes;
    }
    char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd.get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Note(errno);
      if (got <= 0) return bytes;
      bytes.append(buffer, static_cast<std::size_t>(got));
    }
  }
  std::string Canonical(const std::string& path) {
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved)) return resolved;
    Note(errno);
    return {};
  }
  void Note(int code) {
    if (code == EMFILE || code == ENFILE || code == ENOMEM || code == ENOBUFS) faulty = true;
  }
  bool faulty = false;
};

bool Inside(const std::string& canonicalPath, const std::string& canonicalFolder) {
  return !canonicalPath.empty() && !canonicalFolder.empty() &&
         canonicalPath.compare(0, canonicalFolder.size() + 1, canonicalFolder + "/") == 0;
}

bool HasClientName(ProcReader& reader, const std::string& proc) {
  std::string comm = reader.Read(proc + "/comm");
  if (!comm.empty() && comm.back() == '\n') comm.pop_back();
  return comm == "steam" || comm == "steamwebhelper";
}

// The real uid is the first number of the status file's Uid line.
bool OwnedByUs(ProcReader& reader, const std::string& proc) {
  const std::string status = reader.Read(proc + "/status");
  const std::size_t line = status.find("\nUid:");
  if (line == std::string::npos) return false;
  char* end = nullptr;
  const unsigned long uid = std::strtoul(status.c_str() + line + 5, &end, 10);
  return end != status.c_str() + line + 5 && uid == static_cast<unsigned long>(getuid());
}

// A zombie has ended; only its parent's wait is missing.
bool IsZombie(ProcReader& reader, const std::string& proc) {
  const std::string stat = reader.Read(proc + "/stat");
  const std::size_t close = stat.rfind(')');
  return close == std::string::npos || close + 2 >= stat.size() || stat[close + 2] == 'Z';
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Whether the file at script starts with "#!" and names the program interpreter: the same file
// once its links are resolved, or, through env, a program of the same name.
bool IsScriptOf(ProcReader& reader, const std::string& script, const std::string& interpreter) {
  std::string head;
  {
    const files::UniqueFd fd(open(script.c_str(), O_RDONLY | O_CLOEXEC));
    if (!fd) return false;
    char buffer[256];
    const ssize_t got = read(fd.get(), buffer, sizeof buffer);
    if (got <= 2) return false;
    head.assign(buffer, static_cast<std::size_t>(got));
  }
  if (head.compare(0, 2, "#!") != 0) return false;
  const std::size_t lineEnd = head.find('\n');
  const std::string line =
      head.substr(2, lineEnd == std::string::npos ? std::string::npos : lineEnd - 2);
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t begin = line.find_first_not_of(" \t", at);
    if (begin == std::string::npos) break;
    const std::size_t end = line.find_first_of(" \t", begin);
    words.push_back(line.substr(begin, end == std::string::npos ? std::string::npos : end - begin));
    at = end == std::string::npos ? line.size() : end;
  }
  if (words.empty()) return false;
  if (reader.Canonical(words[0]) == interpreter) return true;
  return BaseName(words[0]) == "env" && words.size() > 1 && BaseName(interpreter) == words[1];
}

// The script an interpreter runs: its first argument that is not an option, taken from the
// process's own working folder when it is relative; it counts only when it is a script of that
// interpreter.
std::string ScriptOf(ProcReader& reader, const std::string& proc, const std::string& interpreter) {
  const std::string commandLine = reader.Read(proc + "/cmdline");
  std::size_t start = commandLine.find('\0');
  while (start != std::string::npos && start + 1 < commandLine.size()) {
    const std::size_t end = commandLine.find('\0', start + 1);
    const std::string argument = commandLine.substr(start + 1, end - start - 1);
    if (!argument.empty() && argument[0] != '-') {
      const std::string script =
          reader.Canonical(argument[0] == '/' ? argument : proc + "/cwd/" + argument);
      return !script.empty() && IsScriptOf(reader, script, interpreter) ? script : std::string();
    }
    start = end;
  }
  return {};
}

bool RunsFromFolder(ProcReader& reader, const std::string& proc,
                    const std::string& canonicalFolder) {
  const std::string program = reader.Canonical(proc + "/exe");
  if (Inside(program, canonicalFolder)) return true;
  return !program.empty() && Inside(ScriptOf(reader, proc, program), canonicalFolder);
}

bool IsClient(ProcReader& reader, pid_t pid, const std::string& canonicalFolder) {
  if (pid <= 0 || pid == getpid()) return false;
  const std::string proc = "/proc/" + std::to_string(pid);
  return HasClientName(reader, proc) && OwnedByUs(reader, proc) && !IsZombie(reader, proc) &&
         RunsFromFolder(reader, proc, canonicalFolder);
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

// Sleeps until one of pids ends or up to wait, whichever comes first: a process's descriptor
// becomes readable as it ends, so the wait ends with it rather than at the next poll.
void AwaitAnyEnd(const std::vector<pid_t>& pids, std::chrono::milliseconds wait) {
  std::vector<files::UniqueFd> held;
  std::vector<pollfd> watched;
  for (const pid_t pid : pids) {
    files::UniqueFd fd = OpenProcess(pid);
    if (!fd) continue;
    watched.push_back({fd.get(), POLLIN, 0});
    held.push_back(std::move(fd));
  }
  if (watched.empty() || watched.size() != pids.size()) {
    std::this_thread::sleep_for(std::min(wait, std::chrono::milliseconds(5)));
    return;
  }
  poll(watched.data(), watched.size(), static_cast<int>(wait.count()));
}

}  // namespace

bool IsClientProcess(pid_t pid, const std::string& canonicalFolder) {
  ProcReader reader;
  return IsClient(reader, pid, canonicalFolder);
}

// The scan has seen the list whole only when it found this process in it, with its details
// readable, and no read failed for want of a descriptor or memory.
ClientScan ScanClientProcesses(const std::string& canonicalFolder) {
  ClientScan scan;
  ProcReader reader;
  const std::unique_ptr<DIR, int (*)(DIR*)> proc(opendir("/proc"), closedir);
  if (!proc) return scan;
  const pid_t self = getpid();
  bool foundSelf = false;
  errno = 0;
  while (const dirent* entry = readdir(proc.get())) {
    char* end = nullptr;
    const long pid = std::strtol(entry->d_name, &end, 10);
    if (*end != '\0' || pid <= 0 || pid > INT_MAX) continue;
    if (pid == self) {
      foundSelf = !reader.Read("/proc/" + std::to_string(pid) + "/status").empty();
      continue;
    }
    if (IsClient(reader, static_cast<pid_t>(pid), canonicalFolder)) {
      scan.pids.push_back(static_cast<pid_t>(pid));
    }
    errno = 0;
  }
  scan.seen = errno == 0 && foundSelf && !reader.faulty;
  return scan;
}

std::vector<pid_t> ClientProcesses(const std::string& canonicalFolder) {
  return ScanClientProcesses(canonicalFolder).pids;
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
    const ClientScan scan = ScanClientProcesses(canonicalFolder);
    const bool gone = scan.seen && scan.pids.empty();
    if (!gone) {
      goneSince.reset();
    } else if (!goneSince) {
      goneSince = now;
    }
    if (goneSince && now - *goneSince >= quietPeriod) return true;
    if (now >= deadline) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    if (!scan.pids.empty()) {
      // Looked at again as soon as one ends, and at the latest after a tenth of a second, for
      // the processes a client may start meanwhile.
      AwaitAnyEnd(scan.pids, std::min(left, std::chrono::milliseconds(100)));
    } else {
      std::this_thread::sleep_for(std::min(left, pollInterval));
    }
  }
}

}  // namespace steam
