// The date of an account's last login as the user reads it: the client's timestamp turned into
// the local calendar date, and that date written out in Chinese.
#pragma once

#include <cstdint>

#include "platform/text/text.h"

namespace catalogue {

struct DateTime {
  int year = 0;
  int month = 0;
  int day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// A calendar split of a file time (100-nanosecond ticks since 1601-01-01, UTC or local). A tick
// count with the top bit set can't be split: ok is false and every field 0, as with the system's
// own split.
struct SplitTime {
  bool ok = false;
  DateTime time;
};
[[nodiscard]] SplitTime SplitFileTime(std::int64_t ticks) noexcept;

// The timestamp scaled by its digit count to a file time, moved by the given local offset (in
// ticks) and cut to its date at 00:00:00, within the bounds of the date type.
[[nodiscard]] DateTime TimestampToLocalDate(std::int64_t timestamp,
                                            std::int64_t offsetTicks) noexcept;

// As above with the local offset in force now.
[[nodiscard]] DateTime TimestampToLocalDate(std::int64_t timestamp) noexcept;

// "Y年M月D日", followed by the time of day down to its last non-zero part.
[[nodiscard]] Text DateToText(const DateTime& date);

}  // namespace catalogue
