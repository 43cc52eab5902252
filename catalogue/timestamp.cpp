#include "catalogue/timestamp.h"

#include <limits>

#include "platform/text/half_width.h"

namespace catalogue {

namespace {

bool IsSpace(char c) noexcept {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

}  // namespace

// Digits are gathered as a negative number so that the most negative value fits; a value that
// overflows stays at the end of the range rather than wrapping into an unrelated date.
std::int64_t ReadTimestamp(const Text& timestamp) {
  const Text text = HalfWidthText(timestamp);
  std::size_t at = 0;
  while (at < text.size() && IsSpace(text[at])) ++at;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';

  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  std::int64_t value = 0;  // minus the digits read so far
  bool overflow = false;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    const int digit = text[at] - '0';
    if (overflow || value < (kMin + digit) / 10) {
      overflow = true;
      continue;
    }
    value = value * 10 - digit;
  }
  if (overflow) return negative ? kMin : kMax;
  if (negative) return value;
  return value == kMin ? kMax : -value;
}

}  // namespace catalogue
