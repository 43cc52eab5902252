// Picking the picture to draw from an ICO file held in memory (the launch button's icon): the
// system loads single pictures from memory but not whole files. Plain C++, no <windows.h>.
#pragma once

#include <cstddef>
#include <optional>

#include "platform/text/text.h"

namespace ui {

struct IcoPicture {
  std::size_t offset = 0;  // of the picture's bytes (BMP header or PNG) within the file
  std::size_t size = 0;
  int width = 0;
  int height = 0;
  int bitCount = 0;
};

// The smallest picture at least `wantedSize` pixels wide, else the largest; at equal size the
// deepest colour. Empty when the file is not a well-formed ICO file.
[[nodiscard]] std::optional<IcoPicture> PickIcoPicture(const ByteSet& file,
                                                       int wantedSize) noexcept;

}  // namespace ui
