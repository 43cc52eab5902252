// Saves a picture of a window (found by its title, in any process) as a BMP file, once the
// window has settled: fully opaque and two pictures in a row the same. The demo uses it to show
// what the program looks like when no one is watching the display.
//   screenshot_tool <out.bmp> <window title> [time-out in ms]
//   screenshot_tool <out.bmp> -            (the whole screen)
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

#include "tests/support/screenshot.h"
#include "tests/support/windows.h"

using namespace testing_support;

namespace {

struct Search {
  const wchar_t* title;
  HWND found;
};

BOOL CALLBACK MatchTitle(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<Search*>(context);
  if (IsWindowVisible(window) && WindowText(window) == search.title) {
    search.found = window;
    return FALSE;
  }
  return TRUE;
}

HWND FindWindowByTitle(const wchar_t* title) {
  Search search{title, nullptr};
  EnumWindows(MatchTitle, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A layered window that is still fading in has an opacity below 255.
bool Opaque(HWND window) {
  if (!(GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_LAYERED)) return true;
  BYTE alpha = 255;
  DWORD flags = 0;
  if (!GetLayeredWindowAttributes(window, nullptr, &alpha, &flags)) return true;
  return !(flags & LWA_ALPHA) || alpha == 255;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fwprintf(stderr, L"usage: screenshot_tool <out.bmp> <window title>|- [timeout ms]\n");
    return 2;
  }
  const std::wstring out = argv[1];
  const std::wstring title = argv[2];
  const DWORD timeout = argc > 3 ? std::wcstoul(argv[3], nullptr, 10) : 20000;

  std::optional<Screenshot> picture;
  if (title == L"-") {
    const RECT screen{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN),
                      GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN),
                      GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN)};
    picture = Screenshot::CaptureScreen(screen);
  } else {
    HWND window = nullptr;
    if (!WaitUntil([&] { return (window = FindWindowByTitle(title.c_str())) != nullptr; },
                   timeout)) {
      std::fwprintf(stderr, L"screenshot_tool: no visible window titled \"%ls\"\n", title.c_str());
      return 1;
    }
    WaitUntil([&] { return Opaque(window); }, timeout);
    // Settled: the same picture for about a tenth of a second (five polls in a row).
    std::optional<Screenshot> previous;
    int unchanged = 0;
    WaitUntil(
        [&] {
          picture = Screenshot::Capture(window);
          unchanged = picture && previous && *picture == *previous ? unchanged + 1 : 0;
          previous = picture;
          return unchanged >= 5;
        },
        timeout);
  }
  if (!picture || !picture->SaveBmp(out)) {
    std::fwprintf(stderr, L"screenshot_tool: could not take or save the picture\n");
    return 2;
  }
  return 0;
}
