// The yardsticks of the start-up benchmark: the least programs that show what tallowfen.exe
// shows at first sight, as the system sees it. One top-level window of the kit's class, size and
// styles, centred in the work area, with child windows of the controls' classes at their places,
// shown once built: all six, or (BARE_WINDOW_LEAST) one of each class, the combo box holding one
// entry. No drawing of its own, no fonts, no themes, no files. It marks the same steps as
// tallowfen.exe, so the benchmark can set each of them against its counterpart.
#include <windows.h>

#ifdef BARE_WINDOW_WITH_LIBRARIES
#include <commctrl.h>
#endif

#include "platform/win32/startup_phases.h"

namespace {

constexpr int kWidth = 272;
constexpr int kHeight = 215;

struct Child {
  const wchar_t* className;
  DWORD style;
  RECT place;  // left, top, right, bottom
};

#ifdef BARE_WINDOW_LEAST
constexpr Child kChildren[] = {
    {L"COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, {30, 40, 210, 60}},
    {L"STATIC", SS_LEFT, {30, 70, 230, 90}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {28, 130, 108, 170}},
};
#else
constexpr Child kChildren[] = {
    {L"COMBOBOX", CBS_DROPDOWNLIST | WS_TABSTOP, {30, 40, 210, 60}},
    {L"STATIC", SS_LEFT, {30, 70, 230, 90}},
    {L"STATIC", SS_LEFT, {30, 100, 190, 120}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {28, 130, 108, 170}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {122, 130, 162, 170}},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, {172, 130, 212, 170}},
};
#endif

LRESULT CALLBACK BareProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_DESTROY) {
    ::PostQuitMessage(0);
    return 0;
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

#ifdef BARE_WINDOW_WITH_LIBRARIES
// The floor's variant with the library tallowfen.exe must load before its window and the call
// into it that it must make: the common controls set up (the command line of a start without
// arguments needs no split, and so no shell library). Set against the plain floor, it shows what
// that alone costs.
void UseTheProgramsLibraries() {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);
}
#endif

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  win32::MarkStartupPhase("main");
#ifdef BARE_WINDOW_WITH_LIBRARIES
  UseTheProgramsLibraries();
#endif
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = BareProc;
  windowClass.hInstance = instance;
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  windowClass.lpszClassName = L"Ex_DirectUI";
  ::RegisterClassExW(&windowClass);

  RECT area{};
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int x = area.left + (area.right - area.left - kWidth) / 2;
  const int y = area.top + (area.bottom - area.top - kHeight) / 2;
  const HWND window =
      ::CreateWindowExW(WS_EX_APPWINDOW | WS_EX_LAYERED, L"Ex_DirectUI", L"Tallowfen V1.1",
                        WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, x, y, kWidth,
                        kHeight, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return 1;
  for (const Child& child : kChildren) {
    const HWND control =
        ::CreateWindowExW(0, child.className, L"", child.style | WS_CHILD | WS_VISIBLE,
                          child.place.left, child.place.top, child.place.right - child.place.left,
                          child.place.bottom - child.place.top, window, nullptr, instance, nullptr);
#ifdef BARE_WINDOW_LEAST
    // The one entry the benchmark waits for, selected as a most recent account would be.
    if (control != nullptr && child.style & CBS_DROPDOWNLIST) {
      ::SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"account"));
      ::SendMessageW(control, CB_SETCURSEL, 0, 0);
    }
#else
    (void)control;
#endif
  }
  ::SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
  win32::MarkStartupPhase("window");
  ::ShowWindow(window, SW_SHOWNORMAL);
  ::UpdateWindow(window);
  win32::MarkStartupPhase("shown");
  win32::WriteStartupPhases();

  MSG message{};
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
