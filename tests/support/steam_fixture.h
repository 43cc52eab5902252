// A Steam client's world for one test: a scratch Steam folder on disk, the client's values under
// HKCU\Software\Valve\Steam in the prefix's registry, and fake_steam.exe as the client, whose
// record tells the test how it was started and what it found in the registry.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/program_under_test.h"

namespace testing_support {

struct FakeSteamRecord {
  std::wstring commandLine;
  std::wstring workingDirectory;
  std::wstring autoLoginUser;  // empty when missing
  std::optional<DWORD> rememberPassword;
  bool hasAutoLoginUser = false;
};

// Reads a record file written by fake_steam.exe; nothing when it is absent or not complete.
[[nodiscard]] std::optional<FakeSteamRecord> ReadFakeSteamRecord(const std::wstring& path);

class SteamFixture {
 public:
  // The folder is <build>\scratch\<test program>\<name>; without a name, the running gtest
  // test's suite and name are used.
  explicit SteamFixture(std::wstring_view name = {});
  ~SteamFixture();
  SteamFixture(const SteamFixture&) = delete;
  SteamFixture& operator=(const SteamFixture&) = delete;

  [[nodiscard]] const std::wstring& Folder() const { return folder_; }
  [[nodiscard]] std::wstring AccountFilePath() const {
    return folder_ + L"\\config\\loginusers.vdf";
  }
  [[nodiscard]] std::wstring RecordPath() const { return folder_ + L"\\record.txt"; }

  // config\loginusers.vdf with exactly these bytes.
  void WriteAccountFile(const std::string& bytes);

  void SetSteamPath(const std::wstring& path);
  void SetSteamExe(const std::wstring& path);

  // Copies fake_steam.exe to <Folder>\steam.exe, sets SteamExe to it and SteamPath to Folder(),
  // points TALLOWFEN_FAKE_STEAM_RECORD (inherited by every program this process starts) at
  // RecordPath() and deletes an old record. Gives the exe's path.
  std::wstring InstallFakeSteam();
  // Starts that steam.exe directly, as a client that already runs, and returns once it runs
  // (its own record, kept apart from RecordPath(), has appeared).
  [[nodiscard]] std::optional<ProgramUnderTest> StartFakeSteam();
  // The record of the client started after InstallFakeSteam (by the program under test).
  [[nodiscard]] std::optional<FakeSteamRecord> WaitForRecord(DWORD timeoutMs = 15000) const;
  void DeleteRecord() const;

  // Values under HKCU\Software\Valve\Steam. A string reads only as REG_SZ and a number only as
  // REG_DWORD, so a value written with the wrong type reads as missing.
  [[nodiscard]] std::optional<std::wstring> ReadRegistryString(const wchar_t* value) const;
  [[nodiscard]] std::optional<DWORD> ReadRegistryDword(const wchar_t* value) const;
  [[nodiscard]] std::optional<DWORD> RegistryType(const wchar_t* value) const;
  void WriteRegistryString(const wchar_t* value, const std::wstring& data);
  void WriteRegistryDword(const wchar_t* value, DWORD data);
  void WriteRegistryRaw(const wchar_t* value, DWORD type, const void* data, DWORD size);
  void DeleteRegistryValue(const wchar_t* value);

  // Ends every process named steam.exe and waits until none is left.
  void KillAllSteam();
  // Ids of the running processes named steam.exe.
  [[nodiscard]] static std::vector<DWORD> SteamProcesses();

 private:
  std::wstring folder_;
  std::wstring installedExe_;
  std::vector<HANDLE> started_;  // clients started by StartFakeSteam
};

}  // namespace testing_support
