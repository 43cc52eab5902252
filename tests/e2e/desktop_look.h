// What the look tests share: the desktop settings a program reads when it starts (the screen's
// DPI, whether focus cues always show), set for the tool started meanwhile and put back after;
// settled screenshots of its window; and the theme's colours as the screen shows them.
#pragma once

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/win32/handles.h"
#include "tests/support/paths.h"
#include "tests/support/screenshot.h"
#include "tests/support/window_reader.h"
#include "tests/support/windows.h"

namespace look_e2e {

using namespace testing_support;

// The colours of the carried themes, as 0x00BBGGRR values.
inline constexpr COLORREF kBackground = RGB(0xFE, 0xFE, 0xFF);
inline constexpr COLORREF kOutline = RGB(0xC3, 0xC8, 0xD0);
inline constexpr COLORREF kAccent = RGB(0x2F, 0x7C, 0xE0);
inline constexpr COLORREF kButtonFace = RGB(0xF2, 0xF4, 0xF7);
inline constexpr COLORREF kButtonHover = RGB(0xE6, 0xEF, 0xFC);
inline constexpr COLORREF kFieldFace = RGB(0xFF, 0xFF, 0xFF);
inline constexpr COLORREF kArrow = RGB(0x6B, 0x71, 0x7B);

// The DPI Wine gives a program that starts while this lives: the current user's LogPixels.
class DesktopDpi {
 public:
  explicit DesktopDpi(DWORD dpi) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key_.put(),
                        nullptr) != ERROR_SUCCESS) {
      ADD_FAILURE() << "can't open the desktop settings";
      return;
    }
    DWORD size = sizeof previous_;
    had_ = RegQueryValueExW(key_.get(), L"LogPixels", nullptr, nullptr,
                            reinterpret_cast<BYTE*>(&previous_), &size) == ERROR_SUCCESS;
    EXPECT_EQ(RegSetValueExW(key_.get(), L"LogPixels", 0, REG_DWORD,
                             reinterpret_cast<const BYTE*>(&dpi), sizeof dpi),
              ERROR_SUCCESS);
  }
  ~DesktopDpi() {
    if (!key_) return;
    if (had_) {
      RegSetValueExW(key_.get(), L"LogPixels", 0, REG_DWORD,
                     reinterpret_cast<const BYTE*>(&previous_), sizeof previous_);
    } else {
      RegDeleteValueW(key_.get(), L"LogPixels");
    }
  }
  DesktopDpi(const DesktopDpi&) = delete;
  DesktopDpi& operator=(const DesktopDpi&) = delete;

 private:
  win32::UniqueRegistryKey key_;
  DWORD previous_ = 0;
  bool had_ = false;
};

// Focus cues as Windows has them out of the box: hidden until the keyboard is used (Wine's own
// default shows them always).
class FocusCuesHiddenAtFirst {
 public:
  FocusCuesHiddenAtFirst() {
    SystemParametersInfoW(SPI_GETKEYBOARDCUES, 0, &previous_, 0);
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0, reinterpret_cast<void*>(FALSE),
                          SPIF_UPDATEINIFILE);
  }
  ~FocusCuesHiddenAtFirst() {
    SystemParametersInfoW(SPI_SETKEYBOARDCUES, 0,
                          reinterpret_cast<void*>(static_cast<INT_PTR>(previous_)),
                          SPIF_UPDATEINIFILE);
  }
  FocusCuesHiddenAtFirst(const FocusCuesHiddenAtFirst&) = delete;
  FocusCuesHiddenAtFirst& operator=(const FocusCuesHiddenAtFirst&) = delete;

 private:
  BOOL previous_ = TRUE;
};

// The window once it is fully opaque and two pictures in a row are the same.
inline std::optional<Screenshot> SettledShot(HWND window) {
  std::optional<Screenshot> shot;
  const bool settled = WaitUntil([&] {
    BYTE alpha = 0;
    DWORD flags = 0;
    if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) || alpha != 255) return false;
    std::optional<Screenshot> first = Screenshot::Capture(window);
    Sleep(60);
    shot = Screenshot::Capture(window);
    return first && shot && *first == *shot;
  });
  if (!settled) return std::nullopt;
  return shot;
}

inline bool SameColour(COLORREF a, COLORREF b, int tolerance = 0) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
         std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

inline std::string Hex(COLORREF colour) {
  char text[16];
  std::snprintf(text, sizeof text, "%02X%02X%02X", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
  return text;
}

inline void PointerTo(POINT screen) { SetCursorPos(screen.x, screen.y); }

inline POINT CentreOnScreen(HWND control) {
  RECT rect{};
  GetWindowRect(control, &rect);
  return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// Saved as <build>\scratch\look\<name>\window.bmp for a person to look at.
inline void SaveShot(const Screenshot& shot, const std::wstring& name) {
  const std::wstring folder = MakeScratchDir(L"look\\" + name);
  if (!folder.empty()) shot.SaveBmp(folder + L"\\window.bmp");
}

}  // namespace look_e2e
