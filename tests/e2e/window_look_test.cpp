// The window as the screen shows it, read pixel by pixel at 96, 144 and 192 DPI: each control's
// outline whole on all four sides, antialiased corners and chevron, a focus cue that differs from
// hover, the launch picture that suits the DPI, and the tooltip clear of its button's caption.
#include <windows.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <vector>

#include "resources/resource_ids.h"
#include "tests/e2e/desktop_look.h"
#include "tests/e2e/switch_e2e.h"

namespace look_e2e {
namespace {

using switch_e2e::Tool;

// MulDiv rounds to the nearest whole number, halves up, so the line is 1 pixel at 96 DPI, 2 at 144
// (from 1.5) and 2 at 192. The floor of 1 keeps a line at very low DPI.
int Line(int dpi) { return std::max(1, MulDiv(1, dpi, 96)); }
int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// The tool at a DPI, its focus cues hidden until the keyboard is used and the pointer away from
// its window.
struct LookedAt {
  // The members below are set up before this body runs, so the DPI and the hidden cues are in
  // force when the tool starts. The account file and the client must be in place first too, hence
  // Tool::Start comes last. If it fails, tool stays empty and aboutButton null, and each test
  // asserts on the tool before using it.
  explicit LookedAt(int dpi) : desktop(static_cast<DWORD>(dpi)) {
    PointerTo(POINT{0, 0});
    steam.WriteAccountFile(switch_e2e::TwoAccounts());
    steam.InstallFakeSteam();
    tool = Tool::Start();
    if (tool) aboutButton = ChildByClassAndText(tool->window, L"Button", Utf16("关于"));
  }
  // Members are destroyed in reverse order: the tool goes first, then the fixture, and the
  // desktop's DPI last.
  DesktopDpi desktop;
  FocusCuesHiddenAtFirst cues;
  SteamFixture steam;
  std::optional<Tool> tool;
  HWND aboutButton = nullptr;
};

// face is the fill expected just inside the outline while the control is neither hovered nor
// pressed.
struct Control {
  const char* name;
  HWND window;
  COLORREF face;
};

// Dereferences at.tool, so call it only after asserting that the tool started.
std::vector<Control> ControlsOf(const LookedAt& at) {
  return {{"list", at.tool->accountList, kFieldFace},
          {"launch", at.tool->launchButton, kButtonFace},
          {"new", at.tool->newButton, kButtonFace},
          {"about", at.aboutButton, kButtonFace}};
}

// True when the colour matches none of the solids, which is how a mixed edge pixel is told from
// background, line or face.
bool Blend(COLORREF colour, std::initializer_list<COLORREF> solids) {
  return std::none_of(solids.begin(), solids.end(),
                      [&](COLORREF s) { return SameColour(colour, s); });
}

// The parameter is the DPI, so every TEST_P below runs once for each value listed at the end.
class WindowLook : public ::testing::TestWithParam<int> {};

TEST_P(WindowLook, EveryControlShowsItsWholeOutlineInsideItsRectangleWithRoundedCorners) {
  const int dpi = GetParam();
  LookedAt at(dpi);
  ASSERT_TRUE(at.tool);
  ASSERT_NE(at.aboutButton, nullptr);
  const auto shot = SettledShot(at.tool->window);
  ASSERT_TRUE(shot);
  SaveShot(*shot, L"outline_" + std::to_wstring(dpi));
  // The expected widths are 272, 408 and 544 pixels. Any other width means the DPI did not take
  // hold, and all the scaled positions below would miss.
  ASSERT_EQ(shot->Width(), Scaled(272, dpi)) << "the tool did not start at " << dpi << " DPI";
  const int line = Line(dpi);
  for (const Control& control : ControlsOf(at)) {
    SCOPED_TRACE(control.name);
    const RECT r = RectInParent(control.window);
    // The sides are sampled at their middles, away from the rounded corners.
    const int midX = (r.left + r.right) / 2;
    const int midY = (r.top + r.bottom) / 2;
    struct Side {
      const char* name;
      int x, y, inwardX, inwardY;
    };
    // A RECT's right and bottom lie one past the last pixel, hence the - 1. The inward step lets
    // one loop walk all four sides.
    const Side sides[] = {{"left", r.left, midY, 1, 0},
                          {"right", r.right - 1, midY, -1, 0},
                          {"top", midX, r.top, 0, 1},
                          {"bottom", midX, r.bottom - 1, 0, -1}};
    for (const Side& side : sides) {
      SCOPED_TRACE(side.name);
      // At 144 DPI this reads pixels 0 and 1 as line; the next check then wants pixel 2 to be the
      // face, so a line too thick fails as well as one too thin.
      for (int k = 0; k < line; ++k) {
        const COLORREF pixel = shot->Pixel(side.x + k * side.inwardX, side.y + k * side.inwardY);
        EXPECT_TRUE(SameColour(pixel, kOutline)) << "line pixel " << k << ": " << Hex(pixel);
      }
      const COLORREF inside =
          shot->Pixel(side.x + line * side.inwardX, side.y + line * side.inwardY);
      EXPECT_TRUE(SameColour(inside, control.face)) << "inside the line: " << Hex(inside);
      // One step outward must already be background, which shows that the outline is not drawn
      // beyond the control's rectangle.
      const COLORREF outside = shot->Pixel(side.x - side.inwardX, side.y - side.inwardY);
      EXPECT_TRUE(SameColour(outside, kBackground)) << "outside the control: " << Hex(outside);
    }
    // Each corner is rounded off and its arc antialiased: the very corner pixel is not the line,
    // and the corner square holds shades between the solid colours.
    const int radius = Scaled(4, dpi);
    // Top-left points of the four squares searched for arcs, 4, 6 or 8 pixels wide depending on
    // the DPI.
    const POINT corners[] = {{r.left, r.top},
                             {r.right - radius, r.top},
                             {r.left, r.bottom - radius},
                             {r.right - radius, r.bottom - radius}};
    for (const POINT& corner : corners) {
      // Counts pixels rather than distinct colours, so two pixels of the same shade are enough.
      int shades = 0;
      for (int y = corner.y; y < corner.y + radius; ++y) {
        for (int x = corner.x; x < corner.x + radius; ++x) {
          if (Blend(shot->Pixel(x, y), {kBackground, kOutline, control.face})) ++shades;
        }
      }
      EXPECT_GE(shades, 2) << "corner at " << corner.x << "," << corner.y << " is not antialiased";
    }
    EXPECT_FALSE(SameColour(shot->Pixel(r.left, r.top), kOutline)) << "a square corner";
    EXPECT_FALSE(SameColour(shot->Pixel(r.right - 1, r.bottom - 1), kOutline)) << "a square corner";
  }
}

// The chevron is a thin V, antialiased: shades of ink, its ends higher than its point.
TEST_P(WindowLook, ChevronIsAnAntialiasedV) {
  const int dpi = GetParam();
  LookedAt at(dpi);
  ASSERT_TRUE(at.tool);
  const auto shot = SettledShot(at.tool->window);
  ASSERT_TRUE(shot);
  const RECT r = RectInParent(at.tool->accountList);
  const int line = Line(dpi);
  // Only the rightmost 22 scaled pixels of the list are searched, which keeps the selected
  // account's text out of the measurement.
  const int left = r.right - Scaled(22, dpi);
  std::set<COLORREF> shades;
  std::vector<double> meanRow;  // per ink column, the ink-weighted mean row
  int firstColumn = -1;
  for (int x = left; x < r.right - line; ++x) {
    double weight = 0;
    double rows = 0;
    for (int y = r.top + line; y < r.bottom - line; ++y) {
      const COLORREF pixel = shot->Pixel(x, y);
      // Ink runs from 0 for a pixel with full red to 1 for the arrow's own colour, so a
      // half-covered edge pixel gives about 0.5.
      const double ink = (255.0 - GetRValue(pixel)) / (255.0 - GetRValue(kArrow));
      if (ink <= 0.02) continue;
      // The tolerance of 6 keeps solid arrow pixels out of the set, leaving the distinct edge
      // shades.
      if (!SameColour(pixel, kArrow, 6)) shades.insert(pixel);
      weight += ink;
      // Weighting by ink places the stroke between rows: equal ink in rows 10 and 11 gives a mean
      // of 10.5.
      rows += ink * y;
    }
    // Takes the first unbroken run of inked columns and stops at the gap after it, so front and
    // back are the two ends of the V.
    if (weight > 0) {
      if (firstColumn < 0) firstColumn = x;
      meanRow.push_back(rows / weight);
    } else if (firstColumn >= 0) {
      break;
    }
  }
  // Needs 8, 12 or 16 columns. It must be an ASSERT, since the reads of front, middle and back
  // below need a vector that is not empty.
  ASSERT_GE(meanRow.size(), static_cast<size_t>(Scaled(8, dpi))) << "no chevron as wide as drawn";
  EXPECT_GE(shades.size(), 2u) << "the chevron's edges are not antialiased";
  const double point = meanRow[meanRow.size() / 2];
  // Rows count downwards, so a higher end has the smaller value. Each end must lie more than 2, 3
  // or 4 rows above the middle, which a flat bar would fail.
  EXPECT_LT(meanRow.front(), point - Scaled(2, dpi)) << "the left arm does not rise";
  EXPECT_LT(meanRow.back(), point - Scaled(2, dpi)) << "the right arm does not rise";
}

// Hidden at first, as on Windows; once the keyboard is used the focused control shows a line
// twice the plain width in the accent colour, while hover keeps the plain width on a lighter face.
TEST_P(WindowLook, KeyboardFocusShowsACueOnceTheKeyboardIsUsedThatDiffersFromHover) {
  const int dpi = GetParam();
  LookedAt at(dpi);
  ASSERT_TRUE(at.tool);
  const Tool& tool = *at.tool;
  const int line = Line(dpi);
  // Reads the pixel k steps in from the control's left edge at half height. The telling one is k
  // == line: face colour with a plain outline, accent colour with the double focus line.
  const auto leftEdge = [&](const Screenshot& shot, HWND control, int k) {
    const RECT r = RectInParent(control);
    return shot.Pixel(r.left + k, (r.top + r.bottom) / 2);
  };

  auto shot = SettledShot(tool.window);
  ASSERT_TRUE(shot);
  // The Tab presses below are counted from the list, so a different starting focus would make the
  // rest meaningless.
  ASSERT_EQ(FocusOf(tool.window), tool.accountList) << "the list has the focus at start";
  EXPECT_TRUE(SameColour(leftEdge(*shot, tool.accountList, 0), kOutline)) << "a cue before any key";
  EXPECT_TRUE(SameColour(leftEdge(*shot, tool.accountList, line), kFieldFace))
      << "a cue before any key";

  PostKey(tool.accountList, VK_TAB);
  // The key is only posted, so the focus moves some time later and has to be waited for.
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(tool.window) == tool.launchButton; }));
  shot = SettledShot(tool.window);
  ASSERT_TRUE(shot);
  SaveShot(*shot, L"focus_" + std::to_wstring(dpi));
  // At 144 DPI pixels 0 to 3 must be accent and pixel 4 the face again, which bounds the cue on
  // both sides.
  for (int k = 0; k < 2 * line; ++k) {
    EXPECT_TRUE(SameColour(leftEdge(*shot, tool.launchButton, k), kAccent))
        << "focused button, line pixel " << k << ": " << Hex(leftEdge(*shot, tool.launchButton, k));
  }
  EXPECT_TRUE(SameColour(leftEdge(*shot, tool.launchButton, 2 * line), kButtonFace));
  EXPECT_TRUE(SameColour(leftEdge(*shot, tool.accountList, line), kFieldFace))
      << "the list kept a cue";

  PointerTo(CentreOnScreen(tool.newButton));
  // Hover is painted some time after the pointer moves, so fresh shots are taken until the accent
  // appears. A shot can fail, hence the test of hovered before it is used.
  ASSERT_TRUE(WaitUntil([&] {
    const auto hovered = SettledShot(tool.window);
    return hovered && SameColour(leftEdge(*hovered, tool.newButton, 0), kAccent);
  })) << "hover shows no accent";
  shot = SettledShot(tool.window);
  ASSERT_TRUE(shot);
  SaveShot(*shot, L"focus_and_hover_" + std::to_wstring(dpi));
  for (int k = 0; k < line; ++k)
    EXPECT_TRUE(SameColour(leftEdge(*shot, tool.newButton, k), kAccent));
  // Hover and focus share the accent colour; this pixel separates them, because a focus cue would
  // cover it.
  EXPECT_TRUE(SameColour(leftEdge(*shot, tool.newButton, line), kButtonHover))
      << "hover reads as focus: " << Hex(leftEdge(*shot, tool.newButton, line));
  EXPECT_TRUE(SameColour(leftEdge(*shot, tool.launchButton, line), kAccent))
      << "the focus cue went";
  PointerTo(POINT{0, 0});

  // Round to the list: its cue is the same double line.
  for (int i = 0; i < 3; ++i) PostKey(tool.window, VK_TAB);
  // Three Tabs lead from the launch button back to the list, so the focus goes round four stops.
  ASSERT_TRUE(WaitUntil([&] { return FocusOf(tool.window) == tool.accountList; }));
  // Both pixels are judged in the same shot: the first shows the line is wider than plain, the
  // second that it ends after twice the width.
  ASSERT_TRUE(WaitUntil([&] {
    const auto now = SettledShot(tool.window);
    return now && SameColour(leftEdge(*now, tool.accountList, line), kAccent) &&
           SameColour(leftEdge(*now, tool.accountList, 2 * line), kFieldFace);
  })) << "the focused list shows no cue";
}

// The ICO picture of that size carried for the launch button, as straight BGRA rows top-down.
struct Picture {
  int size = 0;
  std::vector<unsigned char> bgra;
};

// Returns nothing when the module, the resource or an entry of this size is missing.
std::optional<Picture> LaunchPicture(int size) {
  // Loaded as data, the executable's resources can be read without running its code.
  const HMODULE module = LoadLibraryExW(TallowfenExe().c_str(), nullptr,
                                        LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  if (!module) return std::nullopt;
  std::optional<Picture> picture;
  const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDR_LAUNCH_ICON), RT_RCDATA);
  const HGLOBAL loaded = found ? LoadResource(module, found) : nullptr;
  const auto* file = static_cast<const unsigned char*>(loaded ? LockResource(loaded) : nullptr);
  const DWORD length = found ? SizeofResource(module, found) : 0;
  // An ICO file starts with a 6-byte header whose last two bytes hold the number of pictures, low
  // byte first.
  const int count = file && length >= 6 ? file[4] | file[5] << 8 : 0;
  for (int i = 0; i < count && !picture; ++i) {
    // Directory entries of 16 bytes follow the header. Byte 0 is the picture's width and bytes 12
    // to 15 the offset of its data from the start of the file.
    const unsigned char* entry = file + 6 + 16 * i;
    if (entry[0] != size) continue;
    DWORD offset = 0;
    std::memcpy(&offset, entry + 12, sizeof offset);
    Picture p{size, std::vector<unsigned char>(static_cast<size_t>(size) * size * 4)};
    const unsigned char* rows = file + offset + 40;  // after the bitmap header, bottom-up
    for (int y = 0; y < size; ++y) {
      // Turns the rows over: for a size of 16, row 0 is copied from stored row 15. At four bytes a
      // pixel the rows need no padding.
      std::memcpy(p.bgra.data() + static_cast<size_t>(y) * size * 4,
                  rows + static_cast<size_t>(size - 1 - y) * size * 4,
                  static_cast<size_t>(size) * 4);
    }
    picture = std::move(p);
  }
  // The resource pointers end with the module, so the pixels were copied into the picture
  // beforehand.
  FreeLibrary(module);
  return picture;
}

// Found where it is drawn on the button, pixel for pixel: the picture of the DPI's size, not a
// smaller one stretched (its opaque pixels, on the button's face, match exactly).
TEST_P(WindowLook, LaunchButtonShowsThePictureOfItsDpisSizeUnstretched) {
  const int dpi = GetParam();
  // 16, 24 or 32 pixels; the carried icon must hold each of these.
  const int size = Scaled(16, dpi);
  const auto picture = LaunchPicture(size);
  ASSERT_TRUE(picture) << "no " << size << " x " << size << " launch picture";
  LookedAt at(dpi);
  ASSERT_TRUE(at.tool);
  const auto shot = SettledShot(at.tool->window);
  ASSERT_TRUE(shot);
  const RECT r = RectInParent(at.tool->launchButton);
  const auto matchesAt = [&](int left, int top) {
    int opaque = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const unsigned char* p = picture->bgra.data() + (static_cast<size_t>(y) * size + x) * 4;
        // Pixels that are not fully opaque are mixed with the button's face on screen, so their
        // stored colour can't be compared.
        if (p[3] != 255) continue;
        ++opaque;
        // The bytes are stored blue, green, red, while RGB takes red first. The first mismatch
        // ends the try, which keeps the search over all positions cheap.
        if (!SameColour(shot->Pixel(left + x, top + y), RGB(p[2], p[1], p[0]), 2)) return false;
      }
    }
    // Without a minimum, a picture with no opaque pixels would match anywhere. At 16 x 16 at least
    // 86 of the 256 pixels must be opaque and match.
    return opaque > size * size / 3;
  };
  // Tries each position where the whole picture fits inside the button, so the test does not
  // depend on the layout of icon and caption.
  bool found = false;
  for (int top = r.top; top + size <= r.bottom && !found; ++top) {
    for (int left = r.left; left + size <= r.right && !found; ++left) found = matchesAt(left, top);
  }
  EXPECT_TRUE(found) << "the " << size << " x " << size << " picture is not drawn as it is";
}

// The tooltip opens below the pointer, clear of the caption, even with the pointer resting on
// the caption's top.
TEST_P(WindowLook, NewButtonsTooltipOpensBelowThePointerClearOfTheCaption) {
  const int dpi = GetParam();
  LookedAt at(dpi);
  ASSERT_TRUE(at.tool);
  const Tool& tool = *at.tool;
  const auto shot = SettledShot(tool.window);
  ASSERT_TRUE(shot);
  const RECT r = RectInParent(tool.newButton);
  int firstInk = -1;
  int lastInk = -1;
  // Skips twice the line width on each side so that the outline is not taken for caption ink.
  for (int y = r.top + 2 * Line(dpi); y < r.bottom - 2 * Line(dpi); ++y) {
    for (int x = r.left + 2 * Line(dpi); x < r.right - 2 * Line(dpi); ++x) {
      if (GetRValue(shot->Pixel(x, y)) < 128) {
        if (firstInk < 0) firstInk = y;
        lastInk = y;
      }
    }
  }
  // Also fails when no ink was found, as both rows are then still -1.
  ASSERT_GT(lastInk, firstInk) << "no caption on the button";
  RECT windowRect{};
  GetWindowRect(tool.window, &windowRect);
  // Rows in the shot count from the window's corner, whereas the pointer needs screen coordinates,
  // so the window's position is added.
  const POINT pointer{windowRect.left + (r.left + r.right) / 2, windowRect.top + firstInk};
  PointerTo(pointer);

  HWND tip = nullptr;
  ASSERT_TRUE(WaitUntil(
      [&] {
        // A tooltip is a top-level window of its own rather than a child of the tool's, so it is
        // looked for by class among the process's windows.
        for (HWND window : TopLevelWindows(tool.program.Id())) {
          if (CompareStringOrdinal(ClassName(window).c_str(), -1, L"tooltips_class32", -1, TRUE) ==
              CSTR_EQUAL) {
            tip = window;
            return true;
          }
        }
        return false;
      },
      15000))
      << "the tooltip did not show";
  RECT tipRect{};
  // The window can be found before it has been given a size, so its rectangle is read until it has
  // some height.
  ASSERT_TRUE(WaitUntil([&] {
    GetWindowRect(tip, &tipRect);
    return tipRect.bottom > tipRect.top;
  }));
  EXPECT_GT(tipRect.top, pointer.y) << "the tip is not below the pointer";
  // Subtracting the window's top puts the tip in the same coordinates as lastInk. Being below the
  // pointer is not enough, since the pointer rests on the caption's first row.
  EXPECT_GT(tipRect.top - windowRect.top, lastInk)
      << "the tip covers the caption: its top at " << tipRect.top - windowRect.top
      << ", the caption's last row " << lastInk;
  // The tip may reach past the window, so the picture covers both. It is kept for viewing only: a
  // failed capture does not fail the test.
  if (const auto withTip = Screenshot::CaptureScreen(
          RECT{windowRect.left, windowRect.top, std::max(windowRect.right, tipRect.right),
               std::max(windowRect.bottom, tipRect.bottom)})) {
    SaveShot(*withTip, L"tooltip_" + std::to_wstring(dpi));
  }
  PointerTo(POINT{0, 0});
}

INSTANTIATE_TEST_SUITE_P(Dpi, WindowLook, ::testing::Values(96, 144, 192),
                         [](const ::testing::TestParamInfo<int>& dpi) {
                           // The DPI becomes the end of the test's name, so a failure tells at
                           // which of the three it happened.
                           return std::to_string(dpi.param);
                         });

}  // namespace
}  // namespace look_e2e
