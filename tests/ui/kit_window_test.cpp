// The kit's window and controls in this process, driven the way the system drives them: the
// combo box's events and bounds, the buttons' clicks, the dialog keys, the fade in, a change of
// DPI and the font's Chinese glyphs.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/ui/controls.h"
#include "platform/ui/font.h"
#include "platform/ui/keyboard.h"
#include "platform/ui/kit.h"
#include "platform/ui/window.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"

namespace {

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

bool PumpUntil(const std::function<bool()>& condition, DWORD timeoutMs = 5000) {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  while (!condition()) {
    if (GetTickCount64() > end) return false;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    Pump();
  }
  return true;
}

RECT RectInParent(HWND child) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

class KitWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ASSERT_TRUE(ui::ProcessSetUp());
    ui::KitSettings settings;
    const std::string theme = "tallowfen-theme 1\nshow.fade.ms = 150\n";
    settings.theme.assign(theme.begin(), theme.end());
    settings.fontName = TextFromUtf8("微软雅黑");
    ASSERT_TRUE(ui::InitDirectUI(settings));
  }

  void SetUp() override {
    ui::WindowSettings settings;
    settings.title = "Kit test";
    settings.width = 272;
    settings.height = 215;
    window_ = std::make_unique<ui::Window>();
    ASSERT_NE(window_->CreateDirectUIWindow(settings), nullptr);
    ui::SkinSettings skin;
    skin.crbackground = RGB(254, 254, 255);
    ASSERT_TRUE(window_->BindSkin(skin));
    const HWND parent = window_->WindowHandle();
    ASSERT_TRUE(list_.Create(parent, 30, 40, 180, 20));
    ASSERT_TRUE(label_.Create(parent, 30, 70, 200, 20, "label"));
    ASSERT_TRUE(first_.Create(parent, 28, 130, 80, 40, "first"));
    ASSERT_TRUE(second_.Create(parent, 122, 130, 40, 40, "second"));
    list_.OnSelectionChanged([this] { ++picks_; });
    first_.OnClick([this] { ++clicks_; });
  }

  void TearDown() override {
    list_.Release();
    label_.Release();
    first_.Release();
    second_.Release();
    window_.reset();
    Pump();
  }

  void FillList() {
    list_.AddItem("one");
    list_.AddItem(TextFromUtf8("二号"));
    list_.AddItem("three");
  }

  std::unique_ptr<ui::Window> window_;
  ui::ComboBox list_;
  ui::Label label_;
  ui::Button first_;
  ui::Button second_;
  int picks_ = 0;
  int clicks_ = 0;
};

TEST_F(KitWindow, ComboBoxGivesEntriesOnlyWithinItsBounds) {
  EXPECT_EQ(list_.ItemCount(), 0);
  EXPECT_EQ(list_.CurrentItem(), 0);
  EXPECT_EQ(list_.ItemText(1), "");
  FillList();
  EXPECT_EQ(list_.ItemCount(), 3);

  struct Case {
    int index;
    const char* text;
  };
  const Case cases[] = {{-1, ""}, {0, ""}, {1, "one"}, {2, "二号"}, {3, "three"}, {4, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(list_.ItemText(c.index), TextFromUtf8(c.text)) << "entry " << c.index;
  }

  list_.CurrentItem(2);
  EXPECT_EQ(list_.CurrentItem(), 2);
  for (int outside : {0, -1, 4}) {
    list_.CurrentItem(outside);
    EXPECT_EQ(list_.CurrentItem(), 2) << "index " << outside << " changed the selection";
  }
  Pump();
  EXPECT_EQ(picks_, 0) << "selecting from the program raised the user's event";
}

TEST_F(KitWindow, ComboBoxRaisesItsEventOnceForEachPickOfTheUser) {
  FillList();
  list_.CurrentItem(1);
  const HWND combo = list_.WindowHandle();

  // Down on the closed list picks the next entry.
  SendMessageW(combo, WM_KEYDOWN, VK_DOWN, 0);
  SendMessageW(combo, WM_KEYUP, VK_DOWN, 0);
  Pump();
  EXPECT_EQ(list_.CurrentItem(), 2);
  EXPECT_EQ(picks_, 1);

  // F4 opens the list from the keyboard; Enter picks the entry already selected. The open list
  // is kept away from the mouse pointer, which its selection would follow.
  SetWindowPos(window_->WindowHandle(), nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SendMessageW(combo, WM_KEYDOWN, VK_F4, 0);
  Pump();
  EXPECT_TRUE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) << "F4 did not open the list";
  SendMessageW(combo, WM_KEYDOWN, VK_RETURN, 0);
  Pump();
  EXPECT_FALSE(SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0));
  EXPECT_EQ(list_.CurrentItem(), 2);
  EXPECT_EQ(picks_, 2);

  // Escape closes it without a pick.
  SendMessageW(combo, WM_KEYDOWN, VK_F4, 0);
  SendMessageW(combo, WM_KEYDOWN, VK_ESCAPE, 0);
  Pump();
  EXPECT_EQ(picks_, 2);
}

// The open list has room for the entries there are, up to eight, and one row when there are none,
// whether they came while the window was hidden or once it showed, and again after more came.
// The window is shown once and never hidden again: under Wine without a window manager a hide
// waits seconds for the window's withdrawal.
TEST_F(KitWindow, ComboBoxListDropsToTheEntriesItHolds) {
  const HWND parent = window_->WindowHandle();
  SetWindowPos(parent, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetCursorPos(1200, 1000);  // away from the open list
  const auto droppedHeight = [this] {
    const HWND combo = list_.WindowHandle();
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    Pump();
    COMBOBOXINFO info{};
    info.cbSize = sizeof info;
    RECT dropped{};
    if (GetComboBoxInfo(combo, &info)) GetWindowRect(info.hwndList, &dropped);
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
    Pump();
    return dropped.bottom - dropped.top;
  };
  struct Case {
    bool windowShown;
    int entries;
    int rows;
    int moreAfterADrop;  // then entries are added after the list has dropped once
    int rowsAfterMore;
  };
  const Case cases[] = {{false, 0, 1, 0, 0},  {false, 3, 3, 0, 0}, {false, 8, 8, 0, 0},
                        {false, 12, 8, 0, 0}, {true, 0, 1, 2, 2},  {true, 1, 1, 11, 8}};
  for (const Case& c : cases) {
    if (c.windowShown && !IsWindowVisible(parent)) ShowWindow(parent, SW_SHOWNOACTIVATE);
    list_.Release();
    ASSERT_TRUE(list_.Create(parent, 30, 40, 180, 20));
    for (int i = 0; i < c.entries; ++i) list_.AddItem("entry");
    const std::string which =
        std::to_string(c.entries) + " entries, window " + (c.windowShown ? "shown" : "hidden");
    EXPECT_EQ(droppedHeight(), c.rows * 22 + 2) << which;
    if (c.moreAfterADrop == 0) continue;
    for (int i = 0; i < c.moreAfterADrop; ++i) list_.AddItem("entry");
    EXPECT_EQ(droppedHeight(), c.rowsAfterMore * 22 + 2) << which << ", then " << c.moreAfterADrop;
  }
}

// Whatever way the selection moves, the event runs when it ends on another entry than the one
// the program last heard of, and not when it ends where it was: the program's labels then always
// show the entry the field shows.
TEST_F(KitWindow, ComboBoxRaisesItsEventWhenTheSelectionEndsElsewhereAndOnlyThen) {
  FillList();
  const HWND combo = list_.WindowHandle();
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(combo, &info));
  const HWND dropped = info.hwndList;
  SetWindowPos(window_->WindowHandle(), nullptr, 0, 0, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  SetCursorPos(1200, 1000);  // away from the open list, whose selection follows the pointer
  const auto key = [combo](UINT k) {
    SendMessageW(combo, WM_KEYDOWN, k, 0);
    SendMessageW(combo, WM_KEYUP, k, 0);
  };
  const auto wheel = [combo](short delta) {
    RECT rect{};
    GetWindowRect(combo, &rect);
    SendMessageW(combo, WM_MOUSEWHEEL, MAKEWPARAM(0, delta),
                 MAKELPARAM(rect.left + 5, rect.top + 5));
  };
  // As the pointer moving over the open list does: the list's selection moves, untold.
  const auto hover = [dropped](int index) { SendMessageW(dropped, LB_SETCURSEL, index, 0); };
  struct Path {
    const char* name;
    std::function<void()> act;
    int item;    // where the selection ends, 1-based; 0: where the system puts it
    int events;  // how often the event ran
  };
  const Path paths[] = {
      {"opened and closed with Esc",
       [&] {
         key(VK_F4);
         key(VK_ESCAPE);
       },
       1, 0},
      {"opened and closed with F4",
       [&] {
         key(VK_F4);
         key(VK_F4);
       },
       1, 0},
      {"hovered the third, then Esc",
       [&] {
         key(VK_F4);
         hover(2);
         key(VK_ESCAPE);
       },
       1, 0},
      {"hovered the second, then a click outside the list, told as a cancel",
       [&] {
         key(VK_F4);
         hover(1);
         SendMessageW(dropped, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
         SendMessageW(dropped, WM_LBUTTONUP, 0, MAKELPARAM(-20, -20));
       },
       1, 0},
      {"hovered away and back, then Esc",
       [&] {
         key(VK_F4);
         hover(2);
         hover(0);
         key(VK_ESCAPE);
       },
       1, 0},
      {"wheel down on the closed field", [&] { wheel(-WHEEL_DELTA); }, 2, 1},
      {"wheel up on the first entry", [&] { wheel(WHEEL_DELTA); }, 1, 0},
      {"Up on the first entry", [&] { key(VK_UP); }, 1, 0},
      {"picked in the open list, the entry already selected",
       [&] {
         key(VK_F4);
         key(VK_RETURN);
       },
       1, 1},
      {"a typed letter", [&] { SendMessageW(combo, WM_CHAR, L't', 0); }, 3, 1},
      {"selected by the program", [&] { list_.CurrentItem(3); }, 3, 0},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    list_.CurrentItem(1);
    Pump();
    picks_ = 0;
    path.act();
    Pump();
    if (SendMessageW(combo, CB_GETDROPPEDSTATE, 0, 0)) {
      ADD_FAILURE() << "the list stayed open";
      key(VK_ESCAPE);
      Pump();
    }
    if (path.item != 0) {
      EXPECT_EQ(list_.CurrentItem(), path.item);
      EXPECT_EQ(picks_, path.events);
    } else {
      // Some systems keep the entry under the pointer, some go back: the event tells which.
      EXPECT_EQ(picks_, list_.CurrentItem() != 1 ? 1 : 0) << "ended on " << list_.CurrentItem();
    }
  }
}

TEST_F(KitWindow, EveryClickOfAButtonIsAClickAlsoInQuickSuccession) {
  const HWND button = first_.WindowHandle();
  SendMessageW(button, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  SendMessageW(button, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(5, 5));
  SendMessageW(button, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
  Pump();
  EXPECT_EQ(clicks_, 2);
}

TEST_F(KitWindow, TabMovesThroughTheTabStopsInCreationOrderAndEnterPresses) {
  window_->ShowAnimated(0);
  Pump();
  const HWND order[] = {list_.WindowHandle(), first_.WindowHandle(), second_.WindowHandle(),
                        list_.WindowHandle()};
  SetFocus(order[0]);
  ASSERT_EQ(GetFocus(), order[0]);
  for (int i = 1; i < 4; ++i) {
    const MSG tab{GetFocus(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(ui::detail::RouteDialogKey(tab));
    EXPECT_EQ(GetFocus(), order[i]) << "after Tab " << i;
  }

  SetFocus(first_.WindowHandle());
  const MSG enter{first_.WindowHandle(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  EXPECT_TRUE(ui::detail::RouteDialogKey(enter));
  EXPECT_EQ(clicks_, 1);
  const MSG enterOnList{list_.WindowHandle(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
  SetFocus(list_.WindowHandle());
  EXPECT_FALSE(ui::detail::RouteDialogKey(enterOnList)) << "Enter belongs to the list itself";
}

// Minimised and restored, through the system menu's command as the caption's button sends it
// or through ShowWindow, the window gives the focus back to the control that held it.
TEST_F(KitWindow, MinimiseAndRestoreKeepTheFocusWhereItWas) {
  FillList();
  window_->ShowAnimated(0);
  Pump();
  const HWND window = window_->WindowHandle();
  struct Way {
    const char* name;
    std::function<void()> minimise;
    std::function<void()> restore;
  };
  const Way ways[] = {
      {"system commands", [&] { SendMessageW(window, WM_SYSCOMMAND, SC_MINIMIZE, 0); },
       [&] { SendMessageW(window, WM_SYSCOMMAND, SC_RESTORE, 0); }},
      {"ShowWindow", [&] { ShowWindow(window, SW_MINIMIZE); },
       [&] { ShowWindow(window, SW_RESTORE); }},
  };
  for (const Way& way : ways) {
    for (const HWND holder : {second_.WindowHandle(), first_.WindowHandle()}) {
      SCOPED_TRACE(way.name);
      SetForegroundWindow(window);
      SetFocus(holder);
      Pump();
      ASSERT_EQ(GetFocus(), holder);
      way.minimise();
      Pump();
      EXPECT_TRUE(IsIconic(window));
      way.restore();
      Pump();
      EXPECT_FALSE(IsIconic(window));
      EXPECT_EQ(GetFocus(), holder) << "the focus went to " << GetFocus();
    }
  }
}

// The loop ends when the window is gone; the dialog keys reach the kit through it.
TEST_F(KitWindow, MessageLoopRunsUntilTheWindowIsClosed) {
  window_->ShowAnimated(0);
  Pump();
  SetFocus(first_.WindowHandle());
  PostMessageW(first_.WindowHandle(), WM_KEYDOWN, VK_RETURN, 0);
  PostMessageW(window_->WindowHandle(), WM_CLOSE, 0, 0);
  const HWND window = window_->WindowHandle();
  ui::RunMessageLoop(window);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(clicks_, 1);
  EXPECT_EQ(first_.WindowHandle(), nullptr) << "the control still holds its destroyed window";
}

TEST_F(KitWindow, FadeInReturnsAtOnceAndEndsFullyOpaque) {
  ASSERT_TRUE(window_->ShowAnimated(3));
  BYTE alpha = 255;
  ASSERT_TRUE(GetLayeredWindowAttributes(window_->WindowHandle(), nullptr, &alpha, nullptr));
  EXPECT_LT(alpha, 255) << "the window was fully shown before the caller got control back";
  EXPECT_TRUE(IsWindowVisible(window_->WindowHandle()));
  EXPECT_TRUE(PumpUntil([&] {
    GetLayeredWindowAttributes(window_->WindowHandle(), nullptr, &alpha, nullptr);
    return alpha == 255;
  }));
}

TEST_F(KitWindow, MovingToAScreenOfAnotherDpiScalesTheControlsAndTheFont) {
  RECT suggested{100, 100, 100 + 408, 100 + 323};
  SendMessageW(window_->WindowHandle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
               reinterpret_cast<LPARAM>(&suggested));
  RECT window{};
  GetWindowRect(window_->WindowHandle(), &window);
  EXPECT_TRUE(EqualRect(&window, &suggested));

  struct Case {
    HWND control;
    RECT expected;
  };
  const Case cases[] = {
      {list_.WindowHandle(), {45, 60, 315, 90}},
      {label_.WindowHandle(), {45, 105, 345, 135}},
      {second_.WindowHandle(), {183, 195, 243, 255}},
  };
  for (const Case& c : cases) {
    const RECT rect = RectInParent(c.control);
    EXPECT_TRUE(EqualRect(&rect, &c.expected))
        << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom;
  }
  LOGFONTW font{};
  const auto handle =
      reinterpret_cast<HFONT>(SendMessageW(label_.WindowHandle(), WM_GETFONT, 0, 0));
  ASSERT_TRUE(GetObjectW(handle, sizeof font, &font));
  EXPECT_EQ(font.lfHeight, -18);
}

// The window as the kit draws its client area, into a bitmap of this test's own.
COLORREF DrawnPixel(HWND window, int x, int y) {
  RECT client{};
  GetClientRect(window, &client);
  const win32::WindowDc screen(nullptr);
  const win32::UniqueDc memory(CreateCompatibleDC(screen.get()));
  const win32::UniqueBitmap bitmap(
      CreateCompatibleBitmap(screen.get(), client.right, client.bottom));
  const win32::SelectedObject selected(memory.get(), bitmap.get());
  SendMessageW(window, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(memory.get()), PRF_CLIENT);
  return GetPixel(memory.get(), x, y);
}

// The close button's corner, away from its glyph, follows the mouse: the theme's hover colour
// under it, the pressed colour while held, the background once it has left; a click closes.
TEST_F(KitWindow, CaptionCloseButtonShowsHoverAndPressedAndCloses) {
  const HWND window = window_->WindowHandle();
  window_->ShowAnimated(0);
  Pump();
  const LPARAM onClose = MAKELPARAM(256, 15);
  EXPECT_EQ(DrawnPixel(window, 244, 4), RGB(254, 254, 255));
  SendMessageW(window, WM_MOUSEMOVE, 0, onClose);
  EXPECT_EQ(DrawnPixel(window, 244, 4), RGB(0xE8, 0x11, 0x23));
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, onClose);
  EXPECT_EQ(DrawnPixel(window, 244, 4), RGB(0xB8, 0x0E, 0x1C));
  ReleaseCapture();  // as when the system takes the mouse away
  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(DrawnPixel(window, 244, 4), RGB(254, 254, 255))
      << "pressed or hot after the mouse left";

  SendMessageW(window, WM_MOUSEMOVE, 0, onClose);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, onClose);
  SendMessageW(window, WM_LBUTTONUP, 0, onClose);
  EXPECT_TRUE(PumpUntil([&] { return !IsWindow(window); })) << "the close button did not close";
}

SIZE IconSize(HICON icon) {
  ICONINFO info{};
  if (icon == nullptr || !GetIconInfo(icon, &info)) return {};
  // GetIconInfo hands over copies of the icon's bitmaps.
  const win32::UniqueBitmap color(info.hbmColor);
  const win32::UniqueBitmap mask(info.hbmMask);
  BITMAP bitmap{};
  GetObjectW(color ? color.get() : mask.get(), sizeof bitmap, &bitmap);
  return SIZE{bitmap.bmWidth, color ? bitmap.bmHeight : bitmap.bmHeight / 2};
}

// A dialog keeps its message result in the first of its extra bytes, where a kit window keeps its
// frame: a control on it must find no frame there, and take the kit's defaults.
TEST(KitControlOnAnotherWindow, FindsNoFrameInAnotherClassesExtraBytes) {
  ASSERT_TRUE(ui::ProcessSetUp());
  const std::unique_ptr<std::remove_pointer_t<HWND>, decltype(&DestroyWindow)> dialog(
      CreateWindowExW(0, L"#32770", L"not the kit's", WS_POPUP, 0, 0, 200, 100, nullptr, nullptr,
                      nullptr, nullptr),
      &DestroyWindow);
  ASSERT_TRUE(dialog);
  SetWindowLongPtrW(dialog.get(), DWLP_MSGRESULT, 0x5A5A5A50);
  ui::Button button;
  ASSERT_TRUE(button.Create(dialog.get(), 10, 10, 80, 30, "button"));
  EXPECT_EQ(GetDlgCtrlID(button.WindowHandle()), 100) << "the first id of a window with no frame";
  button.Release();
}

// This test program carries the program's resources, so the icons are those of icon group 129,
// each at the size its use asks for.
TEST_F(KitWindow, WindowGetsBothIconsOfTheProgramsIconGroup) {
  const HWND window = window_->WindowHandle();
  const auto big = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_BIG, 0));
  const auto small = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0));
  ASSERT_NE(big, nullptr);
  ASSERT_NE(small, nullptr);
  EXPECT_NE(big, LoadIconW(nullptr, IDI_APPLICATION)) << "the system's icon, not the program's";
  EXPECT_EQ(IconSize(big).cx, GetSystemMetrics(SM_CXICON));
  EXPECT_EQ(IconSize(small).cx, GetSystemMetrics(SM_CXSMICON));
}

// Wherever the wanted face is missing, the face taken instead has the Chinese glyphs.
TEST_F(KitWindow, KitFontDrawsChineseWithoutMissingGlyphs) {
  const std::wstring text = win32::WideFromText(TextFromUtf8("用户昵称上次登入启动新建关于"));
  std::wstring glyphs(text.size(), L'\0');
  DWORD converted = 0;
  {
    const win32::WindowDc dc(nullptr);
    const win32::SelectedObject font(dc.get(), ui::detail::KitFont(96));
    converted =
        GetGlyphIndicesW(dc.get(), text.c_str(), static_cast<int>(text.size()),
                         reinterpret_cast<WORD*>(glyphs.data()), GGI_MARK_NONEXISTING_GLYPHS);
  }
  ASSERT_EQ(converted, text.size());
  for (size_t i = 0; i < glyphs.size(); ++i) {
    EXPECT_NE(static_cast<WORD>(glyphs[i]), 0xFFFF)
        << "no glyph for character " << i << " in "
        << win32::TextFromWide(ui::detail::KitFontFace());
  }
}

}  // namespace
