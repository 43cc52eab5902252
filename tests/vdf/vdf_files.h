// Small helpers the key-value file tests share.
#pragma once

#include <string>
#include <string_view>

namespace vdf_test {

// The same text with every line feed written as carriage return and line feed.
inline std::string WithCrLf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

inline const std::string kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace vdf_test
