// Linked into the programs users run: the program writes no log and shows nothing of its own, so
// a fault that reaches a boundary ends only in the operation's empty result.
#include "platform/fault/fault_boundary.h"

namespace fault {

void ReportFault(const char* /*boundary*/, const char* /*what*/) noexcept {}

}  // namespace fault
