#include "platform/time/local_offset.h"

#include <ctime>

// tzset first so that a TZ set after start-up is honoured; localtime_r alone may keep the zone it
// read the first time. tm_gmtoff carries daylight saving when it is in force now.
std::int64_t LocalOffsetTicksNow() noexcept {
  tzset();
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return 0;
  return static_cast<std::int64_t>(local.tm_gmtoff) * 10'000'000;
}
