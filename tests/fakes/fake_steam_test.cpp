// fake_steam.exe is what the end-to-end tests read the switch's effects from, so its record is
// checked here against values set under the Steam client's key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "tests/steam/started_programs.h"

namespace {

constexpr wchar_t kSteamKey[] = L"Software\\Valve\\Steam";

class FakeSteamTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = started_programs::FreshFolder(L"fake_steam_test");
    record_ = folder_ + L"\\record.txt";
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kSteamKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                              steam_.put(), nullptr),
              ERROR_SUCCESS);
    ClearValues();
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_RECORD", record_.c_str());
  }
  void TearDown() override {
    ClearValues();
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_RECORD", nullptr);
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_SECONDS", nullptr);
  }

  void ClearValues() {
    RegDeleteValueW(steam_.get(), L"AutoLoginUser");
    RegDeleteValueW(steam_.get(), L"RememberPassword");
  }

  // Started from a folder of its own with a command line that is not just its path.
  DWORD Start() {
    std::wstring commandLine = L"\"" + started_programs::BinDir() + L"\\fake_steam.exe\" -silent";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        folder_.c_str(), &startup, &created)) {
      return 0;
    }
    win32::UniqueKernelHandle thread(created.hThread);
    win32::UniqueKernelHandle process(created.hProcess);
    watched_.Add(created.dwProcessId);
    commandLine_ = commandLine;
    return created.dwProcessId;
  }

  std::wstring folder_;
  std::wstring record_;
  std::wstring commandLine_;
  win32::UniqueRegistryKey steam_;
  started_programs::Watched watched_;
};

TEST_F(FakeSteamTest, RecordsHowItWasStartedAndTheAutoLoginValues) {
  const std::wstring user = L"\u7532user";
  RegSetValueExW(steam_.get(), L"AutoLoginUser", 0, REG_SZ,
                 reinterpret_cast<const BYTE*>(user.c_str()),
                 static_cast<DWORD>((user.size() + 1) * sizeof(wchar_t)));
  const DWORD remember = 1;
  RegSetValueExW(steam_.get(), L"RememberPassword", 0, REG_DWORD,
                 reinterpret_cast<const BYTE*>(&remember), sizeof remember);

  const DWORD id = Start();
  ASSERT_NE(id, 0u);
  const auto record = started_programs::WaitForRecord(record_);
  ASSERT_TRUE(record);
  const std::vector<std::string> expected = {
      "command_line=\"" + started_programs::Utf8(started_programs::BinDir()) +
          "\\fake_steam.exe\" -silent",
      "working_directory=" + started_programs::Utf8(folder_),
      "AutoLoginUser=\xE7\x94\xB2user",
      "RememberPassword=1",
  };
  EXPECT_EQ(*record, expected);
  EXPECT_FALSE(watched_.HasEnded(id, 0)) << "it stays running until it is ended";
  EXPECT_EQ(GetFileAttributesW((record_ + L".tmp").c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(FakeSteamTest, WritesBareNamesForMissingValuesOrValuesOfTheWrongType) {
  const std::wstring notDword = L"1";
  RegSetValueExW(steam_.get(), L"RememberPassword", 0, REG_SZ,
                 reinterpret_cast<const BYTE*>(notDword.c_str()),
                 static_cast<DWORD>((notDword.size() + 1) * sizeof(wchar_t)));
  ASSERT_NE(Start(), 0u);
  const auto record = started_programs::WaitForRecord(record_);
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 4u);
  EXPECT_EQ((*record)[2], "AutoLoginUser");
  EXPECT_EQ((*record)[3], "RememberPassword");
}

TEST_F(FakeSteamTest, EndsByItselfWithZeroWhenItsTimeIsUp) {
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_SECONDS", L"1");
  const DWORD id = Start();
  ASSERT_NE(id, 0u);
  EXPECT_TRUE(watched_.HasEnded(id, 30000));
  EXPECT_EQ(watched_.ExitCode(id), 0u);
}

}  // namespace
