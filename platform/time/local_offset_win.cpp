#include "platform/time/local_offset.h"

#include <windows.h>

namespace {

std::int64_t Ticks(const FILETIME& time) noexcept {
  ULARGE_INTEGER value;
  value.LowPart = time.dwLowDateTime;
  value.HighPart = time.dwHighDateTime;
  return static_cast<std::int64_t>(value.QuadPart);
}

}  // namespace

// FileTimeToLocalFileTime applies one bias, the one in force at the moment of the call, whatever
// time it converts; converting the present and taking the difference gives exactly that bias.
std::int64_t LocalOffsetTicksNow() noexcept {
  FILETIME utc;
  GetSystemTimeAsFileTime(&utc);
  FILETIME local;
  if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
  return Ticks(local) - Ticks(utc);
}
