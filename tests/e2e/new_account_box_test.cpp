// The new-account button: its text-entry box, the ways to leave it without a name, and a typed
// name going through the same switch as the launch button.
#include "tests/e2e/switch_e2e.h"

namespace switch_e2e {
namespace {

constexpr char kBoxTitle[] = "输入Steam帐号";
constexpr char kPrompt[] =
    "请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序";
constexpr int kEditId = 100;

struct Box {
  HWND window = nullptr;
  HWND prompt = nullptr;
  HWND edit = nullptr;
  HWND ok = nullptr;
  HWND cancel = nullptr;
};

// Presses the new-account button and finds the box and its four controls.
std::optional<Box> OpenBox(const Tool& tool) {
  ClickButton(tool.newButton);
  Box box;
  box.window = WaitForDialog(tool.program.Id(), Utf16(kBoxTitle), 15000);
  if (!box.window) {
    ADD_FAILURE() << "the box did not open";
    return std::nullopt;
  }
  box.prompt = ChildByClass(box.window, L"Static");
  box.edit = ChildByClass(box.window, L"Edit");
  box.ok = GetDlgItem(box.window, IDOK);
  box.cancel = GetDlgItem(box.window, IDCANCEL);
  if (!box.prompt || !box.edit || !box.ok || !box.cancel) {
    ADD_FAILURE() << "a control of the box is missing";
    return std::nullopt;
  }
  return box;
}

bool WaitUntilClosed(const Box& box) {
  return WaitUntil([&] { return !IsWindow(box.window); });
}

RECT ClientRectOf(HWND child, HWND dialog) {
  RECT rect{};
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

TEST(NewAccountBox, ShowsItsPromptFieldAndButtonsAsLaidOut) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  auto box = OpenBox(*tool);
  ASSERT_TRUE(box);

  EXPECT_EQ(WindowText(box->prompt), Utf16(kPrompt));
  EXPECT_EQ(WindowText(box->edit), L"") << "the field starts empty";
  EXPECT_EQ(GetDlgCtrlID(box->edit), kEditId);
  EXPECT_EQ(WindowText(box->ok), Utf16("确认输入(&O)"));
  EXPECT_EQ(WindowText(box->cancel), Utf16("取消(&C)"));
  EXPECT_TRUE(WaitUntil([&] { return FocusOf(box->window) == box->edit; }))
      << "the field holds the focus";

  DWORD_PTR defaultId = 0;
  SendMessageTimeoutW(box->window, DM_GETDEFID, 0, 0, SMTO_ABORTIFHUNG, 5000, &defaultId);
  EXPECT_EQ(defaultId, static_cast<DWORD_PTR>(MAKELONG(IDOK, DC_HASDEFID))) << "OK is the default";
  EXPECT_EQ(GetWindowLongW(box->ok, GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);

  const LONG style = GetWindowLongW(box->window, GWL_STYLE);
  EXPECT_EQ(style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
  EXPECT_TRUE(GetWindowLongW(box->window, GWL_EXSTYLE) & WS_EX_DLGMODALFRAME);
  // The edit control turns a template's WS_BORDER into a client edge of its own.
  EXPECT_TRUE((GetWindowLongW(box->edit, GWL_STYLE) & WS_BORDER) ||
              (GetWindowLongW(box->edit, GWL_EXSTYLE) & WS_EX_CLIENTEDGE))
      << "the field is bordered";
  EXPECT_TRUE(GetWindowLongW(box->edit, GWL_STYLE) & ES_AUTOHSCROLL);
  EXPECT_TRUE(GetWindowLongW(box->prompt, GWL_STYLE) & SS_SUNKEN);
  EXPECT_EQ(GetWindow(box->window, GW_OWNER), nullptr) << "no owner";
  EXPECT_TRUE(IsWindowEnabled(tool->window)) << "the main window stays enabled";

  // Places in dialog units, turned into pixels by the units the field's own size gives
  // (238 by 12 units), so the check holds whatever font the system substitutes.
  const RECT edit = ClientRectOf(box->edit, box->window);
  const double unitX = (edit.right - edit.left) / 238.0;
  const double unitY = (edit.bottom - edit.top) / 12.0;
  struct Place {
    const char* name;
    HWND control;
    int x, y, cx, cy;
  };
  const Place places[] = {{"prompt", box->prompt, 7, 7, 238, 35},
                          {"field", box->edit, 7, 45, 238, 12},
                          {"OK", box->ok, 63, 66, 55, 19},
                          {"Cancel", box->cancel, 134, 66, 55, 19}};
  constexpr double kPixels = 2.5;
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    const RECT r = ClientRectOf(p.control, box->window);
    EXPECT_NEAR(r.left, p.x * unitX, kPixels);
    EXPECT_NEAR(r.top, p.y * unitY, kPixels);
    EXPECT_NEAR(r.right - r.left, p.cx * unitX, kPixels);
    EXPECT_NEAR(r.bottom - r.top, p.cy * unitY, kPixels);
  }
  RECT client{};
  GetClientRect(box->window, &client);
  EXPECT_NEAR(client.right, 252 * unitX, kPixels);
  EXPECT_NEAR(client.bottom, 92 * unitY, kPixels);

  // Centred on the screen's work area.
  RECT outer{}, work{};
  GetWindowRect(box->window, &outer);
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  EXPECT_NEAR((outer.left + outer.right) / 2.0, (work.left + work.right) / 2.0, 2.0);
  EXPECT_NEAR((outer.top + outer.bottom) / 2.0, (work.top + work.bottom) / 2.0, 2.0);

  ClickButton(box->cancel);
  EXPECT_TRUE(WaitUntilClosed(*box));
}

struct DismissCase {
  const char* name;
  std::wstring typed;
  void (*leave)(const Box&);
};

const DismissCase kDismissCases[] = {
    {"Cancel button", L"someone", [](const Box& b) { ClickButton(b.cancel); }},
    {"Esc in the field", L"someone", [](const Box& b) { PostKey(b.edit, VK_ESCAPE); }},
    {"close box", L"someone",
     [](const Box& b) { PostMessageW(b.window, WM_SYSCOMMAND, SC_CLOSE, 0); }},
    {"OK with the field empty", L"", [](const Box& b) { ClickButton(b.ok); }},
    {"Enter with the field empty", L"", [](const Box& b) { PostKey(b.edit, VK_RETURN); }},
};

// Leaving the box without a name does nothing at all. One tool serves every way of leaving, so
// each case also shows the window still works after the one before; the state is judged once the
// tool has been closed, when anything it might have set going has finished.
TEST(NewAccountBox, LeavingWithoutANameChangesNothing) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  SetForeignAutoLogin(steam);
  auto client = steam.StartFakeSteam();
  ASSERT_TRUE(client);
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);

  for (const DismissCase& c : kDismissCases) {
    SCOPED_TRACE(c.name);
    auto box = OpenBox(*tool);
    ASSERT_TRUE(box);
    PostChars(box->edit, c.typed);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(box->edit) == c.typed; }));
    c.leave(*box);
    EXPECT_TRUE(WaitUntilClosed(*box));
    EXPECT_TRUE(client->IsRunning());
  }

  PostMessageW(tool->window, WM_CLOSE, 0, 0);
  EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0));
  EXPECT_TRUE(client->IsRunning()) << "the client keeps running";
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7}));
  EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath())) << "no client was started";
}

struct NameCase {
  const char* name;
  std::string accountFile;
  std::wstring arguments;
  std::wstring typed;
  bool pressEnter;  // else the OK button
  std::wstring forwardedTail;
  std::wstring written = L"";  // when not as typed
};

// The name goes on exactly as typed: blanks kept, double-byte characters intact, a listed name
// like any other; only a letter and a combining mark after it become the one character. The list
// plays no part, not even when it is empty.
const NameCase kNameCases[] = {
    {"blanks around the name, empty list, Enter", AccountFile({}), L"", L"  new user  ", true, L""},
    {"a name the list holds, OK button, -x", TwoAccounts(), L"-x", L"alpha_one", false, L" -x"},
    {"a Chinese name, OK button", TwoAccounts(), L"", L"\u6D4B\u8BD5 \u7528\u6237", false, L""},
    {"e and a combining acute, composed", TwoAccounts(), L"", L"e\u0301", false, L"", L"\u00E9"},
};

TEST(NewAccountBox, ATypedNameIsWrittenAndTheClientStartedAgain) {
  for (const NameCase& c : kNameCases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(c.accountFile);
    const std::wstring steamExe = steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    auto oldClient = steam.StartFakeSteam();
    ASSERT_TRUE(oldClient);
    auto tool = Tool::Start(c.arguments);
    ASSERT_TRUE(tool);
    auto box = OpenBox(*tool);
    ASSERT_TRUE(box);
    PostChars(box->edit, c.typed);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(box->edit) == c.typed; }));
    if (c.pressEnter)
      PostKey(box->edit, VK_RETURN);
    else
      ClickButton(box->ok);

    EXPECT_EQ(oldClient->WaitForExit(), std::optional<DWORD>(0)) << "the old client was ended";
    const auto record = steam.WaitForRecord();
    ASSERT_TRUE(record) << "no client was started";
    EXPECT_EQ(record->autoLoginUser, c.written.empty() ? c.typed : c.written);
    EXPECT_EQ(record->rememberPassword, std::optional<DWORD>(1));
    EXPECT_EQ(record->commandLine, ExpectedClientCommandLine(steamExe, c.forwardedTail));
    EXPECT_EQ(record->workingDirectory, steam.Folder());
    EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0));
  }
}

struct CloseCase {
  const char* name;
  bool clientRunning;  // a client runs when the box opens
  bool okFirst;        // OK reaches the tool before the close, else right after it
  std::wstring typed;
};

// A name was typed, and OK and the window's close reach the tool together. The close stands
// either way, and the typed name is neither written nor handed to a client: closed after OK,
// during the switch's pause; closed before OK, the box goes with the window and no name is
// confirmed, so a running client is left alone. The Steam processes afterwards are the ones
// that ran before.
const CloseCase kCloseCases[] = {
    {"the window closed after OK, during the pause", false, true, L"late_one"},
    {"the window closed before OK reaches the box", true, false, L"too_late"},
};

TEST(NewAccountBox, ClosingTheWindowAroundOkWritesNothingAndStartsNothing) {
  for (const CloseCase& c : kCloseCases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(TwoAccounts());
    steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    std::optional<ProgramUnderTest> client;
    std::vector<DWORD> runningBefore;
    if (c.clientRunning) {
      client = steam.StartFakeSteam();
      ASSERT_TRUE(client);
      runningBefore.push_back(client->Id());
    }
    auto tool = Tool::Start();
    ASSERT_TRUE(tool);
    auto box = OpenBox(*tool);
    ASSERT_TRUE(box);
    PostChars(box->edit, c.typed);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(box->edit) == c.typed; }));
    {
      // Held while both are posted, so the second is handled right behind the first.
      const ThreadHeld held(tool->window);
      ASSERT_TRUE(held) << "the tool's window thread could not be held";
      if (c.okFirst) {
        ClickButton(box->ok);
        PostMessageW(tool->window, WM_CLOSE, 0, 0);
      } else {
        PostMessageW(tool->window, WM_CLOSE, 0, 0);
        ClickButton(box->ok);
      }
    }

    EXPECT_EQ(tool->program.WaitForExit(), std::optional<DWORD>(0))
        << "the tool ends as the close asked";
    EXPECT_FALSE(IsWindow(box->window));
    if (client) {
      EXPECT_TRUE(client->IsRunning()) << "the running client is left alone";
    }
    EXPECT_EQ(SteamFixture::SteamProcesses(), runningBefore) << "a client was started or ended";
    EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7})) << "a value was written";
    EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath())) << "no client was started";
  }
}

// While the box is open the main window keeps answering: picking another account there shows
// its nickname.
TEST(NewAccountBox, TheMainWindowKeepsWorkingWhileTheBoxIsOpen) {
  SteamFixture steam;
  steam.WriteAccountFile(TwoAccounts());
  steam.InstallFakeSteam();
  auto tool = Tool::Start();
  ASSERT_TRUE(tool);
  auto box = OpenBox(*tool);
  ASSERT_TRUE(box);

  ASSERT_TRUE(tool->PickEntry(1));
  const std::wstring nickname = Utf16("用户昵称: ") + L"beta_two nick";
  EXPECT_TRUE(WaitUntil([&] {
    return ChildByClassAndText(tool->window, L"Static", nickname) != nullptr;
  })) << "the nickname label follows the pick";
  EXPECT_TRUE(IsWindow(box->window)) << "the box stays open";

  ClickButton(box->cancel);
  EXPECT_TRUE(WaitUntilClosed(*box));
}

struct RefusedNameCase {
  const char* name;
  std::wstring typed;
  bool clientRefusesToEnd;
  const char* caption;
  const char* message;
};

// A typed name the switch refuses once the box has closed (the name is asked for first), with the
// message of its refusal: nothing is written, the client keeps running and the tool stays open.
const RefusedNameCase kRefusedNameCases[] = {
    // Code page 936 lacks the emoji, so the name would be written with "?" in its place: it is
    // refused with the write failure's message before anything is done.
    {"a name the code page cannot hold", L"ab\U0001F600c", false, "写入失败",
     "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!"},
    {"a client that cannot be ended", L"fresh_one", true, "Steam仍在运行", "请先退出Steam!"},
};

TEST(NewAccountBox, ARefusedNameChangesNothingAfterTheBox) {
  for (const RefusedNameCase& c : kRefusedNameCases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(TwoAccounts());
    steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    auto client = steam.StartFakeSteam();
    ASSERT_TRUE(client);
    std::optional<TerminationRefused> refused;
    if (c.clientRefusesToEnd) {
      refused.emplace(client->Process());
      ASSERT_FALSE(TerminationRefused::OthersMayEnd(client->Id())) << "the refusal holds";
    }
    auto tool = Tool::Start();
    ASSERT_TRUE(tool);
    auto box = OpenBox(*tool);
    ASSERT_TRUE(box);
    PostChars(box->edit, c.typed);
    ASSERT_TRUE(WaitUntil([&] { return WindowText(box->edit) == c.typed; }));
    ClickButton(box->ok);

    EXPECT_EQ(ReadAndCloseMessage(*tool, c.caption), Utf16(c.message));
    EXPECT_FALSE(IsWindow(box->window));
    EXPECT_TRUE(client->IsRunning());
    EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7}));
    EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath())) << "no client was started";
    EXPECT_TRUE(tool->program.IsRunning());
  }
}

}  // namespace
}  // namespace switch_e2e
