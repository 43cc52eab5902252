// One switch at a time per client folder on Windows: a named mutex of this session keyed on the
// client's folder, which every switch of that folder takes before it looks at the client and
// holds until the client has been started again. The system lets it go with the process,
// however it ends.
#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>

#include "platform/win32/handles.h"
#include "steam/switch_request.h"

namespace steam {

class SwitchLock {
 public:
  // Takes the lock of the folder whose ClientFolderKey is folderKey, waiting up to wait for
  // another switch to let it go; told is called once when the wait begins. Held() says whether it
  // was taken.
  SwitchLock(const std::wstring& folderKey, std::chrono::milliseconds wait,
             const std::function<void(const SwitchStep&)>& told);
  ~SwitchLock();
  SwitchLock(const SwitchLock&) = delete;
  SwitchLock& operator=(const SwitchLock&) = delete;

  [[nodiscard]] bool Held() const { return held_; }
  // Why it was not taken, in English.
  [[nodiscard]] const std::string& Reason() const { return reason_; }

 private:
  win32::UniqueKernelHandle mutex_;
  bool held_ = false;
  std::string reason_;
};

}  // namespace steam
