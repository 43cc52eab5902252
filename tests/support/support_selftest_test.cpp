// The support library checked against a program whose windows are known, so that a fault in a
// helper shows here and not as a puzzling failure in the end-to-end tests.
#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/paths.h"
#include "tests/support/program_under_test.h"
#include "tests/support/screenshot.h"
#include "tests/support/steam_fixture.h"
#include "tests/support/windows.h"

using namespace testing_support;

namespace {

// The tests below rely on the probe's fixed titles, sizes, colours and exit codes; a change to the
// probe has to be matched here.
std::wstring ProbeExe() { return BinDir() + L"\\support_probe_window.exe"; }

// True for a folder as well as a file, which the check for the config folder depends on.
bool FileExists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Takes one probe through its whole life: window, children, picture, saved file, message box,
// exit. The order matters, because clicking the button opens the message box and closing that box
// ends the probe.
TEST(SupportSelfTest, DrivesAnotherProgramsWindowAndMessageBox) {
  auto probe = ProgramUnderTest::Start(ProbeExe(), L"");
  ASSERT_TRUE(probe);
  // The titles mix ASCII and Chinese so that a loss in the UTF-16 conversion or in reading window
  // text shows up.
  HWND window = probe->WaitForWindow(L"TfProbeWindow", Utf16("Probe 探针").c_str());
  ASSERT_TRUE(window);
  EXPECT_EQ(WindowText(window), Utf16("Probe 探针"));

  const auto children = ChildWindows(window);
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(ClassName(children[0]), L"Button");
  EXPECT_EQ(WindowText(children[0]), Utf16("Press 按钮"));
  EXPECT_EQ(ClassName(children[1]), L"Static");
  EXPECT_EQ(WindowText(children[1]), L"Label");
  // The rectangle is relative to the parent, so these numbers hold wherever the window is placed:
  // 80 wide and 30 high, starting at 10, 10.
  const RECT button = RectInParent(children[0]);
  EXPECT_EQ(button.left, 10);
  EXPECT_EQ(button.top, 10);
  EXPECT_EQ(button.right, 90);
  EXPECT_EQ(button.bottom, 40);
  const RECT label = RectInParent(children[1]);
  EXPECT_EQ(label.left, 10);
  EXPECT_EQ(label.top, 50);

  // A point in the background, away from both children, shows the window's own colour.
  std::optional<Screenshot> picture;
  // A window can be visible before it has painted, so the picture is retaken until the colour is
  // right. The last one taken stays in picture for the message and for the checks that follow.
  EXPECT_TRUE(WaitUntil([&] {
    picture = Screenshot::Capture(window);
    return picture && picture->Pixel(150, 120) == RGB(10, 200, 30);
  })) << "pixel is 0x"
      << std::hex << (picture ? picture->Pixel(150, 120) : 0);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 200);
  EXPECT_EQ(picture->Height(), 150);
  // Valid x runs from 0 to 199 in a picture 200 wide, so 200 is the first one outside.
  EXPECT_EQ(picture->Pixel(200, 0), CLR_INVALID);

  const std::wstring folder = MakeScratchDir(L"support_selftest\\screenshot");
  ASSERT_FALSE(folder.empty());
  const std::wstring bmp = folder + L"\\probe.bmp";
  ASSERT_TRUE(picture->SaveBmp(bmp));
  std::ifstream file(Utf8(bmp), std::ios::binary);  // MinGW's streams take a narrow path
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // The 54 bytes are the file header's 14 and the info header's 40; with 90000 bytes of pixels the
  // file has 90054.
  ASSERT_EQ(bytes.size(), 54u + 600u * 150u);  // 200 pixels * 3 bytes: rows need no padding
  EXPECT_EQ(bytes.substr(0, 2), "BM");
  // Bottom-up rows, blue green red: the first pixel stored is the picture's bottom-left one.
  const COLORREF bottomLeft = picture->Pixel(0, 149);
  EXPECT_EQ(static_cast<unsigned char>(bytes[54]), GetBValue(bottomLeft));
  EXPECT_EQ(static_cast<unsigned char>(bytes[55]), GetGValue(bottomLeft));
  EXPECT_EQ(static_cast<unsigned char>(bytes[56]), GetRValue(bottomLeft));

  ClickButton(children[0]);
  HWND box = WaitForDialog(probe->Id(), L"Probe caption");
  ASSERT_TRUE(box);
  EXPECT_EQ(DialogText(box), Utf16("消息正文"));
  const auto buttons = DialogButtons(box);
  ASSERT_EQ(buttons.size(), 1u);
  EXPECT_TRUE(probe->IsRunning());
  ClickButton(buttons[0]);
  // An empty result after a time-out compares unequal to 7 too, so this checks both that the probe
  // ended and how.
  EXPECT_EQ(probe->WaitForExit(), 7u);
  EXPECT_FALSE(probe->IsRunning());
}

// Shows that the destructor alone ends a running program and has waited for it by the time it
// returns.
TEST(SupportSelfTest, EndsAProgramItLeavesRunning) {
  DWORD id = 0;
  HANDLE watcher = nullptr;
  {
    auto probe = ProgramUnderTest::Start(ProbeExe(), L"");
    ASSERT_TRUE(probe);
    id = probe->Id();
    // A second handle, opened while the probe lives, keeps the process object available after the
    // probe's own handle is closed. The id alone wouldn't do, since Windows may reuse it.
    watcher = OpenProcess(SYNCHRONIZE, FALSE, id);
    ASSERT_TRUE(watcher);
    ASSERT_TRUE(probe->WaitForWindow(L"TfProbeWindow", nullptr));
    // No exit code within 100 ms shows the probe is still running, so its end can be put down to
    // the destructor.
    EXPECT_FALSE(probe->WaitForExit(100));
  }
  // A wait of zero is enough, because Terminate has already waited for the end.
  EXPECT_EQ(WaitForSingleObject(watcher, 0), WAIT_OBJECT_0);
  CloseHandle(watcher);
}

TEST(SupportSelfTest, AltF4PostedToTheWindowClosesIt) {
  auto probe = ProgramUnderTest::Start(ProbeExe(), L"");
  ASSERT_TRUE(probe);
  HWND window = probe->WaitForWindow(L"TfProbeWindow", nullptr);
  ASSERT_TRUE(window);
  PostSysKey(window, VK_F4);
  // Differs from the 7 expected after the message box, so the two ways of ending can't be mistaken
  // for each other.
  EXPECT_EQ(probe->WaitForExit(), 3u);  // the probe's exit code after its window is destroyed
}

TEST(SupportSelfTest, RegistryValuesRoundTripAndAreClearedByANewFixture) {
  {
    // The inner block destroys the first fixture before the second is made, so the values it wrote
    // are still in the registry when the new constructor runs.
    SteamFixture steam;
    steam.SetSteamPath(Utf16("C:\\游戏\\Steam"));
    steam.WriteRegistryDword(L"RememberPassword", 1);
    steam.WriteRegistryString(L"AutoLoginUser", L"alpha_one");
    EXPECT_EQ(steam.ReadRegistryString(L"SteamPath"), Utf16("C:\\游戏\\Steam"));
    EXPECT_EQ(steam.ReadRegistryDword(L"RememberPassword"), 1u);
    EXPECT_EQ(steam.RegistryType(L"AutoLoginUser"), static_cast<DWORD>(REG_SZ));
    // Each reader takes its own type only.
    EXPECT_FALSE(steam.ReadRegistryDword(L"AutoLoginUser"));
    EXPECT_FALSE(steam.ReadRegistryString(L"RememberPassword"));
    // An empty string is a value that exists, stored as a single null. It must read as "" here and
    // as nothing once deleted.
    steam.WriteRegistryString(L"SteamExe", L"");
    EXPECT_EQ(steam.ReadRegistryString(L"SteamExe"), std::wstring());
    steam.DeleteRegistryValue(L"SteamExe");
    EXPECT_FALSE(steam.ReadRegistryString(L"SteamExe"));
    EXPECT_FALSE(steam.RegistryType(L"SteamExe"));
  }
  SteamFixture fresh;
  // Asks for the type and not the data, because the typed readers also give nothing for a value of
  // another type.
  for (const wchar_t* value : {L"SteamPath", L"SteamExe", L"AutoLoginUser", L"RememberPassword"})
    EXPECT_FALSE(fresh.RegistryType(value)) << Utf8(value);
  EXPECT_TRUE(FileExists(fresh.Folder() + L"\\config"));
}

// The content mixes "\n" with a final "\r\n" and holds a multi-byte UTF-8 character, so any
// translation of line ends or text would change it. The file is read in binary mode for the same
// reason.
TEST(SupportSelfTest, AccountFileIsWrittenByteForByte) {
  SteamFixture steam;
  const std::string bytes =
      "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"PersonaName\"\t\t\"\xe5\xbc\xa0\"\n\t}\n}\r\n";
  steam.WriteAccountFile(bytes);
  std::ifstream file(Utf8(steam.AccountFilePath()), std::ios::binary);
  const std::string back((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  EXPECT_EQ(back, bytes);
}

TEST(SupportSelfTest, ReadsBothFormsOfTheFakeClientsRecord) {
  // One record text and what should come of it; for an invalid text the expected fields are not
  // looked at.
  struct Case {
    const char* text;
    bool valid;
    const char* commandLine;
    const char* user;
    bool hasUser;
    std::optional<DWORD> remember;
  };
  // The valid cases tell three states apart: a value with content, a bare name for a missing
  // value, and "AutoLoginUser=" for one that exists but is empty.
  const Case cases[] = {
      {"command_line=\"C:\\s\\steam.exe\" -x -y\nworking_directory=C:\\s\nAutoLoginUser=用户 a\n"
       "RememberPassword=1\n",
       true, "\"C:\\s\\steam.exe\" -x -y", "用户 a", true, 1u},
      {"command_line=x\nworking_directory=C:\\s\nAutoLoginUser\nRememberPassword\n", true, "x", "",
       false, std::nullopt},
      {"command_line=x\nworking_directory=C:\\s\nAutoLoginUser=\nRememberPassword=0\n", true, "x",
       "", true, 0u},
      // Not yet complete: a line missing, or the last line's end.
      {"command_line=x\nworking_directory=C:\\s\nAutoLoginUser=a\n", false, "", "", false, {}},
      {"command_line=x\nworking_directory=C:\\s\nAutoLoginUser=a\nRememberPassword=1",
       false,
       "",
       "",
       false,
       {}},
  };
  const std::wstring folder = MakeScratchDir(L"support_selftest\\records");
  ASSERT_FALSE(folder.empty());
  for (const auto& c : cases) {
    // Adds the record's text to any failure message, as the cases share the same checks.
    SCOPED_TRACE(c.text);
    const std::wstring path = folder + L"\\record.txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read back.
    std::ofstream(Utf8(path), std::ios::binary | std::ios::trunc) << c.text;
    const auto record = ReadFakeSteamRecord(path);
    ASSERT_EQ(record.has_value(), c.valid);
    // For an invalid case the missing record is the expected result, and there are no fields to
    // compare.
    if (!record) continue;
    EXPECT_EQ(record->commandLine, Utf16(c.commandLine));
    EXPECT_EQ(record->workingDirectory, L"C:\\s");
    EXPECT_EQ(record->autoLoginUser, Utf16(c.user));
    EXPECT_EQ(record->hasAutoLoginUser, c.hasUser);
    EXPECT_EQ(record->rememberPassword, c.remember);
  }
}

// Runs two clients from one steam.exe: one started by the fixture as already running, and one
// started the way a program under test would do it. Their records must not mix, and KillAllSteam
// must end both.
TEST(SupportSelfTest, FakeClientRunsRecordsAndIsEnded) {
  if (!FileExists(FakeSteamExe())) GTEST_SKIP() << "fake_steam.exe is not built in this tree";
  SteamFixture steam;
  // Has to come after the fixture is made, since its constructor clears this value.
  steam.WriteRegistryString(L"AutoLoginUser", L"beta_two");
  const std::wstring exe = steam.InstallFakeSteam();
  EXPECT_EQ(steam.ReadRegistryString(L"SteamExe"), exe);
  EXPECT_EQ(steam.ReadRegistryString(L"SteamPath"), steam.Folder());

  // A client started directly keeps its record apart from the one the program under test causes.
  auto client = steam.StartFakeSteam();
  ASSERT_TRUE(client);
  EXPECT_TRUE(client->IsRunning());
  // Counts by name over the whole system, so a steam.exe left over from elsewhere makes this fail.
  EXPECT_EQ(SteamFixture::SteamProcesses().size(), 1u);
  // The running client wrote to running_client_record.txt, so nothing may appear at RecordPath()
  // within these 200 ms.
  EXPECT_FALSE(steam.WaitForRecord(200));

  // Started as the program under test would start it, it records what it found.
  auto second = ProgramUnderTest::Start(exe, L"-silent", steam.Folder());
  ASSERT_TRUE(second);
  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->commandLine, L"\"" + exe + L"\" -silent");
  EXPECT_EQ(record->workingDirectory, steam.Folder());
  EXPECT_EQ(record->autoLoginUser, L"beta_two");
  EXPECT_TRUE(record->hasAutoLoginUser);
  // The constructor cleared RememberPassword and the test wrote none, so the client must report it
  // as missing.
  EXPECT_FALSE(record->rememberPassword);

  steam.KillAllSteam();
  EXPECT_TRUE(SteamFixture::SteamProcesses().empty());
  EXPECT_FALSE(client->IsRunning());
  EXPECT_FALSE(second->IsRunning());
}

TEST(SupportSelfTest, FixtureEndsTheClientsOfItsOwnSteamExe) {
  if (!FileExists(FakeSteamExe())) GTEST_SKIP() << "fake_steam.exe is not built in this tree";
  // Declared outside the block so that it outlives the fixture. Its own destructor would end the
  // client too, and the test would then show nothing about the fixture.
  std::optional<ProgramUnderTest> started;
  {
    SteamFixture steam;
    const std::wstring exe = steam.InstallFakeSteam();
    // As if the program under test had started it: the fixture holds no handle of its own.
    started = ProgramUnderTest::Start(exe, L"", steam.Folder());
    ASSERT_TRUE(started);
    // The record proves the client is up before the fixture goes.
    ASSERT_TRUE(steam.WaitForRecord());
  }
  // Asks whether there is an exit code at all, not which one.
  EXPECT_TRUE(started->WaitForExit(5000));
}

}  // namespace
