// What the harnesses share: a check that stops the run with a message (libFuzzer then keeps the
// input that broke it), and the code page 936 facts the oracles rely on.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "platform/text/cp936_scan.h"

#define FUZZ_CHECK(condition)                                                            \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace fuzz {

// Every lead byte has its trail byte.
inline bool IsWellFormedCp936(std::string_view text) noexcept {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t width = Cp936CharWidth(text, i);
    if (width == 0) return false;
    i += width;
  }
  return true;
}

// Whether c stands anywhere in the text as a character of its own.
inline bool HasSingleByteChar(std::string_view text, char c) noexcept {
  for (std::size_t i = 0; i < text.size(); i += Cp936CharStep(text, i)) {
    if (text[i] == c && Cp936CharStep(text, i) == 1) return true;
  }
  return false;
}

inline std::string_view AsText(const unsigned char* data, std::size_t size) noexcept {
  return std::string_view(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
