#include "steam/linux/switch_lock.h"

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace steam {

// flock on the folder itself: nothing is made in the user's client folder for it, and the lock
// is tied to this process's open folder, which no child inherits (O_CLOEXEC).
SwitchLock::SwitchLock(const std::string& folder, std::chrono::milliseconds wait,
                       const std::function<void(const SwitchStep&)>& told) {
  std::string locked = folder + "/config";
  fd_.Reset(open(locked.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd_) {
    locked = folder;
    fd_.Reset(open(locked.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  }
  if (!fd_) {
    reason_ = locked + " cannot be opened to hold the switch's lock: " + std::strerror(errno);
    return;
  }
  const auto deadline = std::chrono::steady_clock::now() + wait;
  bool toldWaiting = false;
  for (;;) {
    if (flock(fd_.get(), LOCK_EX | LOCK_NB) == 0) {
      held_ = true;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) {
      reason_ = locked + " cannot be locked for the switch: " + std::strerror(errno);
      return;
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      reason_ = "another switch of " + folder + " is still under way after " +
                std::to_string(wait.count() / 1000) + " s; nothing was done";
      return;
    }
    if (!toldWaiting && told) {
      told({SwitchStep::Kind::kWaitingForOtherSwitch, folder, wait});
      toldWaiting = true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

}  // namespace steam
