// A picture of a window as the screen shows it, taken from the screen's device context, so it
// holds what the user would see (layered windows included) rather than what the window says it
// drew. Kept as 32-bit pixels; saved as a 24-bit BMP that any viewer opens.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

class Screenshot {
 public:
  // The window's rectangle on the screen; nothing when the window is gone or has no area.
  [[nodiscard]] static std::optional<Screenshot> Capture(HWND window);
  // Any rectangle of the screen (for a whole-desktop picture pass the virtual screen's).
  [[nodiscard]] static std::optional<Screenshot> CaptureScreen(const RECT& area);

  bool SaveBmp(const std::wstring& path) const;
  // x, y relative to the window's top-left corner; CLR_INVALID outside the picture.
  [[nodiscard]] COLORREF Pixel(int x, int y) const;
  [[nodiscard]] int Width() const { return width_; }
  [[nodiscard]] bool operator==(const Screenshot& other) const = default;
  [[nodiscard]] int Height() const { return height_; }

 private:
  Screenshot(int width, int height, std::vector<std::uint32_t> pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;  // top-down rows, 0x00RRGGBB
};

}  // namespace testing_support
