// The kit's look, read from a theme package: colours and metrics the window frame and the
// controls are drawn with. Kept free of <windows.h> so the parser is plain, testable C++.
//
// A theme package is UTF-8 (in practice ASCII) text:
//
//   tallowfen-theme 1          first line, exactly: the format and its version
//   ; a comment                 lines starting with ';' and blank lines are skipped
//   key = value                 one setting a line; blanks around '=' and at the ends are trimmed
//
// A value is a colour written as six hex digits RRGGBB (no prefix) or a whole number (metrics,
// in pixels at 96 DPI, or milliseconds). Keys the kit does not know are skipped, so a newer
// package still loads; a known key with a value of the wrong form rejects the whole package, so a
// typo never silently draws half a theme. A package only overrides what it names: the default
// theme sets the kit-wide look and a window's theme is laid over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace ui {

struct Colour {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend bool operator==(const Colour&, const Colour&) = default;
};

struct Theme {
  // The window.
  Colour background{0xFF, 0xFF, 0xFF};
  Colour border{0xC8, 0xCB, 0xD2};
  int captionHeight = 30;
  int titleIndent = 10;
  Colour title{0x33, 0x36, 0x3D};
  int sysButtonWidth = 32;
  Colour sysGlyph{0x55, 0x59, 0x61};
  Colour sysHover{0xE6, 0xE8, 0xEC};
  Colour sysPressed{0xD2, 0xD5, 0xDB};
  Colour closeHover{0xE8, 0x11, 0x23};
  Colour closePressed{0xB8, 0x0E, 0x1C};
  Colour closeGlyphHot{0xFF, 0xFF, 0xFF};
  int fadeMs = 180;

  // The controls.
  Colour text{0x1F, 0x23, 0x29};
  Colour disabledText{0xA0, 0xA4, 0xAB};
  Colour accent{0x2F, 0x7C, 0xE0};
  int cornerRadius = 4;
  Colour buttonFace{0xF2, 0xF4, 0xF7};
  Colour buttonHover{0xE6, 0xEF, 0xFC};
  Colour buttonPressed{0xCF, 0xE0, 0xF8};
  Colour buttonBorder{0xC3, 0xC8, 0xD0};
  Colour fieldFace{0xFF, 0xFF, 0xFF};
  Colour fieldBorder{0xC3, 0xC8, 0xD0};
  Colour arrow{0x6B, 0x71, 0x7B};
  Colour listBackground{0xFF, 0xFF, 0xFF};
  Colour listSelected{0x2F, 0x7C, 0xE0};
  Colour listSelectedText{0xFF, 0xFF, 0xFF};

  friend bool operator==(const Theme&, const Theme&) = default;
};

// Lays the package over `base`. Empty when the package is not one (wrong first line) or when a
// known key has a malformed value; `base` is then left for the caller to use unchanged.
[[nodiscard]] std::optional<Theme> ApplyThemePackage(const Theme& base, std::string_view package);

}  // namespace ui
