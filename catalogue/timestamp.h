// The account file keeps the time of each account's last login as decimal text; this reads it
// as the signed number the date conversion takes.
#pragma once

#include <cstdint>

#include "platform/text/text.h"

namespace catalogue {

// Full-width forms count as their half-width ones; then white space is skipped, an optional sign
// taken and decimal digits read up to the first other character. Text that holds no number
// reads as 0; a number beyond the 64-bit range reads as the nearest end of that range.
[[nodiscard]] std::int64_t ReadTimestamp(const Text& timestamp);

}  // namespace catalogue
