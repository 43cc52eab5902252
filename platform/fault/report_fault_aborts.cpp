// Linked into the tests and the fuzzers: a fault that reaches a boundary ends the process with
// its message, so it shows as a failed test or a fuzzer's crash instead of an empty result.
#include <cstdio>
#include <cstdlib>

#include "platform/fault/fault_boundary.h"

namespace fault {

void ReportFault(const char* boundary, const char* what) noexcept {
  std::fprintf(stderr, "fault at %s: %s\n", boundary, what != nullptr ? what : "");
  std::fflush(stderr);
  std::abort();
}

}  // namespace fault
