// One switch at a time per client folder: a lock on the folder's config/ (or the folder itself),
// which every switch of that folder takes before it looks at the client and holds until the
// client has been started again. The system lets the lock go with the process, however it ends.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/file/file_error_posix.h"
#include "steam/switch_request.h"

namespace steam {

class SwitchLock {
 public:
  // Takes the lock on folder, waiting up to wait for another switch to let it go; told is
  // called once when the wait begins. Held() says whether it was taken.
  SwitchLock(const std::string& folder, std::chrono::milliseconds wait,
             const std::function<void(const SwitchStep&)>& told);

  [[nodiscard]] bool Held() const { return held_; }
  // Why it was not taken, in English.
  [[nodiscard]] const std::string& Reason() const { return reason_; }

 private:
  files::UniqueFd fd_;
  bool held_ = false;
  std::string reason_;
};

}  // namespace steam
