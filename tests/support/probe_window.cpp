// A small program with a known window for the support library's own test: a layered popup (as
// the program's main window is) of a known colour with a button and a label; the button opens a
// message box, and closing that box ends the program with exit code 7.
#include <windows.h>

namespace {

constexpr COLORREF kBackground = RGB(10, 200, 30);
constexpr int kButtonId = 100;

LRESULT CALLBACK ProbeProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      if (LOWORD(wParam) == kButtonId && HIWORD(wParam) == BN_CLICKED) {
        MessageBoxW(window, L"\u6d88\u606f\u6b63\u6587", L"Probe caption", MB_OK);
        DestroyWindow(window);
        PostQuitMessage(7);
      }
      return 0;
    case WM_DESTROY:
      PostQuitMessage(3);
      return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = ProbeProc;
  windowClass.hInstance = instance;
  windowClass.hbrBackground = CreateSolidBrush(kBackground);
  windowClass.lpszClassName = L"TfProbeWindow";
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  RegisterClassW(&windowClass);

  HWND window = CreateWindowExW(WS_EX_LAYERED, L"TfProbeWindow", L"Probe \u63a2\u9488",
                                WS_POPUP | WS_CLIPCHILDREN, 100, 100, 200, 150, nullptr, nullptr,
                                instance, nullptr);
  CreateWindowExW(0, L"BUTTON", L"Press \u6309\u94ae", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10,
                  10, 80, 30, window, reinterpret_cast<HMENU>(kButtonId), instance, nullptr);
  CreateWindowExW(0, L"STATIC", L"Label", WS_CHILD | WS_VISIBLE | SS_LEFT, 10, 50, 100, 20, window,
                  nullptr, instance, nullptr);
  SetLayeredWindowAttributes(window, 0, 255, LWA_ALPHA);
  ShowWindow(window, SW_SHOWNORMAL);
  UpdateWindow(window);

  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
  return static_cast<int>(message.wParam);
}
