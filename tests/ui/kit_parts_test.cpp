// The kit's plain parts: reading theme packages, picking a picture from an ICO file, and the
// shapes it paints into pixels itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ui/ico_file.h"
#include "platform/ui/raster.h"
#include "platform/ui/theme.h"

namespace {

using ui::ApplyThemePackage;
using ui::Colour;
using ui::Theme;

TEST(ThemePackage, LaysItsSettingsOverTheBase) {
  const auto theme = ApplyThemePackage(Theme{},
                                       "tallowfen-theme 1\r\n"
                                       "; a comment\r\n"
                                       "\r\n"
                                       "  window.background =  FEFEFF \r\n"
                                       "caption.height=24\n"
                                       "accent = 0a0B0c\n"
                                       "a.key.of.a.later.version = anything at all\n");
  ASSERT_TRUE(theme);
  EXPECT_EQ(theme->background, (Colour{0xFE, 0xFE, 0xFF}));
  EXPECT_EQ(theme->captionHeight, 24);
  EXPECT_EQ(theme->accent, (Colour{0x0A, 0x0B, 0x0C}));
  EXPECT_EQ(theme->buttonFace, Theme{}.buttonFace) << "what the package does not name stays";
}

TEST(ThemePackage, RejectsWhatIsNotAPackageOrHasAMalformedValue) {
  const char* const broken[] = {
      "",
      "window.background = FFFFFF\n",           // no first line
      "tallowfen-theme 2\naccent = FFFFFF\n",   // another version
      "tallowfen-theme 1\naccent = FFFFF\n",    // five digits
      "tallowfen-theme 1\naccent = #FFFFFF\n",  // a prefix
      "tallowfen-theme 1\naccent = GGGGGG\n",   // not hex
      "tallowfen-theme 1\ncaption.height = 2x\n",
      "tallowfen-theme 1\ncaption.height = -1\n",
      "tallowfen-theme 1\ncaption.height\n",  // no '='
  };
  for (const char* package : broken) {
    EXPECT_FALSE(ApplyThemePackage(Theme{}, package)) << package;
  }
}

// An ICO file: a header and `sizes.size()` entries, each picture `bytes` long, laid out after
// the directory.
std::string IcoFile(const std::vector<std::pair<int, int>>& sizesAndDepths,
                    std::size_t bytes = 40) {
  std::string file = {0, 0, 1, 0, static_cast<char>(sizesAndDepths.size()), 0};
  std::size_t offset = 6 + 16 * sizesAndDepths.size();
  for (const auto& [size, depth] : sizesAndDepths) {
    const char entry[16] = {static_cast<char>(size == 256 ? 0 : size),
                            static_cast<char>(size == 256 ? 0 : size),
                            0,
                            0,
                            1,
                            0,
                            static_cast<char>(depth),
                            0,
                            static_cast<char>(bytes),
                            0,
                            0,
                            0,
                            static_cast<char>(offset & 0xFF),
                            static_cast<char>(offset >> 8),
                            0,
                            0};
    file.append(entry, 16);
    offset += bytes;
  }
  file.append(bytes * sizesAndDepths.size(), '\0');
  return file;
}

ByteSet Bytes(const std::string& text) { return ByteSet(text.begin(), text.end()); }

TEST(IcoFile, PicksTheSmallestPictureAtLeastAsLargeElseTheLargest) {
  struct Case {
    std::vector<std::pair<int, int>> pictures;
    int wanted;
    int expectedIndex;
  };
  const Case cases[] = {
      {{{16, 32}}, 16, 0},
      {{{16, 32}}, 24, 0},                      // only one: scaled up
      {{{32, 32}, {16, 32}, {48, 32}}, 24, 0},  // 32 is the smallest that covers 24
      {{{32, 32}, {16, 32}, {48, 32}}, 64, 2},  // none covers: the largest
      {{{16, 8}, {16, 32}}, 16, 1},             // same size: the deeper colour
      {{{256, 32}, {48, 32}}, 200, 0},          // a width byte of 0 is 256
  };
  for (const Case& c : cases) {
    const std::string file = IcoFile(c.pictures);
    const auto picked = ui::PickIcoPicture(Bytes(file), c.wanted);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->offset,
              6 + 16 * c.pictures.size() + 40 * static_cast<std::size_t>(c.expectedIndex))
        << "wanted " << c.wanted;
  }
}

TEST(IcoFile, RefusesMalformedFiles) {
  const std::string good = IcoFile({{16, 32}});
  std::string truncatedPicture = good;
  truncatedPicture.resize(good.size() - 1);
  std::string truncatedDirectory = good.substr(0, 10);
  std::string notAnIcon = good;
  notAnIcon[2] = 2;  // a cursor file
  std::string noPictures = good;
  noPictures[4] = 0;
  for (const std::string& file :
       {truncatedPicture, truncatedDirectory, notAnIcon, noPictures, std::string()}) {
    EXPECT_FALSE(ui::PickIcoPicture(Bytes(file), 16)) << file.size() << " bytes";
  }
}

// A pixel surface with a guard band around it, so a write outside the surface shows.
class Canvas {
 public:
  Canvas(int width, int height, std::uint32_t fill)
      : width_(width),
        height_(height),
        pixels_(static_cast<std::size_t>((width + 2 * kGuard) * (height + 2 * kGuard)),
                kGuardValue) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) At(x, y) = fill;
  }
  [[nodiscard]] ui::raster::Surface Surface() {
    return {&At(0, 0), width_, height_, width_ + 2 * kGuard};
  }
  std::uint32_t& At(int x, int y) {
    return pixels_[static_cast<std::size_t>((y + kGuard) * (width_ + 2 * kGuard) + x + kGuard)];
  }
  [[nodiscard]] bool GuardIntact() const {
    const int stride = width_ + 2 * kGuard;
    for (int y = -kGuard; y < height_ + kGuard; ++y)
      for (int x = -kGuard; x < width_ + kGuard; ++x) {
        const bool outside = x < 0 || y < 0 || x >= width_ || y >= height_;
        if (outside &&
            pixels_[static_cast<std::size_t>((y + kGuard) * stride + x + kGuard)] != kGuardValue)
          return false;
      }
    return true;
  }

 private:
  static constexpr int kGuard = 4;
  static constexpr std::uint32_t kGuardValue = 0xABCDEF01;
  int width_;
  int height_;
  std::vector<std::uint32_t> pixels_;
};

constexpr Colour kFace{0xF2, 0xF4, 0xF7};
constexpr Colour kLine{0xC3, 0xC8, 0xD0};
constexpr std::uint32_t kUnder = 0xFEFEFF;

// The outline lies on the rectangle's first and last rows and columns (a RECT's right and bottom
// are outside it), as thick as asked, with the face inside and nothing painted outside.
TEST(RoundedBox, PaintsItsWholeOutlineInsideTheRectangle) {
  struct Case {
    int left, top, right, bottom, radius, thickness;
  };
  const Case cases[] = {
      {0, 0, 80, 40, 4, 1}, {3, 2, 163, 82, 8, 2}, {0, 0, 180, 20, 4, 4}, {1, 1, 9, 9, 0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.right - c.left << " x " << c.bottom - c.top << ", line " << c.thickness);
    Canvas canvas(c.right + 2, c.bottom + 2, kUnder);
    ui::raster::PaintRoundedBox(canvas.Surface(), c.left, c.top, c.right, c.bottom, c.radius,
                                c.thickness, kFace, kLine);
    const int midX = (c.left + c.right) / 2;
    const int midY = (c.top + c.bottom) / 2;
    for (int k = 0; k < c.thickness; ++k) {
      EXPECT_EQ(canvas.At(c.left + k, midY), ui::raster::Packed(kLine)) << "left " << k;
      EXPECT_EQ(canvas.At(c.right - 1 - k, midY), ui::raster::Packed(kLine)) << "right " << k;
      EXPECT_EQ(canvas.At(midX, c.top + k), ui::raster::Packed(kLine)) << "top " << k;
      EXPECT_EQ(canvas.At(midX, c.bottom - 1 - k), ui::raster::Packed(kLine)) << "bottom " << k;
    }
    if (c.right - c.left > 2 * c.thickness) {
      EXPECT_EQ(canvas.At(c.left + c.thickness, midY), ui::raster::Packed(kFace));
      EXPECT_EQ(canvas.At(c.right - 1 - c.thickness, midY), ui::raster::Packed(kFace));
    }
    EXPECT_EQ(canvas.At(c.right, midY), kUnder) << "painted right of the rectangle";
    EXPECT_EQ(canvas.At(midX, c.bottom), kUnder) << "painted below the rectangle";
    if (c.left > 0) {
      EXPECT_EQ(canvas.At(c.left - 1, midY), kUnder);
    }
    EXPECT_TRUE(canvas.GuardIntact());
  }
}

// Rounded corners fade from the line into what was under them: the very corner keeps mostly
// the colour under it, the arc holds shades, and all four corners are alike.
TEST(RoundedBox, AntialiasesItsCornersAlikeOnAllFour) {
  Canvas canvas(40, 20, kUnder);
  ui::raster::PaintRoundedBox(canvas.Surface(), 0, 0, 40, 20, 4, 1, kFace, kLine);
  const std::uint32_t corner = canvas.At(0, 0);
  EXPECT_NE(corner, ui::raster::Packed(kLine));
  EXPECT_EQ(canvas.At(39, 0), corner);
  EXPECT_EQ(canvas.At(0, 19), corner);
  EXPECT_EQ(canvas.At(39, 19), corner);
  int shades = 0;
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) {
      const std::uint32_t p = canvas.At(x, y);
      if (p != kUnder && p != ui::raster::Packed(kLine) && p != ui::raster::Packed(kFace)) ++shades;
      EXPECT_EQ(canvas.At(39 - x, y), p) << "corners differ at " << x << "," << y;
      EXPECT_EQ(canvas.At(x, 19 - y), p) << "corners differ at " << x << "," << y;
    }
  EXPECT_GE(shades, 3);
}

// Shapes reaching past the surface are cut at its edges; degenerate ones paint nothing.
TEST(RasterShapes, StayWithinTheSurface) {
  Canvas canvas(10, 10, kUnder);
  ui::raster::PaintRoundedBox(canvas.Surface(), -5, -5, 15, 15, 6, 2, kFace, kLine);
  ui::raster::PaintRoundedBox(canvas.Surface(), 5, 5, 5, 9, 2, 1, kFace, kLine);
  const ui::raster::PointF line[] = {{-3, -3}, {14, 12}};
  ui::raster::StrokePolyline(canvas.Surface(), line, 2, 3, Colour{0, 0, 0});
  EXPECT_TRUE(canvas.GuardIntact());
}

// A stroke through pixel centres: the pixels on it take the ink, its edges shades, the pixels
// well away from it nothing.
TEST(RasterShapes, StrokesAnAntialiasedPolyline) {
  Canvas canvas(20, 12, 0xFFFFFF);
  const ui::raster::PointF chevron[] = {{4.5f, 3.5f}, {9.5f, 8.5f}, {14.5f, 3.5f}};
  ui::raster::StrokePolyline(canvas.Surface(), chevron, 3, 1.5f, Colour{0x6B, 0x71, 0x7B});
  EXPECT_EQ(canvas.At(9, 8) & 0xFF, 0x7Bu) << "the point is inked";
  EXPECT_EQ(canvas.At(9, 2), 0xFFFFFFu) << "above the point stays clear";
  EXPECT_EQ(canvas.At(0, 11), 0xFFFFFFu);
  int shades = 0;
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 20; ++x) {
      const std::uint32_t blue = canvas.At(x, y) & 0xFF;
      if (blue != 0xFF && blue != 0x7B) ++shades;
    }
  EXPECT_GE(shades, 6);
  EXPECT_TRUE(canvas.GuardIntact());
}

}  // namespace
