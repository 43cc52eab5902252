// tallowfen-cli.exe as scripts and shortcuts run it: the real program under Wine, its output
// redirected to files, a scratch Steam folder and fake_steam.exe as the client.
#include <windows.h>
#include <objbase.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/cli_exe_run.h"
#include "tests/cli/json_reader.h"
#include "tests/e2e/switch_e2e.h"
#include "tests/support/account_files.h"
#include "tests/support/paths.h"
#include "tests/support/steam_fixture.h"
#include "tests/support/windows.h"

namespace {

using namespace testing_support;
using namespace cli_exe;
using switch_e2e::AutoLogin;
using switch_e2e::ReadAutoLogin;
using switch_e2e::SetForeignAutoLogin;

TEST(CliExe, HelpVersionAndUsageErrors) {
  SteamFixture steam;
  const CliRun help = RunCli(steam, L" --help");
  EXPECT_EQ(help.exitCode, Code(0));
  for (const char* command : {"list", "switch", "new", "shortcut", "--version"}) {
    EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
  // A command's own help tells this system's facts.
  const CliRun switchHelp = RunCli(steam, L" help switch");
  EXPECT_EQ(switchHelp.exitCode, Code(0));
  EXPECT_EQ(switchHelp.out.rfind("Usage: tallowfen-cli switch ACCOUNT", 0), 0u) << switchHelp.out;
  EXPECT_NE(switchHelp.out.find("ended after 20 s"), std::string::npos) << switchHelp.out;
  EXPECT_EQ(switchHelp.out.find("--steam-dir"), std::string::npos);
  const CliRun version = RunCli(steam, L" --version");
  EXPECT_EQ(version.exitCode, Code(0));
  EXPECT_EQ(version.out, "tallowfen-cli 1.1.0.0\n") << "the version resource's file version";

  // Every usage error: exit code 2, the message and where the help is on stderr, nothing on
  // stdout.
  const struct {
    const wchar_t* tail;
    const char* firstLine;
  } usage[] = {
      {L"", "tallowfen-cli: no command given"},
      {L" bogus", "tallowfen-cli: unknown command \"bogus\""},
      {L" new \"\"", "tallowfen-cli: the account name is empty"},
      {L" switch", "tallowfen-cli: switch needs an account (a name or a SteamID64)"},
      {L" list --force", "tallowfen-cli: list takes no option --force"},
      {L" list -- x", "tallowfen-cli: list starts no client, so it takes nothing after --"},
      {L" shortcut a --dir", "tallowfen-cli: --dir needs a value: --dir DIR"},
      {L" switch a --forse", "tallowfen-cli: unknown option --forse; did you mean --force?"},
      {L" shortcut --menu", "tallowfen-cli: unknown option --menu"},
  };
  for (const auto& c : usage) {
    const CliRun run = RunCli(steam, c.tail);
    EXPECT_EQ(run.exitCode, Code(2)) << Utf8(c.tail);
    EXPECT_EQ(FirstLine(run.err), c.firstLine) << Utf8(c.tail);
    EXPECT_EQ(Lines(run.err).size(), 2u) << run.err;
    EXPECT_TRUE(run.out.empty()) << Utf8(c.tail);
  }
}

// Text and JSON for each way a client marks the most recent account; the JSON read back whole.
TEST(CliExe, ListMarksTheMostRecentAccountOfEveryClientGeneration) {
  for (const account_files::Generation& generation : account_files::Generations()) {
    SCOPED_TRACE(generation.name);
    SteamFixture steam;
    steam.WriteAccountFile(generation.file);
    steam.SetSteamPath(steam.Folder());
    const std::string before = ReadWhole(steam.AccountFilePath());

    const CliRun text = RunCli(steam, L" list");
    EXPECT_EQ(text.exitCode, Code(0)) << text.err;
    const std::vector<std::string> lines = Lines(text.out);
    ASSERT_EQ(lines.size(), 2u) << text.out;
    for (const std::string& line : lines) {
      const bool marked = line.find(generation.mostRecentName) != std::string::npos;
      EXPECT_EQ(line.substr(0, 2), marked ? "* " : "  ") << line;
    }

    const CliRun json = RunCli(steam, L" --json list --all");
    EXPECT_EQ(json.exitCode, Code(0)) << json.err;
    const std::optional<json_reader::Value> value = json_reader::Parse(json.out);
    ASSERT_TRUE(value) << json.out;
    ASSERT_EQ(value->Items().size(), 3u);
    int marked = 0;
    for (const json_reader::Value& account : value->Items()) {
      if (account["mostRecent"].Boolean()) {
        ++marked;
        EXPECT_EQ(account["accountName"].String(), generation.mostRecentName);
      }
    }
    EXPECT_EQ(marked, 1);
    EXPECT_EQ(ReadWhole(steam.AccountFilePath()), before) << "the file is never written";
  }
}

// Nicknames in full Unicode come out whole as UTF-8 without a byte-order mark, redirected.
TEST(CliExe, HostileNicknamesReachAFileWholeAsUtf8) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::HostileNicknameFile());
  steam.SetSteamPath(steam.Folder());
  const CliRun json = RunCli(steam, L" list --json");
  ASSERT_EQ(json.exitCode, Code(0)) << json.err;
  EXPECT_NE(json.out.substr(0, 3), "\xEF\xBB\xBF");
  const std::optional<json_reader::Value> value = json_reader::Parse(json.out);
  ASSERT_TRUE(value) << json.out;
  const auto& nicknames = account_files::HostileNicknames();
  ASSERT_EQ(value->Items().size(), nicknames.size());
  for (std::size_t i = 0; i < nicknames.size(); ++i) {
    EXPECT_EQ(value->Items()[i]["personaName"].String(), nicknames[i].read);
    EXPECT_EQ(value->Items()[i]["lastLogin"].String().substr(0, 4), "2020");
  }

  const CliRun text = RunCli(steam, L" list");
  ASSERT_EQ(text.exitCode, Code(0));
  EXPECT_EQ(Lines(text.out).size(), nicknames.size()) << "one line an account";
  EXPECT_NE(text.out.find("😀 ゲーム 게임"), std::string::npos);
  EXPECT_NE(text.out.find("中文昵称"), std::string::npos);
}

// On a console the text is written as UTF-16, so it shows whole whatever the console's code
// page: the test gives itself a console, lets the program share it, and reads the screen.
TEST(CliExe, OnAConsoleNicknamesShowWhole) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::HostileNicknameFile());
  steam.SetSteamPath(steam.Folder());
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  SetConsoleOutputCP(437);
  HANDLE screen =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(screen, INVALID_HANDLE_VALUE);
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE output =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherit, OPEN_EXISTING, 0, nullptr);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output;
  startup.hStdError = output;
  std::wstring commandLine = L"\"" + CliExe() + L"\" list";
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(CliExe().c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                             nullptr, nullptr, &startup, &process));
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  CloseHandle(output);

  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(screen, &info)) {
    CloseHandle(screen);
    FreeConsole();
    // Wine's console without a display keeps no screen to read back.
    GTEST_SKIP() << "the console's screen can't be read here (error " << GetLastError() << ")";
  }
  std::wstring shown;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(screen, line.data(), static_cast<DWORD>(line.size()), COORD{0, row},
                                &read);
    shown += line.substr(0, read) + L"\n";
  }
  CloseHandle(screen);
  FreeConsole();
  for (const char* nickname : {"中文昵称", "ゲーム", "게임", "say \"hi\" \\o/"}) {
    EXPECT_NE(shown.find(Utf16(nickname)), std::wstring::npos) << nickname << "\n" << Utf8(shown);
  }
}

TEST(CliExe, AnEmptyFileListsNothingAndAMissingOneIsCodeSeven) {
  SteamFixture steam;
  steam.SetSteamPath(steam.Folder());
  steam.WriteAccountFile("");
  const CliRun empty = RunCli(steam, L" list --json");
  EXPECT_EQ(empty.exitCode, Code(0)) << empty.err;
  EXPECT_EQ(empty.out, "[]\n");
  const CliRun emptyText = RunCli(steam, L" list");
  EXPECT_EQ(emptyText.exitCode, Code(0));
  EXPECT_EQ(emptyText.out, "");

  DeleteFileW(steam.AccountFilePath().c_str());
  const CliRun missing = RunCli(steam, L" list");
  EXPECT_EQ(missing.exitCode, Code(7));
  EXPECT_EQ(FirstLine(missing.err), "tallowfen-cli: the account file could not be read");
  EXPECT_NE(missing.err.find("loginusers.vdf"), std::string::npos) << missing.err;

  steam.DeleteRegistryValue(L"SteamPath");
  const CliRun noFolder = RunCli(steam, L" switch alpha_one");
  EXPECT_EQ(noFolder.exitCode, Code(7));
  EXPECT_EQ(FirstLine(noFolder.err), "tallowfen-cli: the Steam client's folder was not found");
}

struct SwitchCase {
  const char* name;
  // Appended to the quoted program path, so it begins with a space.
  const wchar_t* tail;
  const wchar_t* autoLoginUser;
  const wchar_t* clientArguments;  // the client's command line after its own quoted path
};

// A running client asked to exit leaves; the values are written and the client started with
// the arguments exactly.
TEST(CliExe, SwitchWritesTheAccountAndStartsTheClientWithTheArguments) {
  const SwitchCase cases[] = {
      {"by name", L" switch beta_two", L"beta_two", L""},
      {"by SteamID64", L" switch 76561190000000202", L"beta_two", L""},
      {"by name in another case", L" switch ALPHA_ONE", L"alpha_one", L""},
      {"options after the account", L" switch alpha_one --force", L"alpha_one", L""},
      {"forwarded arguments",
       L" switch beta_two -- -silent \"two words\" \"say \\\"hi\\\"\" \"C:\\dir with space\\\\\" "
       L"-x",
       L"beta_two", L" -silent \"two words\" \"say \\\"hi\\\"\" \"C:\\dir with space\\\\\" -x"},
  };
  for (const SwitchCase& c : cases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(account_files::Generations()[1].file);
    const std::wstring steamExe = steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    auto client = steam.StartFakeSteam();
    ASSERT_TRUE(client);

    const CliRun run = RunCli(steam, c.tail);
    EXPECT_EQ(run.exitCode, Code(0)) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{c.autoLoginUser, 1}));
    const auto record = steam.WaitForRecord();
    ASSERT_TRUE(record) << "the client was not started";
    EXPECT_EQ(record->commandLine, L"\"" + steamExe + L"\"" + c.clientArguments);
    EXPECT_EQ(record->autoLoginUser, c.autoLoginUser) << "written before the start";
    EXPECT_EQ(record->workingDirectory, steam.Folder());
    const bool forced = std::wstring(c.tail).find(L"--force") != std::wstring::npos;
    EXPECT_EQ(client->WaitForExit(), Code(forced ? 0 : kLeftWhenAsked))
        << "asked to exit unless --force";
  }
}

// The arguments a client is started with read back one by one as they were given.
TEST(CliExe, ForwardedArgumentsSurviveTheRoundTrip) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  steam.InstallFakeSteam();
  const std::vector<std::wstring> arguments = {
      L"a b", L"say \"hi\"", L"ends\\", L"dir with\\", L"", L"\\\\server\\share", L"*", L"plain"};
  std::wstring tail = L" switch beta_two --";
  for (const std::wstring& argument : arguments) {
    std::wstring quoted = L"\"";
    std::size_t slashes = 0;
    for (wchar_t ch : argument) {
      if (ch == L'\\') {
        ++slashes;
        continue;
      }
      quoted.append(ch == L'"' ? slashes * 2 + 1 : slashes, L'\\');
      slashes = 0;
      quoted += ch;
    }
    quoted.append(slashes * 2, L'\\');
    tail += L" " + quoted + L"\"";
  }
  const CliRun run = RunCli(steam, tail);
  ASSERT_EQ(run.exitCode, Code(0)) << run.err;
  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record);
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(record->commandLine.c_str(), &count);
  ASSERT_TRUE(words);
  std::vector<std::wstring> read(words + 1, words + count);
  LocalFree(words);
  EXPECT_EQ(read, arguments);
}

TEST(CliExe, NewKeepsTheNameExactlyWithItsSpaces) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  steam.InstallFakeSteam();
  const CliRun run = RunCli(steam, L" new \"  new user  \" --force");
  EXPECT_EQ(run.exitCode, Code(0)) << run.err;
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"  new user  ", 1}));
  EXPECT_TRUE(steam.WaitForRecord());
}

// Each failure of a switch: its code, the window's message first, nothing written where the
// sequence stops before the values.
TEST(CliExe, SwitchFailuresHaveTheirCodes) {
  const std::string ambiguous = account_files::File(
      {{account_files::kAlphaId, {{"AccountName", "Twin"}, {"RememberPassword", "1"}}},
       {account_files::kBetaId, {{"AccountName", "twin"}, {"RememberPassword", "1"}}}});
  struct Case {
    const char* name;
    const wchar_t* tail;
    DWORD code;
    const char* firstLine;
    const char* inReason;
  };
  const Case cases[] = {
      {"unknown", L" switch nobody", 3, "tallowfen-cli: no account \"nobody\" in ",
       "`tallowfen-cli list --all`"},
      {"unknown id", L" switch 76561190000009999", 3,
       "tallowfen-cli: no account \"76561190000009999\" in ", "loginusers.vdf"},
      {"ambiguous", L" switch TWIN", 3, "tallowfen-cli: \"TWIN\" matches ", "\"Twin\", \"twin\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(ambiguous);
    steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    const CliRun run = RunCli(steam, c.tail);
    EXPECT_EQ(run.exitCode, Code(c.code));
    EXPECT_EQ(FirstLine(run.err).rfind(c.firstLine, 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.inReason), std::string::npos) << run.err;
    EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7}));
    EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath()));
  }
}

// Without a client program to start, the switch stops before anything is touched.
TEST(CliExe, WithoutSteamExeNothingIsWrittenAndTheCodeIsSix) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  steam.SetSteamPath(steam.Folder());
  const std::string before = ReadWhole(steam.AccountFilePath());
  const CliRun run = RunCli(steam, L" switch alpha_one");
  EXPECT_EQ(run.exitCode, Code(6));
  EXPECT_EQ(FirstLine(run.err), "tallowfen-cli: the Steam client could not be started");
  EXPECT_NE(run.err.find("SteamExe is missing"), std::string::npos) << run.err;
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{std::nullopt, std::nullopt}));
  EXPECT_EQ(ReadWhole(steam.AccountFilePath()), before);
}

// A relative SteamExe names the program in the client's folder, never one in the folder the
// command line runs in.
TEST(CliExe, ARelativeSteamExeIsReadAgainstTheClientsFolder) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  const std::wstring steamExe = steam.InstallFakeSteam();
  steam.SetSteamExe(L"steam.exe");
  const std::wstring elsewhere = MakeScratchDir(L"cli_exe_test\\elsewhere");
  ASSERT_FALSE(elsewhere.empty());
  const CliRun run = RunProgram(CliExe(), L" switch alpha_one --force", steam.Folder(), elsewhere);
  EXPECT_EQ(run.exitCode, Code(0)) << run.err;
  const auto record = steam.WaitForRecord();
  ASSERT_TRUE(record);
  EXPECT_EQ(record->commandLine, L"\"" + steamExe + L"\"");
  RemoveTree(elsewhere);
}

TEST(CliExe, ARefusedRegistryWriteIsCodeFive) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  steam.InstallFakeSteam();
  switch_e2e::SteamKeyWriteRefused refused;
  ASSERT_FALSE(switch_e2e::SteamKeyWriteRefused::OthersMayWrite());
  const CliRun run = RunCli(steam, L" switch alpha_one");
  EXPECT_EQ(run.exitCode, Code(5));
  EXPECT_EQ(FirstLine(run.err), "tallowfen-cli: the client's sign-in values could not be written");
  EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath())) << "no client after a failed write";
}

// A client that neither leaves when asked nor may be ended: the wait runs out, nothing is
// written and nothing started.
TEST(CliExe, AClientThatStaysIsCodeFourAfterTheWait) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  steam.InstallFakeSteam();
  SetForeignAutoLogin(steam);
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_IGNORES_SHUTDOWN", L"1");
  auto client = steam.StartFakeSteam();
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_IGNORES_SHUTDOWN", nullptr);
  ASSERT_TRUE(client);
  switch_e2e::TerminationRefused refused(client->Process());

  const DWORD start = GetTickCount();
  const CliRun run = RunCli(steam, L" switch alpha_one");
  const DWORD took = GetTickCount() - start;
  EXPECT_EQ(run.exitCode, Code(4));
  EXPECT_EQ(FirstLine(run.err),
            "tallowfen-cli: the Steam client is still running after it was ended");
  EXPECT_GE(took, 19500u) << "the client is given its 20 seconds";
  EXPECT_TRUE(client->IsRunning());
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"someone_else", 7}));
  EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath()));
}

// A client that does not leave when asked is given its 20 seconds and then ended; the switch
// goes on.
TEST(CliExe, AClientThatIgnoresTheRequestIsEndedAfterTheWait) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  steam.InstallFakeSteam();
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_IGNORES_SHUTDOWN", L"1");
  auto client = steam.StartFakeSteam();
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_IGNORES_SHUTDOWN", nullptr);
  ASSERT_TRUE(client);

  const DWORD start = GetTickCount();
  const CliRun run = RunCli(steam, L" switch alpha_one");
  const DWORD took = GetTickCount() - start;
  EXPECT_EQ(run.exitCode, Code(0)) << run.err;
  EXPECT_GE(took, 19500u) << "the client is given its 20 seconds";
  EXPECT_EQ(client->WaitForExit(), Code(0)) << "ended, not left when asked";
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"alpha_one", 1}));
  EXPECT_TRUE(steam.WaitForRecord());
}

// Started alone on a console of its own, as from a shortcut, the program hides that console's
// window before anything else; the client it waits for keeps it running meanwhile.
TEST(CliExe, AloneOnItsConsoleTheProgramHidesTheWindow) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  steam.InstallFakeSteam();
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_IGNORES_SHUTDOWN", L"1");
  auto client = steam.StartFakeSteam();
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_IGNORES_SHUTDOWN", nullptr);
  ASSERT_TRUE(client);

  // A console window of this test's own shows, or there is nothing to see here.
  FreeConsole();
  ASSERT_TRUE(AllocConsole());
  const HWND ownWindow = GetConsoleWindow();
  const bool shows =
      ownWindow && WaitUntil([&] { return IsWindowVisible(ownWindow) != FALSE; }, 3000);
  FreeConsole();
  if (!shows) GTEST_SKIP() << "consoles have no window here";

  std::wstring commandLine = L"\"" + CliExe() + L"\" switch alpha_one";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  ASSERT_TRUE(CreateProcessW(CliExe().c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                             CREATE_NEW_CONSOLE, nullptr, nullptr, &startup, &process));
  Sleep(2000);  // well inside the client's 20 seconds
  HWND window = nullptr;
  if (AttachConsole(process.dwProcessId)) {
    window = GetConsoleWindow();
    EXPECT_TRUE(window) << "the program's console has a window";
    EXPECT_FALSE(window && IsWindowVisible(window)) << "the window still shows";
    FreeConsole();
  } else {
    ADD_FAILURE() << "could not attach to the program's console: " << GetLastError();
  }
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 30000), WAIT_OBJECT_0);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  EXPECT_EQ(code, 0u);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// A .lnk read back through the shell's own interfaces.
struct Link {
  std::wstring target, arguments, folder, icon;
  // Not a valid answer for the expected 0, so an index that was not read shows up in the
  // comparison.
  int iconIndex = -1;
};

// COM must be initialized on the calling thread. Gives nothing when the link object can't be made
// or the file does not load as a shortcut, so an empty result stands for "not a shortcut" too.
std::optional<Link> ReadLink(const std::wstring& path) {
  IShellLinkW* link = nullptr;
  if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                              reinterpret_cast<void**>(&link)))) {
    return std::nullopt;
  }
  std::optional<Link> result;
  IPersistFile* file = nullptr;
  if (SUCCEEDED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file)))) {
    if (SUCCEEDED(file->Load(path.c_str(), STGM_READ))) {
      // Filled with zeros, because the results of the calls below are not checked: a field that
      // can't be read is then an empty string.
      wchar_t target[MAX_PATH] = {}, arguments[1024] = {}, folder[MAX_PATH] = {},
              icon[MAX_PATH] = {};
      Link read;
      // SLGP_RAWPATH gives the target as it is stored, with environment variables not expanded.
      link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH);
      link->GetArguments(arguments, 1024);
      link->GetWorkingDirectory(folder, MAX_PATH);
      link->GetIconLocation(icon, MAX_PATH, &read.iconIndex);
      read.target = target;
      read.arguments = arguments;
      read.folder = folder;
      read.icon = icon;
      result = read;
    }
    // Each interface is released by the branch that obtained it. The result holds copies of the
    // strings and does not need the object any more.
    file->Release();
  }
  link->Release();
  return result;
}

// Keeps COM initialized on the test's thread for as long as it lives. It is declared before the
// first ReadLink in the test and so outlasts the link objects.
class ComForTest {
 public:
  ComForTest() { CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED); }
  ~ComForTest() { CoUninitialize(); }
};

TEST(CliExe, AShortcutRunsTheSwitchForItsAccount) {
  const ComForTest com;
  SteamFixture steam;
  steam.WriteAccountFile(account_files::HostileNicknameFile());
  steam.InstallFakeSteam();
  const std::wstring dir = MakeScratchDir(L"cli_exe_test\\shortcuts");
  ASSERT_FALSE(dir.empty());

  // user3: nickname "😀 ゲーム 게임", id 76561190000001003.
  const CliRun made = RunCli(steam, L" shortcut user3 --dir \"" + dir + L"\"");
  ASSERT_EQ(made.exitCode, Code(0)) << made.err;
  const std::wstring path = dir + L"\\" + Utf16("😀 ゲーム 게임 (user3).lnk");
  EXPECT_EQ(made.out, Utf8(path) + "\n");
  const std::optional<Link> link = ReadLink(path);
  ASSERT_TRUE(link) << "not a shortcut the shell reads";
  EXPECT_EQ(link->target, CliExe());
  // The fixture's keys lie below the range of SteamID64s, so the shortcut switches by name.
  EXPECT_EQ(link->arguments, L"switch user3");
  EXPECT_EQ(link->folder, BinDir());
  EXPECT_EQ(link->icon, CliExe());
  EXPECT_EQ(link->iconIndex, 0);
  // The show command is read from the file's own header (byte 60): Wine's shell link object
  // answers SW_SHOWNORMAL after a load, whatever the file holds.
  const std::string bytes = ReadWhole(path);
  ASSERT_GE(bytes.size(), 64u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[60]), SW_SHOWMINNOACTIVE) << "in the file";

  // CliRun as the shell runs it: its target with its arguments in its folder.
  const CliRun ran = RunProgram(link->target, L" " + link->arguments, steam.Folder(), link->folder);
  EXPECT_EQ(ran.exitCode, Code(0)) << ran.err;
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"user3", 1}));
  EXPECT_TRUE(steam.WaitForRecord());

  // Made again over our own shortcut for the same account: replaced.
  const CliRun again = RunCli(steam, L" shortcut 76561190000001003 --dir=\"" + dir + L"\"");
  EXPECT_EQ(again.exitCode, Code(0)) << again.err;

  // A file of that name that is not ours stays as it is.
  const std::wstring otherPath = dir + L"\\" + Utf16("中文昵称 (user5).lnk");
  {
    HANDLE file = CreateFileW(otherPath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, "mine", 4, &written, nullptr);
    CloseHandle(file);
  }
  const CliRun blocked = RunCli(steam, L" shortcut user5 --dir \"" + dir + L"\"");
  EXPECT_EQ(blocked.exitCode, Code(5));
  EXPECT_EQ(FirstLine(blocked.err), "tallowfen-cli: the shortcut could not be made");
  EXPECT_EQ(ReadWhole(otherPath), "mine");

  // Nor is our shortcut for another account.
  ASSERT_TRUE(CopyFileW(path.c_str(), otherPath.c_str(), FALSE));
  const CliRun foreign = RunCli(steam, L" shortcut user5 --dir \"" + dir + L"\"");
  EXPECT_EQ(foreign.exitCode, Code(5));
  EXPECT_EQ(ReadLink(otherPath)->arguments, L"switch user3");

  const CliRun unknown = RunCli(steam, L" shortcut nobody --dir \"" + dir + L"\"");
  EXPECT_EQ(unknown.exitCode, Code(3));

  // The switch's options and the client's arguments ride along, quoted as the program reads
  // them back; made again with others, our shortcut for the account is replaced.
  const CliRun carried = RunCli(
      steam, L" shortcut user3 --offline --dir \"" + dir + L"\" -- -applaunch 440 \"two words\"");
  EXPECT_EQ(carried.exitCode, Code(0)) << carried.err;
  EXPECT_EQ(ReadLink(path)->arguments, L"switch user3 --offline -- -applaunch 440 \"two words\"");

  // A folder that is not there is refused, as on Linux, and not made.
  const std::wstring missing = dir + L"\\no such folder";
  const CliRun refused = RunCli(steam, L" shortcut user3 --dir \"" + missing + L"\"");
  EXPECT_EQ(refused.exitCode, Code(5));
  EXPECT_NE(refused.err.find("no folder"), std::string::npos) << refused.err;
  EXPECT_EQ(GetFileAttributesW(missing.c_str()), INVALID_FILE_ATTRIBUTES);
  RemoveTree(dir);
}

// The desktop moved to a scratch folder for as long as the object lives, through the user's
// shell folder value in the prefix's registry; the old value comes back afterwards.
class DesktopMoved {
 public:
  // If the key can't be opened, key_ is null and the desktop stays where it is. The caller has to
  // check where it is now, as the constructor reports nothing.
  explicit DesktopMoved(const std::wstring& folder) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_QUERY_VALUE | KEY_SET_VALUE,
                        nullptr, &key_, nullptr) != ERROR_SUCCESS) {
      key_ = nullptr;
      return;
    }
    // The first query has no buffer and only asks for type and size. The second fills old_, now
    // large enough.
    DWORD size = 0;
    if (RegQueryValueExW(key_, L"Desktop", nullptr, &type_, nullptr, &size) == ERROR_SUCCESS) {
      old_.resize(size);
      RegQueryValueExW(key_, L"Desktop", nullptr, &type_, old_.data(), &size);
      hadValue_ = true;
    }
    // The size is in bytes and includes the terminating zero: a path of 10 characters needs 22.
    RegSetValueExW(key_, L"Desktop", 0, REG_EXPAND_SZ,
                   reinterpret_cast<const BYTE*>(folder.c_str()),
                   static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t)));
  }
  ~DesktopMoved() {
    if (!key_) return;
    // A value that was not there before is deleted, not left behind empty.
    if (hadValue_) {
      // The old bytes go back as they were read and with their own type, so a plain string does
      // not turn into an expandable one.
      RegSetValueExW(key_, L"Desktop", 0, type_, old_.data(), static_cast<DWORD>(old_.size()));
    } else {
      RegDeleteValueW(key_, L"Desktop");
    }
    RegCloseKey(key_);
  }
  // A copy would put the value back twice and close the key twice.
  DesktopMoved(const DesktopMoved&) = delete;
  DesktopMoved& operator=(const DesktopMoved&) = delete;

 private:
  static constexpr wchar_t kKey[] =
      L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\User Shell Folders";
  HKEY key_ = nullptr;
  DWORD type_ = REG_EXPAND_SZ;
  std::vector<BYTE> old_;
  bool hadValue_ = false;
};

// Asks the system where the desktop is. An empty string means that it gave no answer, which equals
// no scratch folder, so the test skips.
std::wstring KnownDesktop() {
  PWSTR folder = nullptr;
  std::wstring result;
  if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder))) result = folder;
  // The buffer is to be freed whether or not the call succeeded, and freeing null does nothing.
  CoTaskMemFree(folder);
  return result;
}

// Without --dir the shortcut goes to the user's desktop. The desktop is moved to a scratch
// folder first, and the test goes no further unless the system names that folder.
TEST(CliExe, WithoutADirTheShortcutGoesToTheDesktop) {
  SteamFixture steam;
  steam.WriteAccountFile(account_files::Generations()[1].file);
  steam.SetSteamPath(steam.Folder());
  const std::wstring desktop = MakeScratchDir(L"cli_exe_test\\desktop");
  ASSERT_FALSE(desktop.empty());
  {
    const DesktopMoved moved(desktop);
    if (KnownDesktop() != desktop) GTEST_SKIP() << "the desktop could not be moved here";
    const CliRun run = RunCli(steam, L" shortcut alpha_one");
    EXPECT_EQ(run.exitCode, Code(0)) << run.err;
    EXPECT_EQ(run.out, Utf8(desktop) + "\\Alpha (alpha_one).lnk\n");
    EXPECT_NE(GetFileAttributesW((desktop + L"\\Alpha (alpha_one).lnk").c_str()),
              INVALID_FILE_ATTRIBUTES);
  }
  EXPECT_NE(KnownDesktop(), desktop) << "the desktop is back where it was";
  RemoveTree(desktop);
}

// The names of the libraries a program image imports, from its import directory.
std::vector<std::string> ImportedLibraries(const std::string& image) {
  // Works on the bytes of the file, not on a loaded module, so addresses have to be turned into
  // file offsets. When a header does not fit, it returns the names found so far, possibly none.
  std::vector<std::string> names;
  // Asked before each header, section or descriptor is copied, so that a file cut short ends the
  // search and is not read past its end.
  const auto at = [&](std::size_t offset, std::size_t size) {
    return offset + size <= image.size();
  };
  if (!at(0, sizeof(IMAGE_DOS_HEADER))) return names;
  IMAGE_DOS_HEADER dos;
  // Copied into a real structure, because the place in the string need not be aligned for one.
  memcpy(&dos, image.data(), sizeof dos);
  IMAGE_NT_HEADERS32 nt;
  if (!at(dos.e_lfanew, sizeof nt)) return names;
  memcpy(&nt, image.data() + dos.e_lfanew, sizeof nt);
  // The section headers follow the optional header, whose size differs between images, so it is
  // taken from the file header and not from the structure.
  const std::size_t sections = dos.e_lfanew + offsetof(IMAGE_NT_HEADERS32, OptionalHeader) +
                               nt.FileHeader.SizeOfOptionalHeader;
  // Turns an address in the loaded image into a place in the file. With a section at address
  // 0x2000 whose data starts at 0x600 in the file, 0x2010 becomes 0x610. An address in no section
  // gives nothing.
  const auto fileOffset = [&](DWORD rva) -> std::optional<std::size_t> {
    for (WORD i = 0; i < nt.FileHeader.NumberOfSections; ++i) {
      IMAGE_SECTION_HEADER section;
      if (!at(sections + i * sizeof section, sizeof section)) return std::nullopt;
      memcpy(&section, image.data() + sections + i * sizeof section, sizeof section);
      // Measured by the raw size, as only that part of a section is stored in the file.
      if (rva >= section.VirtualAddress && rva < section.VirtualAddress + section.SizeOfRawData)
        return rva - section.VirtualAddress + section.PointerToRawData;
    }
    return std::nullopt;
  };
  const DWORD importsRva =
      nt.OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT].VirtualAddress;
  std::optional<std::size_t> descriptor = fileOffset(importsRva);
  // The descriptors stand one after another, with no count. The loop ends at one whose Name is 0
  // or where the file does.
  for (; descriptor && at(*descriptor, sizeof(IMAGE_IMPORT_DESCRIPTOR));
       *descriptor += sizeof(IMAGE_IMPORT_DESCRIPTOR)) {
    IMAGE_IMPORT_DESCRIPTOR entry;
    memcpy(&entry, image.data() + *descriptor, sizeof entry);
    if (entry.Name == 0) break;
    const std::optional<std::size_t> name = fileOffset(entry.Name);
    if (!name) break;
    // The name ends at its zero byte, which is where the construction from c_str() stops.
    std::string text(image.c_str() + *name);
    // Library names ignore case, and the list they are compared with is in lower case. The cast is
    // needed because tolower is undefined for negative values.
    for (char& c : text) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    names.push_back(text);
  }
  return names;
}

// The program needs only the system's own libraries and stays small.
TEST(CliExe, SmallAndOnlySystemLibraries) {
  const std::string image = ReadWhole(CliExe());
  // ReadWhole gives an empty string for a program it can't open, which would pass the size limit
  // below.
  EXPECT_GT(image.size(), 0u);
  EXPECT_LT(image.size(), 1024u * 1024u);
  const std::vector<std::string> imports = ImportedLibraries(image);
  // With no names the loop below would check nothing and pass.
  EXPECT_FALSE(imports.empty());
  // A new library in the program's import table fails the test until it is added here. Libraries
  // loaded only at run time are not in that table and go unseen.
  const std::vector<std::string> system = {"kernel32.dll", "user32.dll", "advapi32.dll",
                                           "shell32.dll",  "ole32.dll",  "version.dll",
                                           "msvcrt.dll"};
  for (const std::string& library : imports) {
    EXPECT_NE(std::find(system.begin(), system.end(), library), system.end()) << library;
  }
}

}  // namespace
