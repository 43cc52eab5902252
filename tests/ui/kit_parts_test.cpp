// The kit's plain parts: reading theme packages and picking a picture from an ICO file.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/ico_file.h"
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
      "window.background = FFFFFF\n",            // no first line
      "tallowfen-theme 2\naccent = FFFFFF\n",    // another version
      "tallowfen-theme 1\naccent = FFFFF\n",     // five digits
      "tallowfen-theme 1\naccent = #FFFFFF\n",   // a prefix
      "tallowfen-theme 1\naccent = GGGGGG\n",    // not hex
      "tallowfen-theme 1\ncaption.height = 2x\n",
      "tallowfen-theme 1\ncaption.height = -1\n",
      "tallowfen-theme 1\ncaption.height\n",     // no '='
  };
  for (const char* package : broken) {
    EXPECT_FALSE(ApplyThemePackage(Theme{}, package)) << package;
  }
}

// An ICO file: a header and `sizes.size()` entries, each picture `bytes` long, laid out after
// the directory.
std::string IcoFile(const std::vector<std::pair<int, int>>& sizesAndDepths, std::size_t bytes = 40) {
  std::string file = {0, 0, 1, 0, static_cast<char>(sizesAndDepths.size()), 0};
  std::size_t offset = 6 + 16 * sizesAndDepths.size();
  for (const auto& [size, depth] : sizesAndDepths) {
    const char entry[16] = {static_cast<char>(size == 256 ? 0 : size), static_cast<char>(size == 256 ? 0 : size),
                            0, 0, 1, 0, static_cast<char>(depth), 0,
                            static_cast<char>(bytes), 0, 0, 0,
                            static_cast<char>(offset & 0xFF), static_cast<char>(offset >> 8), 0, 0};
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
      {{{16, 32}}, 24, 0},                       // only one: scaled up
      {{{32, 32}, {16, 32}, {48, 32}}, 24, 0},   // 32 is the smallest that covers 24
      {{{32, 32}, {16, 32}, {48, 32}}, 64, 2},   // none covers: the largest
      {{{16, 8}, {16, 32}}, 16, 1},              // same size: the deeper colour
      {{{256, 32}, {48, 32}}, 200, 0},           // a width byte of 0 is 256
  };
  for (const Case& c : cases) {
    const std::string file = IcoFile(c.pictures);
    const auto picked = ui::PickIcoPicture(Bytes(file), c.wanted);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->offset, 6 + 16 * c.pictures.size() + 40 * static_cast<std::size_t>(c.expectedIndex))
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
  for (const std::string& file : {truncatedPicture, truncatedDirectory, notAnIcon, noPictures, std::string()}) {
    EXPECT_FALSE(ui::PickIcoPicture(Bytes(file), 16)) << file.size() << " bytes";
  }
}

}  // namespace
