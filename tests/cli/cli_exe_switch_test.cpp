// The switch of tallowfen-cli.exe against what can go wrong around it: files it may not write,
// a file it cannot read, a client its launcher starts again, a steam.exe of another folder, a
// second switch at the same time; and what it says before (--dry-run) and after (--wait). The
// real program under Wine, a scratch Steam folder and fake_steam.exe as the client.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "tests/cli/cli_exe_run.h"
#include "tests/e2e/switch_e2e.h"
#include "tests/support/account_files.h"
#include "tests/support/paths.h"
#include "tests/support/steam_fixture.h"
#include "tests/support/windows.h"

namespace {

using namespace testing_support;
using namespace cli_exe;
using account_files::File;
using switch_e2e::AutoLogin;
using switch_e2e::ReadAutoLogin;
using switch_e2e::SetForeignAutoLogin;

const AutoLogin kForeign{L"someone_else", 7};

std::wstring ScratchFile(const SteamFixture& steam, const wchar_t* name) {
  return steam.Folder() + L"\\" + name;
}

// The names in config\, sorted, so that a leftover temporary file shows.
std::vector<std::wstring> ConfigFolder(const SteamFixture& steam) {
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found{};
  HANDLE search = FindFirstFileW((steam.Folder() + L"\\config\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") names.push_back(name);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  std::sort(names.begin(), names.end());
  return names;
}

// loginusers.vdf of one client generation, the flags naming `marked` (alpha or beta).
struct GenerationFile {
  const char* name;
  std::vector<const char*> flags;  // the flag keys this generation writes
};

std::string FlaggedFile(const GenerationFile& generation, const char* marked) {
  const auto account = [&](const char* name) {
    std::vector<account_files::Member> members = {{"AccountName", name},
                                                  {"PersonaName", name},
                                                  {"RememberPassword", "1"},
                                                  {"Timestamp", "1600000000"}};
    for (const char* flag : generation.flags) {
      members.push_back({flag, std::string(name) == marked ? "1" : "0"});
    }
    return members;
  };
  return File({{account_files::kAlphaId, account("alpha_one")},
               {account_files::kBetaId, account("beta_two")}});
}

const std::vector<GenerationFile>& FileGenerations() {
  static const std::vector<GenerationFile> kGenerations = {
      {"MostRecent and AllowAutoLogin", {"MostRecent", "AllowAutoLogin"}},
      {"AutoLogin only", {"AutoLogin"}},
      {"both", {"MostRecent", "AllowAutoLogin", "AutoLogin"}},
  };
  return kGenerations;
}

// Every client generation's flags switched byte for byte beside the registry values, the old
// content kept as .bak, nothing else left in config\.
TEST(CliExeSwitch, EveryGenerationsFlagsAreSwitchedWithABackup) {
  for (const GenerationFile& generation : FileGenerations()) {
    SCOPED_TRACE(generation.name);
    SteamFixture steam;
    const std::string before = FlaggedFile(generation, "beta_two");
    steam.WriteAccountFile(before);
    steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    auto client = steam.StartFakeSteam();
    ASSERT_TRUE(client);

    const CliRun run = RunCli(steam, L" switch alpha_one");
    EXPECT_EQ(run.exitCode, Code(0)) << run.err;
    EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"alpha_one", 1}));
    EXPECT_EQ(ReadWhole(steam.AccountFilePath()), FlaggedFile(generation, "alpha_one"));
    EXPECT_EQ(ReadWhole(steam.AccountFilePath() + L".bak"), before);
    EXPECT_EQ(ConfigFolder(steam),
              (std::vector<std::wstring>{L"loginusers.vdf", L"loginusers.vdf.bak"}));
    EXPECT_EQ(client->WaitForExit(), Code(kLeftWhenAsked));
    EXPECT_TRUE(steam.WaitForRecord());
  }
}

// Temporary files an ended run left beside the file go; those of a run still under way stay.
TEST(CliExeSwitch, LeftoversOfAnEndedRunAreRemoved) {
  SteamFixture steam;
  steam.WriteAccountFile(FlaggedFile(FileGenerations()[0], "beta_two"));
  steam.InstallFakeSteam();
  const std::wstring config = steam.Folder() + L"\\config\\";
  const std::wstring alive = std::to_wstring(GetCurrentProcessId());
  const std::vector<std::wstring> left = {L"loginusers.vdf.tmp-999999-1",
                                          L"loginusers.vdf.undo-999999-2",
                                          L"loginusers.vdf.bak.tmp-999999-3"};
  const std::vector<std::wstring> kept = {L"loginusers.vdf.tmp-" + alive + L"-4"};
  for (const auto* names : {&left, &kept}) {
    for (const std::wstring& name : *names) {
      HANDLE file = CreateFileW((config + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(file, INVALID_HANDLE_VALUE) << Utf8(name);
      CloseHandle(file);
    }
  }
  const CliRun run = RunCli(steam, L" switch alpha_one");
  EXPECT_EQ(run.exitCode, Code(0)) << run.err;
  EXPECT_EQ(ConfigFolder(steam),
            (std::vector<std::wstring>{L"loginusers.vdf", L"loginusers.vdf.bak", kept[0]}));
  EXPECT_TRUE(steam.WaitForRecord());
}

// A client that has signed nobody in yet has no loginusers.vdf: `new` writes the registry
// values alone and makes no file.
TEST(CliExeSwitch, NewWithoutAnAccountFileWritesTheRegistryAlone) {
  SteamFixture steam;
  steam.InstallFakeSteam();
  DeleteFileW(steam.AccountFilePath().c_str());
  const CliRun run = RunCli(steam, L" new carol");
  EXPECT_EQ(run.exitCode, Code(0)) << run.err;
  EXPECT_EQ(ReadAutoLogin(steam), (AutoLogin{L"carol", 1}));
  EXPECT_EQ(ConfigFolder(steam), std::vector<std::wstring>{});
  EXPECT_TRUE(steam.WaitForRecord());
}

// What is found before the client is touched stops the switch with both values as they were
// and the client still running, never asked.
TEST(CliExeSwitch, WhatCannotBeWrittenOrReadStopsItBeforeTheClientIsTouched) {
  struct Case {
    const char* name;
    std::string accountFile;
    void (*spoil)(const SteamFixture&);
    DWORD code;
    const char* firstLine;
    const char* inReason;
  };
  const char* kWriteFailed = "tallowfen-cli: the client's sign-in values could not be written";
  const std::string good = FlaggedFile(FileGenerations()[0], "beta_two");
  const Case cases[] = {
      {"loginusers.vdf read-only", good,
       [](const SteamFixture& steam) {
         SetFileAttributesW(steam.AccountFilePath().c_str(), FILE_ATTRIBUTE_READONLY);
       },
       5, kWriteFailed,
       "loginusers.vdf is read-only: access denied; nothing was changed and the client was not "
       "touched"},
      {"a folder in the way of loginusers.vdf.bak", good,
       [](const SteamFixture& steam) {
         CreateDirectoryW((steam.AccountFilePath() + L".bak").c_str(), nullptr);
       },
       5, kWriteFailed,
       "loginusers.vdf.bak is not a regular file; nothing was changed and the client was not "
       "touched"},
      // The command reads the accounts before the switch begins.
      {"loginusers.vdf does not parse", "\"users\"\n{\n\t\"1\"\n\t{\n\t\t\"AccountName\"\n",
       nullptr, 7, "tallowfen-cli: the account file could not be understood",
       "loginusers.vdf line 5: a key without a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(c.accountFile);
    steam.InstallFakeSteam();
    SetForeignAutoLogin(steam);
    auto client = steam.StartFakeSteam();
    ASSERT_TRUE(client);
    if (c.spoil) c.spoil(steam);
    const std::vector<std::wstring> folder = ConfigFolder(steam);

    const CliRun run = RunCli(steam, L" switch alpha_one");
    EXPECT_EQ(run.exitCode, Code(c.code));
    EXPECT_EQ(FirstLine(run.err), c.firstLine);
    EXPECT_NE(run.err.find(c.inReason), std::string::npos) << run.err;
    EXPECT_TRUE(client->IsRunning()) << "the client was ended for nothing";
    EXPECT_EQ(ReadAutoLogin(steam), kForeign);
    SetFileAttributesW(steam.AccountFilePath().c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadWhole(steam.AccountFilePath()), c.accountFile);
    EXPECT_EQ(ConfigFolder(steam), folder) << "a file was left or taken in config\\";
    EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath())) << "a second client was started";
    RemoveDirectoryW((steam.AccountFilePath() + L".bak").c_str());
  }
}

// The test stands in for the client's launcher: the client it started is started again 60 ms
// after it ends, once. Both keep their record in record, never in the one a client started by
// the switch writes, whatever this process's environment holds by then.
class RestartingLauncher {
 public:
  RestartingLauncher(const std::wstring& exe, const std::wstring& folder,
                     const std::wstring& record)
      : exe_(exe), folder_(folder), environment_(EnvironmentWith(record)) {
    first_ = Start();
    if (first_) thread_ = std::thread([this] { Run(); });
  }
  ~RestartingLauncher() {
    if (thread_.joinable()) thread_.join();
    for (HANDLE process : {first_, second_.load()}) {
      if (!process) continue;
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 10000);
      CloseHandle(process);
    }
  }
  RestartingLauncher(const RestartingLauncher&) = delete;
  RestartingLauncher& operator=(const RestartingLauncher&) = delete;

  [[nodiscard]] bool Started() const { return first_ != nullptr; }
  [[nodiscard]] bool Restarted() const { return second_.load() != nullptr; }
  [[nodiscard]] bool RestartedIsRunning() const {
    HANDLE second = second_.load();
    return second && WaitForSingleObject(second, 0) == WAIT_TIMEOUT;
  }

 private:
  HANDLE Start() {
    std::wstring commandLine = L"\"" + exe_ + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(exe_.c_str(), commandLine.data(), nullptr, nullptr, FALSE,
                        CREATE_UNICODE_ENVIRONMENT, environment_.data(), folder_.c_str(), &startup,
                        &process)) {
      return nullptr;
    }
    CloseHandle(process.hThread);
    return process.hProcess;
  }
  void Run() {
    if (WaitForSingleObject(first_, 60000) != WAIT_OBJECT_0) return;
    Sleep(60);
    second_ = Start();
  }

  // This process's environment block with the record variable set to record.
  static std::wstring EnvironmentWith(const std::wstring& record) {
    const std::wstring variable = L"TALLOWFEN_FAKE_STEAM_RECORD=";
    std::wstring block;
    if (LPWCH strings = GetEnvironmentStringsW()) {
      for (const wchar_t* entry = strings; *entry; entry += wcslen(entry) + 1) {
        if (std::wstring(entry).rfind(variable, 0) != 0) block.append(entry).push_back(L'\0');
      }
      FreeEnvironmentStringsW(strings);
    }
    block.append(variable + record).push_back(L'\0');
    block.push_back(L'\0');
    return block;
  }

  std::wstring exe_, folder_;
  std::wstring environment_;
  HANDLE first_ = nullptr;
  std::atomic<HANDLE> second_{nullptr};
  std::thread thread_;
};

// A client back 60 ms after it ended: code 4, and everything written is put back (a registry
// value that did not exist is removed again).
TEST(CliExeSwitch, AClientThatComesBackIsCodeFourWithEverythingPutBack) {
  struct Case {
    const wchar_t* tail;
    bool valuesBefore;
  };
  for (const Case& c :
       {Case{L" switch alpha_one", true}, Case{L" switch alpha_one --force", false}}) {
    SCOPED_TRACE(Utf8(c.tail));
    SteamFixture steam;
    const std::string before = FlaggedFile(FileGenerations()[2], "beta_two");
    steam.WriteAccountFile(before);
    const std::wstring exe = steam.InstallFakeSteam();
    if (c.valuesBefore) SetForeignAutoLogin(steam);
    // Only a client the switch started would write RecordPath().
    RestartingLauncher launcher(exe, steam.Folder(), ScratchFile(steam, L"launcher.txt"));
    ASSERT_TRUE(launcher.Started());
    ASSERT_TRUE(WaitUntil(
        [&] { return ReadFakeSteamRecord(ScratchFile(steam, L"launcher.txt")).has_value(); },
        15000));

    const CliRun run = RunCli(steam, c.tail);
    EXPECT_EQ(run.exitCode, Code(4)) << run.err;
    EXPECT_EQ(FirstLine(run.err),
              "tallowfen-cli: the Steam client is still running after it was ended");
    EXPECT_NE(run.err.find("put back"), std::string::npos) << run.err;
    EXPECT_TRUE(launcher.Restarted());
    EXPECT_TRUE(launcher.RestartedIsRunning());
    EXPECT_EQ(ReadAutoLogin(steam), c.valuesBefore ? kForeign : AutoLogin{});
    EXPECT_EQ(ReadWhole(steam.AccountFilePath()), before);
    EXPECT_EQ(ConfigFolder(steam), (std::vector<std::wstring>{L"loginusers.vdf"}));
    EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath())) << "a second client was started";
  }
}

// A steam.exe of another folder is never asked, waited for or ended, forced or not.
TEST(CliExeSwitch, ASteamExeElsewhereIsLeftRunning) {
  for (const wchar_t* tail : {L" switch alpha_one", L" switch alpha_one --force"}) {
    SCOPED_TRACE(Utf8(tail));
    SteamFixture steam;
    steam.WriteAccountFile(FlaggedFile(FileGenerations()[0], "beta_two"));
    steam.InstallFakeSteam();
    auto client = steam.StartFakeSteam();
    ASSERT_TRUE(client);
    const std::wstring elsewhere = MakeScratchDir(L"cli_exe_switch_test\\elsewhere");
    ASSERT_FALSE(elsewhere.empty());
    const std::wstring otherExe = elsewhere + L"\\steam.exe";
    ASSERT_TRUE(CopyFileW(FakeSteamExe().c_str(), otherExe.c_str(), FALSE));
    auto other = ProgramUnderTest::Start(
        otherExe, L"", elsewhere, {{L"TALLOWFEN_FAKE_STEAM_RECORD", elsewhere + L"\\r.txt"}});
    ASSERT_TRUE(other);
    ASSERT_TRUE(
        WaitUntil([&] { return ReadFakeSteamRecord(elsewhere + L"\\r.txt").has_value(); }, 15000));

    const CliRun run = RunCli(steam, tail);
    EXPECT_EQ(run.exitCode, Code(0)) << run.err;
    EXPECT_TRUE(client->WaitForExit()) << "the client of the folder was ended";
    EXPECT_TRUE(steam.WaitForRecord());
    EXPECT_TRUE(other->IsRunning()) << "the steam.exe of another folder was ended";
    other->Terminate();
    RemoveTree(elsewhere);
  }
}

// SteamPath as the client or a user may have written it still names the folder the client runs
// from: the running client is found, asked to exit and started again.
TEST(CliExeSwitch, TheClientIsFoundWhateverTheSpellingOfSteamPath) {
  struct Case {
    const char* name;
    std::wstring (*spell)(std::wstring);
  };
  const Case cases[] = {
      {"forward slashes",
       [](std::wstring path) {
         for (wchar_t& unit : path) unit = unit == L'\\' ? L'/' : unit;
         return path;
       }},
      {"another letter case",
       [](std::wstring path) {
         CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
         return path;
       }},
      {"a trailing separator", [](std::wstring path) { return path + L"\\"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(FlaggedFile(FileGenerations()[0], "beta_two"));
    steam.InstallFakeSteam();
    auto client = steam.StartFakeSteam();
    ASSERT_TRUE(client);
    steam.SetSteamPath(c.spell(steam.Folder()));

    const CliRun run = RunCli(steam, L" switch alpha_one");
    EXPECT_EQ(run.exitCode, Code(0)) << run.err;
    EXPECT_EQ(client->WaitForExit(), Code(kLeftWhenAsked)) << "the client was not asked to exit";
    EXPECT_TRUE(steam.WaitForRecord());
    EXPECT_EQ(ReadWhole(steam.AccountFilePath()), FlaggedFile(FileGenerations()[0], "alpha_one"));
  }
}

// Two switches of one folder at once: the second waits for the first, and both values end up
// naming the same account, with one client running.
TEST(CliExeSwitch, TwoSwitchesAtOnceLeaveBothValuesNamingOneAccount) {
  SteamFixture steam;
  const GenerationFile& generation = FileGenerations()[2];
  steam.WriteAccountFile(FlaggedFile(generation, "beta_two"));
  steam.InstallFakeSteam();
  SetForeignAutoLogin(steam);
  auto client = steam.StartFakeSteam();
  ASSERT_TRUE(client);

  GiveEveryAccountASavedSignIn(steam);
  CliRun alpha, beta;
  std::thread first([&] { alpha = RunProgram(CliExe(), L" switch alpha_one", steam.Folder()); });
  std::thread second([&] { beta = RunProgram(CliExe(), L" switch beta_two", steam.Folder()); });
  first.join();
  second.join();
  EXPECT_EQ(alpha.exitCode, Code(0)) << alpha.err;
  EXPECT_EQ(beta.exitCode, Code(0)) << beta.err;
  EXPECT_NE((alpha.err + beta.err).find("waiting for another switch"), std::string::npos)
      << "one of them waited for the other";

  const AutoLogin values = ReadAutoLogin(steam);
  ASSERT_TRUE(values.user);
  const std::string named = Utf8(*values.user);
  ASSERT_TRUE(named == "alpha_one" || named == "beta_two") << named;
  EXPECT_EQ(ReadWhole(steam.AccountFilePath()), FlaggedFile(generation, named.c_str()));
  Sleep(500);  // a second client, if one were started, would be up by now
  EXPECT_EQ(SteamFixture::SteamProcesses().size(), 1u) << "one client runs";
}

// --wait against a client that reports the chosen account, another one, or none.
TEST(CliExeSwitch, WaitSaysWhoSignedIn) {
  // The account IDs the fake reports; SteamID64 = 76561197960265728 + account ID.
  constexpr char kAliceId[] = "76561197960266729";
  constexpr char kBobId[] = "76561197960267730";
  struct Case {
    const char* name;
    const wchar_t* reported;
    DWORD code;
    const char* inErr;
  };
  const Case cases[] = {
      {"the chosen account", L"1001", 0, ""},
      {"another account", L"2002", 9, "bob (76561197960267730) signed in, not alice"},
      {"nobody", L"0", 8, "no account signed in within 2 s"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SteamFixture steam;
    steam.WriteAccountFile(File({{kAliceId, {{"AccountName", "alice"}, {"RememberPassword", "1"}}},
                                 {kBobId, {{"AccountName", "bob"}, {"RememberPassword", "1"}}}}));
    steam.InstallFakeSteam();
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam\\ActiveProcess");
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_ACTIVE_USER", c.reported);
    const CliRun run = RunCli(steam, L" switch alice --wait 2");
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_ACTIVE_USER", nullptr);
    EXPECT_EQ(run.exitCode, Code(c.code)) << run.err;
    EXPECT_NE(run.err.find(c.inErr), std::string::npos) << run.err;
    EXPECT_TRUE(steam.WaitForRecord());
  }
  RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Valve\\Steam\\ActiveProcess");
}

// A dry run says what it would touch and touches nothing: the client runs on, unasked, and
// every file and value stays as it was.
TEST(CliExeSwitch, ADryRunTouchesNothing) {
  SteamFixture steam;
  const std::string before = FlaggedFile(FileGenerations()[0], "beta_two");
  steam.WriteAccountFile(before);
  steam.InstallFakeSteam();
  SetForeignAutoLogin(steam);
  auto client = steam.StartFakeSteam();
  ASSERT_TRUE(client);

  const CliRun run = RunCli(steam, L" switch alpha_one --dry-run -- -silent");
  EXPECT_EQ(run.exitCode, Code(0)) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_EQ(lines.size(), 5u) << run.out;
  EXPECT_EQ(lines[0], "client folder: " + Utf8(steam.Folder()));
  EXPECT_EQ(lines[1].rfind("would ask Steam to exit (", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(std::to_string(GetProcessId(client->Process()))), std::string::npos)
      << lines[1];
  EXPECT_EQ(lines[2],
            "would write HKCU\\Software\\Valve\\Steam: AutoLoginUser \"alpha_one\" (REG_SZ), "
            "RememberPassword 1 (REG_DWORD)");
  EXPECT_NE(lines[3].find("loginusers.vdf.bak"), std::string::npos) << lines[3];
  EXPECT_EQ(lines[4], "would start: \"" + Utf8(steam.Folder()) + "\\steam.exe\" -silent");

  Sleep(300);
  EXPECT_TRUE(client->IsRunning()) << "the client was asked or ended";
  EXPECT_EQ(ReadAutoLogin(steam), kForeign);
  EXPECT_EQ(ReadWhole(steam.AccountFilePath()), before);
  EXPECT_EQ(ConfigFolder(steam), (std::vector<std::wstring>{L"loginusers.vdf"}));
  EXPECT_FALSE(ReadFakeSteamRecord(steam.RecordPath()));
}

}  // namespace
