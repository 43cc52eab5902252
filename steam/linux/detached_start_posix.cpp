#include "steam/linux/detached_start.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/file/file_error_posix.h"

namespace steam {
namespace {

// Between fork and exec only async-signal-safe calls: the fault goes back as one errno value
// through a pipe that closes by itself when the exec succeeds.
[[noreturn]] void ReportAndExit(int pipeFd, int code) {
  ssize_t ignored = write(pipeFd, &code, sizeof code);
  static_cast<void>(ignored);
  _exit(127);
}

[[noreturn]] void RunGrandchild(char* const* argv, const char* workingFolder, int pipeFd) {
  if (setsid() < 0) ReportAndExit(pipeFd, errno);
  const int devNull = open("/dev/null", O_RDWR);
  if (devNull < 0) ReportAndExit(pipeFd, errno);
  for (int stream = 0; stream < 3; ++stream) {
    if (dup2(devNull, stream) < 0) ReportAndExit(pipeFd, errno);
  }
  if (devNull > 2) close(devNull);
  if (workingFolder[0] != '\0' && chdir(workingFolder) != 0) ReportAndExit(pipeFd, errno);
  // The client starts with the signals a fresh program has.
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);
  execv(argv[0], argv);
  ReportAndExit(pipeFd, errno);
}

}  // namespace

bool StartDetached(const std::vector<std::string>& argv, const std::string& workingFolder,
                   std::string* reason) {
  const auto fail = [reason](const std::string& why) {
    if (reason) *reason = why;
    return false;
  };
  if (argv.empty()) return fail("no program to start");
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return fail(std::string("no pipe: ") + std::strerror(errno));
  files::UniqueFd readEnd(fds[0]);
  files::UniqueFd writeEnd(fds[1]);

  const pid_t child = fork();
  if (child < 0) return fail(std::string("cannot fork: ") + std::strerror(errno));
  if (child == 0) {
    const pid_t grandchild = fork();
    if (grandchild < 0) ReportAndExit(writeEnd.get(), errno);
    if (grandchild == 0) RunGrandchild(pointers.data(), workingFolder.c_str(), writeEnd.get());
    _exit(0);
  }
  writeEnd.Reset();
  int status = 0;
  while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }

  int code = 0;
  ssize_t got;
  do {
    got = read(readEnd.get(), &code, sizeof code);
  } while (got < 0 && errno == EINTR);
  if (got == static_cast<ssize_t>(sizeof code)) {
    return fail("cannot start " + argv[0] + ": " + std::strerror(code));
  }
  return true;
}

}  // namespace steam
