// The local time-zone offset in force now: what the system adds to a UTC file time to give local
// time. Dates of past logins are shown with today's offset and daylight-saving state, as the
// system's own file-time conversion does, so the offset is asked for "now", never for a date.
#pragma once

#include <cstdint>

// Local time minus UTC, in file-time ticks (100-nanosecond intervals).
[[nodiscard]] std::int64_t LocalOffsetTicksNow() noexcept;
