// Puts a test in a time zone. Natively the zone is changed inside the test process; under Wine
// the zone is fixed when a process starts, so ctest runs the program once per zone (TZ in its
// environment) and the cases written for another zone skip.
#pragma once

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace time_zone {

// True when the process now runs in the POSIX zone `tz` (such as "CST-8").
inline bool Use(const char* tz) {
#ifdef _WIN32
  const char* current = std::getenv("TZ");
  return current != nullptr && std::strcmp(current, tz) == 0;
#else
  setenv("TZ", tz, 1);
  tzset();
  return true;
#endif
}

}  // namespace time_zone

#define USE_TIME_ZONE(tz) \
  if (!time_zone::Use(tz)) GTEST_SKIP() << "runs in the " tz " pass"
