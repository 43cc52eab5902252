// Lists that come out of the engine as one text, each item followed by a mark.
#pragma once

#include <string_view>
#include <vector>

#include "platform/text/text.h"

// The pieces of a list in which every item is followed by `mark`: no empty piece after the last,
// an empty piece between two marks stays one, empty text gives none. The marks used ("," and
// "/n") begin below 0x40, so no byte of them can be the trail byte of a double-byte character,
// and a plain search finds only whole marks.
[[nodiscard]] inline std::vector<Text> SplitAfterEach(const Text& list, std::string_view mark) {
  std::vector<Text> pieces;
  std::size_t start = 0;
  while (start < list.size()) {
    const std::size_t at = list.find(mark, start);
    if (at == Text::npos) {
      pieces.push_back(list.substr(start));
      break;
    }
    pieces.push_back(list.substr(start, at - start));
    start = at + mark.size();
  }
  return pieces;
}
