#include "steam/windows/switch_lock.h"

#include "platform/win32/wide.h"

namespace steam {
namespace {

// The mutex's name: a hash of the folder's key, since a name may not hold a backslash and the
// folder may be longer than a name may be. Letter case is folded first, as paths ignore it.
std::wstring MutexName(const std::wstring& folderKey) {
  std::wstring folded = folderKey;
  CharUpperBuffW(folded.data(), static_cast<DWORD>(folded.size()));
  unsigned long long hash = 14695981039346656037ULL;  // FNV-1a over the UTF-16 units
  for (const wchar_t unit : folded) hash = (hash ^ static_cast<unsigned>(unit)) * 1099511628211ULL;
  wchar_t name[64];
  wsprintfW(name, L"Local\\TallowfenSwitch.%08lx%08lx", static_cast<unsigned long>(hash >> 32),
            static_cast<unsigned long>(hash & 0xFFFFFFFFULL));
  return name;
}

}  // namespace

// A mutex abandoned by a switch that was ended is taken as free: the client's files were left
// whole by it, whatever step it was at.
SwitchLock::SwitchLock(const std::wstring& folderKey, std::chrono::milliseconds wait,
                       const std::function<void(const SwitchStep&)>& told) {
  const std::string folder = win32::Utf8FromWideText(folderKey);
  mutex_.reset(CreateMutexW(nullptr, FALSE, MutexName(folderKey).c_str()));
  if (!mutex_) {
    reason_ = "the switch's lock of " + folder + " cannot be made (system error " +
              std::to_string(GetLastError()) + ")";
    return;
  }
  DWORD waited = WaitForSingleObject(mutex_.get(), 0);
  if (waited == WAIT_TIMEOUT) {
    if (told) told({SwitchStep::Kind::kWaitingForOtherSwitch, folder, wait});
    waited = WaitForSingleObject(mutex_.get(), static_cast<DWORD>(wait.count()));
  }
  if (waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED) {
    held_ = true;
    return;
  }
  reason_ = waited == WAIT_TIMEOUT
                ? "another switch of " + folder + " is still under way after " +
                      std::to_string(wait.count() / 1000) + " s; nothing was done"
                : "the switch's lock of " + folder + " cannot be taken (system error " +
                      std::to_string(GetLastError()) + ")";
}

SwitchLock::~SwitchLock() {
  if (held_) ReleaseMutex(mutex_.get());
}

}  // namespace steam
