/*
 * Copies the text, then folds the copy in place.
 */
#include "platform/text/ascii_case.h"

#include "platform/text/cp936_scan.h"

Text LowerAsciiLetters(std::string_view text) {
  Text lowered(text);
  for (std::size_t i = 0; i < lowered.size();) {
    const std::size_t step = Cp936CharStep(lowered, i);
    // A broken lead byte also lands here, unchanged.
    if (step == 1) lowered[i] = LowerAsciiLetter(lowered[i]);
    i += step;
  }
  return lowered;
}
