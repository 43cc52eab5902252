#include "json/number_text.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) noexcept { return c >= '0' && c <= '9'; }

std::size_t SkipDigits(const Text& text, std::size_t at) noexcept {
  while (at < text.size() && IsDigit(text[at])) ++at;
  return at;
}

}  // namespace

// Digits gather as a negative number, so the most negative value fits.
std::int64_t LeadingInteger(const Text& text, std::int64_t lowest, std::int64_t highest) noexcept {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  std::int64_t value = 0;
  bool overflow = false;
  for (; at < text.size() && IsDigit(text[at]); ++at) {
    const int digit = text[at] - '0';
    if (value < (kMin + digit) / 10) {
      overflow = true;
      break;
    }
    value = value * 10 - digit;
  }
  if (overflow) return negative ? lowest : highest;
  if (!negative) {
    if (value == kMin) return highest;
    value = -value;
  }
  if (value < lowest) return lowest;
  if (value > highest) return highest;
  return value;
}

double LeadingDouble(const Text& text) noexcept {
  std::size_t at = 0;
  bool negative = false;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
  const std::size_t begin = at;
  const std::size_t point = SkipDigits(text, begin);
  std::size_t end = point;
  bool fraction = false;
  if (point < text.size() && text[point] == '.') {
    const std::size_t fractionEnd = SkipDigits(text, point + 1);
    if (fractionEnd > point + 1) {
      end = fractionEnd;
      fraction = true;
    }
  }
  if (point == begin && !fraction) return 0.0;  // no digit at all
  const std::size_t digitsEnd = end;
  std::int64_t exponent = 0;
  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t digits = end + 1;
    if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
    const std::size_t exponentEnd = SkipDigits(text, digits);
    if (exponentEnd > digits) {
      exponent = LeadingInteger(text.substr(end + 1, exponentEnd - end - 1), -100000, 100000);
      end = exponentEnd;
    }
  }
  double value = 0.0;
  const auto read = std::from_chars(text.data() + begin, text.data() + end, value);
  if (read.ec == std::errc::result_out_of_range) {
    // Beyond the range one way or the other: the power of ten of the first non-zero digit says
    // which.
    std::int64_t order = 0;
    bool nonZero = false;
    for (std::size_t i = begin; i < point; ++i) {
      if (text[i] != '0') {
        order = static_cast<std::int64_t>(point - i) - 1;
        nonZero = true;
        break;
      }
    }
    for (std::size_t i = point + 1; fraction && !nonZero && i < digitsEnd; ++i) {
      if (text[i] != '0') {
        order = -static_cast<std::int64_t>(i - point);
        nonZero = true;
      }
    }
    value = (nonZero && order + exponent >= 0) ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (read.ec != std::errc()) {
    value = 0.0;
  }
  return negative ? -value : value;
}

float NarrowToFloat(double value) noexcept {
  // Halfway between the largest float and the next power of two rounds up, to infinity.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) >= kOverflow) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    return value > 0 ? kInfinity : -kInfinity;
  }
  return static_cast<float>(value);
}

std::int32_t TruncatedInt32(double value) noexcept {
  if (std::isnan(value)) return 0;
  if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
  if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

bool IsDecimalNumber(const Text& text) noexcept {
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  if (at >= text.size() || !IsDigit(text[at])) return false;
  at = text[at] == '0' ? at + 1 : SkipDigits(text, at);
  if (at < text.size() && text[at] == '.') {
    const std::size_t fraction = SkipDigits(text, at + 1);
    if (fraction == at + 1) return false;
    at = fraction;
  }
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
    ++at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t exponent = SkipDigits(text, at);
    if (exponent == at) return false;
    at = exponent;
  }
  return at == text.size();
}

// Six decimals alone would store 1e-7 as 0 and 0.1 + 0.2 as 0.3. They are kept wherever they
// lose nothing, so every value with at most six decimals has its six-decimal text, and large
// integers keep all their digits as six decimals write them.
Text SixDecimalsText(double value) {
  char buffer[400];  // the longest fixed form: about 310 digits before the point
  const auto written =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
  if (written.ec != std::errc()) return Text();
  Text text(buffer, written.ptr);
  const std::size_t point = text.find('.');
  if (point != Text::npos) {
    std::size_t keep = text.size();
    while (keep > point + 1 && text[keep - 1] == '0') --keep;
    if (keep == point + 1) keep = point;
    text.resize(keep);
  }
  return text;
}

Text DoubleText(double value) {
  const Text text = SixDecimalsText(value);
  if (!text.empty()) {
    double back = 0.0;
    const char* first = text.data() + (text[0] == '-' ? 1 : 0);
    const auto read = std::from_chars(first, text.data() + text.size(), back);
    if (text[0] == '-') back = -back;
    if (read.ec == std::errc() && back == value && std::signbit(back) == std::signbit(value)) {
      return text;
    }
  }
  char buffer[400];  // the longest shortest fixed form: about 330 digits after the point
  const auto shortest =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  if (shortest.ec != std::errc()) return Text();
  return Text(buffer, shortest.ptr);
}
