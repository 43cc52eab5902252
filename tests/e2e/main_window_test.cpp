// The main window as the user and the system see it: the real tallowfen.exe started on a Steam
// folder whose one account is listed but not selected (so the labels keep their captions), its
// window and controls read back through plain Win32, closed the ways a user closes it.
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "tests/e2e/recording_browser.h"
#include "tests/support/account_files.h"
#include "tests/support/paths.h"
#include "tests/support/program_under_test.h"
#include "tests/support/screenshot.h"
#include "tests/support/steam_fixture.h"
#include "tests/support/window_reader.h"
#include "tests/support/windows.h"

#ifndef TALLOWFEN_ABOUT_HOST
#error "TALLOWFEN_ABOUT_HOST is set by the build, as for the program"
#endif

namespace {

using namespace testing_support;

constexpr char kAboutPage[] = "https://" TALLOWFEN_ABOUT_HOST "/blog/";

constexpr int kWidth = 272;
constexpr int kHeight = 215;

// The caption: the close button is the rightmost 32 pixels of the 30-pixel
// caption, the minimise button the 32 before it.
constexpr POINT kCloseButton{256, 15};
constexpr POINT kMinimiseButton{224, 15};
constexpr POINT kCaption{120, 15};

std::string OneUnselectedAccount() {
  return account_files::File(
      {account_files::Account("76561190000000101", "alpha_one", "Alpha", "1", "0", "1525000000")});
}

bool SameText(const std::wstring& a, const wchar_t* b) { return lstrcmpiW(a.c_str(), b) == 0; }

// Processes whose parent is `parent` and whose file is `exeName`.
std::set<DWORD> ChildProcesses(DWORD parent, const wchar_t* exeName) {
  std::set<DWORD> children;
  const win32::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  if (!snapshot) return children;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (entry.th32ParentProcessID == parent && SameText(entry.szExeFile, exeName)) {
      children.insert(entry.th32ProcessID);
    }
  }
  return children;
}

// Lets a started explorer.exe finish (it hands the address on and ends); one that lingers is
// ended, by its id, so no test leaves a process behind.
void AwaitEnd(DWORD processId) {
  const win32::UniqueKernelHandle process(
      OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId));
  if (!process) return;  // already gone
  if (WaitForSingleObject(process.get(), 15000) != WAIT_OBJECT_0) {
    TerminateProcess(process.get(), 1);
  }
}

// A tool of a tooltip in another process, read through memory lent in that process: the
// tooltip's messages carry pointers, which the system does not carry across processes.
struct Tool {
  HWND window = nullptr;
  UINT_PTR id = 0;
  std::wstring text;
};

std::vector<Tool> ToolsOf(HWND tooltip, DWORD processId) {
  std::vector<Tool> tools;
  const win32::UniqueKernelHandle process(
      OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE, processId));
  if (!process) return tools;
  constexpr SIZE_T kTextOffset = 512;
  constexpr SIZE_T kTextBytes = 1024;
  auto* remote = static_cast<BYTE*>(VirtualAllocEx(process.get(), nullptr, kTextOffset + kTextBytes,
                                                   MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  const auto count = static_cast<int>(Ask(tooltip, TTM_GETTOOLCOUNT).value_or(0));
  for (int i = 0; remote != nullptr && i < count; ++i) {
    TTTOOLINFOW info{};
    info.cbSize = TTTOOLINFOW_V2_SIZE;
    info.lpszText = reinterpret_cast<wchar_t*>(remote + kTextOffset);
    const wchar_t empty[1] = {};
    WriteProcessMemory(process.get(), remote + kTextOffset, empty, sizeof empty, nullptr);
    WriteProcessMemory(process.get(), remote, &info, sizeof info, nullptr);
    if (!Ask(tooltip, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote))
             .value_or(0))
      continue;
    ReadProcessMemory(process.get(), remote, &info, sizeof info, nullptr);
    wchar_t text[kTextBytes / sizeof(wchar_t)] = {};
    ReadProcessMemory(process.get(), remote + kTextOffset, text, sizeof text - sizeof(wchar_t),
                      nullptr);
    tools.push_back({info.hwnd, info.uId, text});
  }
  if (remote != nullptr) VirtualFreeEx(process.get(), remote, 0, MEM_RELEASE);
  return tools;
}

class MainWindow : public ::testing::Test {
 public:
  void SetUp() override {
    steam_.WriteAccountFile(OneUnselectedAccount());
    steam_.SetSteamPath(steam_.Folder());
    program_ = ProgramUnderTest::Start(TallowfenExe(), L"");
    ASSERT_TRUE(program_) << "tallowfen.exe did not start";
    window_ = program_->WaitForWindow(L"Ex_DirectUI", kMainWindowTitle);
    ASSERT_NE(window_, nullptr) << "no window titled Tallowfen V1.1";
  }

  void TearDown() override {
    if (program_ && program_->IsRunning()) {
      PostMessageW(window_, WM_CLOSE, 0, 0);
      if (!program_->WaitForExit(10000)) program_->Terminate();
    }
  }

  [[nodiscard]] bool FullyShown() const {
    BYTE alpha = 0;
    DWORD flags = 0;
    return GetLayeredWindowAttributes(window_, nullptr, &alpha, &flags) && alpha == 255;
  }

  void Click(POINT client) const {
    const LPARAM at = MAKELPARAM(client.x, client.y);
    PostMessageW(window_, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(window_, WM_LBUTTONUP, 0, at);
  }

  [[nodiscard]] LRESULT HitTest(POINT client) const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    return Ask(window_, WM_NCHITTEST, 0, MAKELPARAM(rect.left + client.x, rect.top + client.y))
        .value_or(HTNOWHERE);
  }

  [[nodiscard]] RECT WindowRect() const {
    RECT rect{};
    GetWindowRect(window_, &rect);
    return rect;
  }

  SteamFixture steam_;
  std::optional<ProgramUnderTest> program_;
  HWND window_ = nullptr;
};

TEST_F(MainWindow, IsTheKitsCentredPopupWithTheProgramsStyles) {
  EXPECT_EQ(ClassName(window_), L"Ex_DirectUI");
  EXPECT_EQ(WindowText(window_), kMainWindowTitle);

  const RECT rect = WindowRect();
  EXPECT_EQ(rect.right - rect.left, kWidth);
  EXPECT_EQ(rect.bottom - rect.top, kHeight);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_NEAR(rect.left - work.left, work.right - rect.right, 1) << "not centred across";
  EXPECT_NEAR(rect.top - work.top, work.bottom - rect.bottom, 1) << "not centred down";

  // The system gives every top-level window WS_CLIPSIBLINGS, and won't take it away.
  EXPECT_EQ(
      static_cast<DWORD>(GetWindowLongW(window_, GWL_STYLE)) & ~WS_CLIPSIBLINGS,
      static_cast<DWORD>(WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN | WS_VISIBLE));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(window_, GWL_EXSTYLE)),
            static_cast<DWORD>(WS_EX_APPWINDOW | WS_EX_LAYERED));
  // The window's icons are checked by the kit's own tests, in the window's process: Wine answers
  // WM_GETICON from another process with 0, whatever icon the window has.
}

TEST_F(MainWindow, HasTheSixControlsInCreationOrderAtTheirPlaces) {
  struct Expected {
    const wchar_t* className;
    const char* text;
    RECT rect;  // left, top, right, bottom in the window
    bool tabStop;
  };
  const Expected expected[] = {
      {L"ComboBox", "", {30, 40, 210, 60}, true},
      {L"Static", "用户昵称: ", {30, 70, 230, 90}, false},
      {L"Static", "上次登入: ", {30, 100, 190, 120}, false},
      {L"Button", "启动", {28, 130, 108, 170}, true},
      {L"Button", "新建", {122, 130, 162, 170}, true},
      {L"Button", "关于", {172, 130, 212, 170}, true},
  };
  const std::vector<HWND> children = ChildWindows(window_);
  ASSERT_EQ(children.size(), std::size(expected));
  for (size_t i = 0; i < children.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "control " << i + 1);
    EXPECT_TRUE(SameText(ClassName(children[i]), expected[i].className))
        << Utf8(ClassName(children[i]));
    EXPECT_EQ(WindowText(children[i]), Utf16(expected[i].text));
    const RECT rect = RectInParent(children[i]);
    EXPECT_EQ(rect.left, expected[i].rect.left);
    EXPECT_EQ(rect.top, expected[i].rect.top);
    EXPECT_EQ(rect.right, expected[i].rect.right);
    EXPECT_EQ(rect.bottom, expected[i].rect.bottom);
    EXPECT_EQ((GetWindowLongW(children[i], GWL_STYLE) & WS_TABSTOP) != 0, expected[i].tabStop);
  }
  // The list is a drop-down list, whose entries only the list offers: one account, unselected.
  EXPECT_EQ(GetWindowLongW(children[0], GWL_STYLE) & 3, CBS_DROPDOWNLIST);
  EXPECT_EQ(Ask(children[0], CB_GETCOUNT), std::optional<LRESULT>(1));
  EXPECT_EQ(Ask(children[0], CB_GETCURSEL), std::optional<LRESULT>(CB_ERR));
}

TEST_F(MainWindow, NewButtonCarriesItsTooltip) {
  const std::vector<HWND> children = ChildWindows(window_);
  ASSERT_EQ(children.size(), 6u);
  const HWND newButton = children[4];

  // The tooltip is made by the message loop once the window has shown.
  std::vector<Tool> tools;
  const auto findTools = [&] {
    tools.clear();
    for (HWND candidate : TopLevelWindows(program_->Id(), false)) {
      if (SameText(ClassName(candidate), TOOLTIPS_CLASSW) &&
          GetWindow(candidate, GW_OWNER) == window_) {
        const std::vector<Tool> found = ToolsOf(candidate, program_->Id());
        tools.insert(tools.end(), found.begin(), found.end());
      }
    }
    return !tools.empty();
  };
  EXPECT_TRUE(WaitUntil(findTools)) << "no tooltip was made";
  ASSERT_EQ(tools.size(), 1u) << "one tooltip, for the new-account button only";
  EXPECT_EQ(tools[0].window, window_);
  EXPECT_EQ(tools[0].id, reinterpret_cast<UINT_PTR>(newButton));
  EXPECT_EQ(tools[0].text, Utf16("新建用于快速切换的账户"));
}

// The caption moves the window, its buttons are buttons, and there is no way to maximise or size
// the window; minimising and restoring give the same window back.
TEST_F(MainWindow, CaptionDragsAndOffersOnlyMinimiseAndClose) {
  EXPECT_EQ(HitTest(kCaption), HTCAPTION);
  EXPECT_EQ(HitTest(kCloseButton), HTCLIENT);
  EXPECT_EQ(HitTest(kMinimiseButton), HTCLIENT);
  EXPECT_EQ(HitTest(POINT{240, 195}), HTCLIENT);

  const RECT before = WindowRect();
  static_cast<void>(Ask(window_, WM_SYSCOMMAND, SC_MAXIMIZE));
  EXPECT_FALSE(IsZoomed(window_));
  const RECT afterMaximise = WindowRect();
  EXPECT_TRUE(EqualRect(&before, &afterMaximise));

  Click(kMinimiseButton);
  EXPECT_TRUE(WaitUntil([&] { return IsIconic(window_) != FALSE; }))
      << "the minimise button did nothing";
  static_cast<void>(Ask(window_, WM_SYSCOMMAND, SC_RESTORE));
  EXPECT_TRUE(WaitUntil([&] {
    const RECT now = WindowRect();
    return !IsIconic(window_) && EqualRect(&before, &now);
  })) << "not restored as it was";
  EXPECT_TRUE(program_->IsRunning());
}

// Every way a user closes the window ends the tool with exit code 0.
TEST_F(MainWindow, ClosesWithExitCodeZeroEveryWay) {
  // One program a way: the fixture started the first.
  struct Way {
    const char* name;
    void (*close)(MainWindow& test);
  };
  const Way ways[] = {
      {"WM_CLOSE", [](MainWindow& t) { PostMessageW(t.window_, WM_CLOSE, 0, 0); }},
      {"Alt+F4", [](MainWindow& t) { PostSysKey(t.window_, VK_F4); }},
      {"system menu Close",
       [](MainWindow& t) { PostMessageW(t.window_, WM_SYSCOMMAND, SC_CLOSE, 0); }},
      {"caption close button", [](MainWindow& t) { t.Click(kCloseButton); }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    if (!program_) {
      program_ = ProgramUnderTest::Start(TallowfenExe(), L"");
      ASSERT_TRUE(program_);
      window_ = program_->WaitForWindow(L"Ex_DirectUI", kMainWindowTitle);
      ASSERT_NE(window_, nullptr);
    }
    way.close(*this);
    EXPECT_EQ(program_->WaitForExit(), std::optional<DWORD>(0));
    program_.reset();
  }
}

// Alt+F4 reaches whichever control has the focus (the list has it at start) and closes the
// window from each of them, also while the list is open.
TEST_F(MainWindow, AltF4ClosesTheWindowFromEveryControl) {
  struct From {
    const char* name;
    size_t child;  // in creation order: the list, two labels, three buttons
    bool listOpen;
  };
  const From froms[] = {{"the list", 0, false},
                        {"the open list", 0, true},
                        {"the launch button", 3, false},
                        {"the new-account button", 4, false},
                        {"the about button", 5, false}};
  for (const From& from : froms) {
    SCOPED_TRACE(from.name);
    if (!program_) {
      program_ = ProgramUnderTest::Start(TallowfenExe(), L"");
      ASSERT_TRUE(program_);
      window_ = program_->WaitForWindow(L"Ex_DirectUI", kMainWindowTitle);
      ASSERT_NE(window_, nullptr);
    }
    const std::vector<HWND> children = ChildWindows(window_);
    ASSERT_EQ(children.size(), 6u);
    const HWND control = children[from.child];
    if (from.listOpen) {
      PostKey(control, VK_F4);
      ASSERT_TRUE(WaitUntil([&] { return Ask(control, CB_GETDROPPEDSTATE).value_or(0) == 1; }))
          << "F4 did not open the list";
    }
    PostSysKey(control, VK_F4);
    EXPECT_EQ(program_->WaitForExit(), std::optional<DWORD>(0))
        << "Alt+F4 did not close the window";
    if (program_->IsRunning()) program_->Terminate();
    program_.reset();
  }
}

// Each click hands the page's address to explorer.exe, which the tool starts and does not wait
// for, and the browser is given that address once a click; the tool stays open.
TEST_F(MainWindow, AboutButtonOpensThePageEachClickAndTheToolStays) {
  const std::wstring folder = MakeScratchDir(L"about_page");
  ASSERT_FALSE(folder.empty());
  const e2e::RecordingBrowser browser(folder);
  ASSERT_TRUE(browser.Ready()) << "winebrowser's list could not be pointed at the recording script";
  const std::vector<HWND> children = ChildWindows(window_);
  ASSERT_EQ(children.size(), 6u);
  const HWND aboutButton = children[5];

  std::set<DWORD> seen;
  for (int click = 1; click <= 2; ++click) {
    SCOPED_TRACE(testing::Message() << "click " << click);
    ClickButton(aboutButton);
    std::set<DWORD> started;
    ASSERT_TRUE(WaitUntil([&] {
      for (DWORD id : ChildProcesses(program_->Id(), L"explorer.exe")) {
        if (seen.insert(id).second) started.insert(id);
      }
      return !started.empty();
    })) << "no explorer.exe was started";
    const auto opened = static_cast<size_t>(click);
    EXPECT_TRUE(WaitUntil([&] { return browser.Addresses().size() >= opened; }, 15000))
        << "the browser was not given the page";
    EXPECT_EQ(browser.Addresses(), std::vector<std::string>(opened, kAboutPage));
    for (DWORD id : started) AwaitEnd(id);
    EXPECT_TRUE(program_->IsRunning());
    EXPECT_TRUE(IsWindowVisible(window_));
  }
}

// The picture is kept in the build tree (scratch\main_window\main_window.bmp) for a person to
// look at; the checks read the kit's own drawing from it.
TEST_F(MainWindow, ScreenshotShowsTheBackgroundAndTheCaption) {
  ASSERT_TRUE(WaitUntil([&] { return FullyShown(); })) << "the fade in never finished";
  std::optional<Screenshot> shot;
  ASSERT_TRUE(WaitUntil([&] {
    // Settled: two pictures in a row the same.
    std::optional<Screenshot> first = Screenshot::Capture(window_);
    Sleep(50);
    shot = Screenshot::Capture(window_);
    return first && shot && *first == *shot;
  }));
  const std::wstring folder = MakeScratchDir(L"main_window");
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(shot->SaveBmp(folder + L"\\main_window.bmp"));

  ASSERT_EQ(shot->Width(), kWidth);
  ASSERT_EQ(shot->Height(), kHeight);
  EXPECT_EQ(shot->Pixel(240, 195), RGB(254, 254, 255));
  EXPECT_EQ(shot->Pixel(20, 80), RGB(254, 254, 255));

  // The title is drawn in dark ink at the caption's left.
  int ink = 0;
  for (int y = 5; y < 25; ++y) {
    for (int x = 8; x < 110; ++x) {
      if (GetRValue(shot->Pixel(x, y)) < 128) ++ink;
    }
  }
  EXPECT_GT(ink, 40) << "no title in the caption";

  // Both labels hold their text to the left of their 200- and 160-pixel boxes starting at x 30.
  for (const int top : {70, 100}) {
    int first = -1;
    int last = -1;
    for (int x = 30; x < 230; ++x) {
      for (int y = top; y < top + 20; ++y) {
        if (GetRValue(shot->Pixel(x, y)) < 200) {
          if (first < 0) first = x;
          last = x;
        }
      }
    }
    SCOPED_TRACE(testing::Message() << "label at y " << top);
    EXPECT_GE(first, 30);
    EXPECT_LE(first, 38) << "the text does not start at the label's left";
    EXPECT_GT(last, first + 30) << "too little text for the caption";
  }
}

}  // namespace
