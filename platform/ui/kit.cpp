#include "platform/ui/kit.h"

#include <commctrl.h>

#include "platform/fault/fault_boundary.h"
#include "platform/ui/font.h"
#include "platform/ui/frame.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/kit_defaults.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace ui {
namespace detail {
namespace {

constexpr int kApplicationIconGroup = 129;

struct ClassIcons {
  win32::UniqueIcon big;
  win32::UniqueIcon small;
};

// Never destroyed, as the fonts: ProcessCleanUp frees them, whenever it runs.
ClassIcons& Icons() noexcept {
  static ClassIcons* const icons = new ClassIcons();
  return *icons;
}

// The program's icon group at the size asked for, else the module's "DEFAULT_ICON", else the
// system's. Not LR_SHARED: a shared icon is one handle per resource, whatever size is asked for
// later, so the small icon would be the large one.
HICON LoadWindowIcon(win32::UniqueIcon& slot, int size) noexcept {
  const HINSTANCE instance = KitInstance();
  slot.reset(static_cast<HICON>(::LoadImageW(instance, MAKEINTRESOURCEW(kApplicationIconGroup),
                                             IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
  if (!slot) {
    slot.reset(static_cast<HICON>(
        ::LoadImageW(instance, L"DEFAULT_ICON", IMAGE_ICON, size, size, LR_DEFAULTCOLOR)));
  }
  return slot ? slot.get() : ::LoadIconW(nullptr, IDI_APPLICATION);
}

}  // namespace

Theme& DefaultTheme() noexcept {
  static Theme theme;
  return theme;
}

HINSTANCE KitInstance() noexcept { return ::GetModuleHandleW(nullptr); }

}  // namespace detail

bool ProcessSetUp() noexcept {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  ::InitCommonControlsEx(&controls);

  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  if (::GetClassInfoExW(detail::KitInstance(), detail::kWindowClass, &windowClass)) return true;
  windowClass.lpfnWndProc = detail::FrameProc;
  windowClass.cbWndExtra = detail::kFrameWindowExtra;
  windowClass.hInstance = detail::KitInstance();
  windowClass.hIcon = detail::LoadWindowIcon(detail::Icons().big, ::GetSystemMetrics(SM_CXICON));
  windowClass.hIconSm =
      detail::LoadWindowIcon(detail::Icons().small, ::GetSystemMetrics(SM_CXSMICON));
  windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  windowClass.lpszClassName = detail::kWindowClass;
  return ::RegisterClassExW(&windowClass) != 0;
}

void ProcessCleanUp() noexcept {
  detail::ReleaseKitFonts();
  if (::UnregisterClassW(detail::kWindowClass, detail::KitInstance())) {
    detail::Icons().big.reset();
    detail::Icons().small.reset();
  }
}

// A theme package that does not read leaves the built-in look; the font is resolved when first
// used, so the fallback search runs only if a window is drawn.
bool InitDirectUI(const KitSettings& settings) noexcept {
  const auto theme = ApplyThemePackage(
      Theme{}, std::string_view(reinterpret_cast<const char*>(settings.theme.data()),
                                settings.theme.size()));
  detail::DefaultTheme() = theme ? *theme : Theme{};
  return fault::GuardOperation(false, [&] {
    detail::SetKitFont(win32::WideFromText(settings.fontName), settings.fontSize,
                       settings.textRenderingHint);
    return theme.has_value();
  });
}

void DispatchThreadMessage(const MSG& message) noexcept {
  if (detail::RouteDialogKey(message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

void RunMessageLoop(HWND window) noexcept {
  while (::IsWindow(window)) {
    MSG message{};
    const BOOL got = ::GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    DispatchThreadMessage(message);
  }
}

}  // namespace ui
