/*
 * Copies a rectangle of the screen into a memory bitmap, keeps its pixels in a vector and can
 * write them out as a BMP. Capture looks up the window's rectangle and leaves the rest to
 * CaptureScreen, so another window lying on top is in the picture too. Pixel and SaveBmp both find
 * a pixel at y * width + x, which relies on the top-down rows made here.
 */
#include "tests/support/screenshot.h"

namespace testing_support {

std::optional<Screenshot> Screenshot::Capture(HWND window) {
  RECT area{};
  if (!IsWindow(window) || !GetWindowRect(window, &area)) return std::nullopt;
  return CaptureScreen(area);
}

// CAPTUREBLT makes the system include layered windows, which a plain screen blit leaves out
// on Windows; the window is read at the moment of the call, without bringing it forward.
std::optional<Screenshot> Screenshot::CaptureScreen(const RECT& area) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return std::nullopt;

  HDC screen = GetDC(nullptr);
  if (!screen) return std::nullopt;
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap =
      memory ? CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  std::optional<Screenshot> result;
  if (bitmap && bits) {
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (BitBlt(memory, 0, 0, width, height, screen, area.left, area.top, SRCCOPY | CAPTUREBLT)) {
      // GDI may batch drawing calls; the flush makes sure the blit is done before the bitmap's
      // memory is read directly.
      GdiFlush();
      const auto* source = static_cast<const std::uint32_t*>(bits);
      std::vector<std::uint32_t> pixels(source, source + static_cast<size_t>(width) * height);
      // The top byte of a 32-bit BI_RGB pixel has no defined meaning. Clearing it lets operator==
      // compare colours alone.
      for (auto& p : pixels) p &= 0x00FFFFFF;
      result = Screenshot(width, height, std::move(pixels));
    }
    // A bitmap can't be deleted properly while it is selected into a device context, so the old
    // one goes back first.
    SelectObject(memory, previous);
  }
  if (bitmap) DeleteObject(bitmap);
  if (memory) DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return result;
}

COLORREF Screenshot::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return CLR_INVALID;
  const std::uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
  // COLORREF keeps red in the low byte, the reverse of the stored order: 0x000AC81E becomes
  // RGB(10, 200, 30).
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool Screenshot::SaveBmp(const std::wstring& path) const {
  // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and give 16, while 200
  // pixels give 600 with no padding.
  const int rowBytes = (width_ * 3 + 3) & ~3;
  const DWORD imageBytes = static_cast<DWORD>(rowBytes) * height_;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  file.bfSize = file.bfOffBits + imageBytes;
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = width_;
  header.biHeight = height_;  // bottom-up, the form every reader knows
  header.biPlanes = 1;
  header.biBitCount = 24;
  header.biCompression = BI_RGB;
  header.biSizeImage = imageBytes;

  std::vector<unsigned char> image(imageBytes, 0);
  for (int y = 0; y < height_; ++y) {
    // Turns the rows over: with a height of 150, y = 0 is written as row 149.
    unsigned char* row = image.data() + static_cast<size_t>(height_ - 1 - y) * rowBytes;
    for (int x = 0; x < width_; ++x) {
      const std::uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
      row[x * 3 + 0] = p & 0xFF;
      row[x * 3 + 1] = (p >> 8) & 0xFF;
      row[x * 3 + 2] = (p >> 16) & 0xFF;
    }
  }

  HANDLE out = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (out == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // After a failed or short write the later ones are skipped, but the handle is still closed; the
  // incomplete file stays on disk.
  bool ok = WriteFile(out, &file, sizeof file, &written, nullptr) && written == sizeof file;
  ok = ok && WriteFile(out, &header, sizeof header, &written, nullptr) && written == sizeof header;
  ok = ok && WriteFile(out, image.data(), imageBytes, &written, nullptr) && written == imageBytes;
  CloseHandle(out);
  return ok;
}

}  // namespace testing_support
