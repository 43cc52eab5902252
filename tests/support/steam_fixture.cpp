/*
 * Sets up what a test needs in place of an installed Steam client: a scratch folder, values under
 * one registry key, and a copy of the fake client named steam.exe that reports through a record
 * file. The constructor clears four registry values, and they stay as the test left them until the
 * next fixture is made. InstallFakeSteam must run before the program under test starts, because
 * the record's path reaches the client through the inherited environment. Waiting for a client
 * means polling its record until the file parses as complete. The destructor ends clients first by
 * the handles it holds, then by the path of their exe.
 */
#include "tests/support/steam_fixture.h"

#include <tlhelp32.h>

#include <gtest/gtest.h>

#include "tests/support/paths.h"
#include "tests/support/windows.h"

namespace testing_support {
namespace {

constexpr const wchar_t* kSteamKey = L"Software\\Valve\\Steam";
constexpr const wchar_t* kRecordVariable = L"TALLOWFEN_FAKE_STEAM_RECORD";

// Compares process names and exe paths without regard to case, since Windows may report a path in
// another case than the one used to start it.
bool SameText(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// Turns "C:\b\x_test.exe" into "x_test". The folder is cut off before the dot is looked for, so a
// dot in a folder name does no harm.
std::wstring ProgramStem() {
  std::wstring path(MAX_PATH, L'\0');
  path.resize(GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
  const auto slash = path.find_last_of(L"\\/");
  if (slash != std::wstring::npos) path.erase(0, slash + 1);
  const auto dot = path.find_last_of(L'.');
  if (dot != std::wstring::npos) path.erase(dot);
  return path.empty() ? L"test" : path;
}

// A folder name from the running test, so a failed test's files are easy to find.
std::wstring DefaultName() {
  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "steam";
  // Names of parameterised tests contain '/', which would make a subfolder: "Suite.Name/0" becomes
  // "Suite.Name_0".
  for (char& c : name)
    if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
        c == '>' || c == '|')
      c = '_';
  return Utf16(name.c_str());
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
  // The full sharing flags let the record be read while the client still has it open for writing.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file, buffer, sizeof buffer, &got, nullptr) && got > 0) bytes.append(buffer, got);
  CloseHandle(file);
  return bytes;
}

bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  // For empty content no write is needed, as CREATE_ALWAYS has already left an empty file.
  const bool ok = bytes.empty() || (WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()),
                                              &written, nullptr) &&
                                    written == bytes.size());
  CloseHandle(file);
  return ok;
}

// Gives an empty path when the process can't be opened or queried, for example because it has just
// ended. The destructor compares against a non-empty path, so such a process doesn't match.
std::wstring ImagePath(DWORD processId) {
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return {};
  std::wstring path(MAX_PATH * 4, L'\0');
  // Goes in as the buffer's capacity and comes back as the path's length without the null.
  DWORD size = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process, 0, path.data(), &size)) size = 0;
  CloseHandle(process);
  path.resize(size);
  return path;
}

// Terminates the whole list before waiting, so the processes wind down side by side. An id that
// can't be opened is skipped without a report; KillAllSteam therefore checks again afterwards.
void EndProcesses(const std::vector<DWORD>& ids) {
  std::vector<HANDLE> ending;
  for (DWORD id : ids) {
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
      TerminateProcess(process, 1);
      ending.push_back(process);
    }
  }
  for (HANDLE process : ending) {
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
  }
}

// Owns an open handle to the Steam key for one operation. Opening creates the key when it is
// missing, even for a read, so a fresh registry simply shows no values. On failure the handle is
// null, and the callers test get() before using it.
class SteamKey {
 public:
  explicit SteamKey(REGSAM access) {
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kSteamKey, 0, nullptr, 0, access, nullptr, &key_,
                        nullptr) != ERROR_SUCCESS)
      key_ = nullptr;
  }
  ~SteamKey() {
    if (key_) RegCloseKey(key_);
  }
  SteamKey(const SteamKey&) = delete;
  SteamKey& operator=(const SteamKey&) = delete;
  [[nodiscard]] HKEY get() const { return key_; }

 private:
  HKEY key_ = nullptr;
};

}  // namespace

std::optional<FakeSteamRecord> ReadFakeSteamRecord(const std::wstring& path) {
  const auto bytes = ReadWholeFile(path);
  // A record without its final line end may still be in the middle of being written, so it counts
  // as absent and the pollers try again.
  if (!bytes || bytes->empty() || bytes->back() != '\n') return std::nullopt;
  std::vector<std::wstring> lines;
  size_t start = 0;
  // As the last byte is a line end, no text is left over after the loop, and four line ends give
  // exactly four lines.
  for (size_t end; (end = bytes->find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(Utf16(bytes->substr(start, end - start).c_str()));
  if (lines.size() != 4) return std::nullopt;

  auto valueAfter = [](const std::wstring& line,
                       const std::wstring& name) -> std::optional<std::wstring> {
    // The '=' must follow the name at once. "AutoLoginUser=" gives an empty value, while a bare
    // "AutoLoginUser" gives nothing and is handled by the caller as a missing registry value.
    if (line.compare(0, name.size() + 1, name + L"=") == 0) return line.substr(name.size() + 1);
    return std::nullopt;
  };
  FakeSteamRecord record;
  const auto commandLine = valueAfter(lines[0], L"command_line");
  const auto workingDirectory = valueAfter(lines[1], L"working_directory");
  if (!commandLine || !workingDirectory) return std::nullopt;
  record.commandLine = *commandLine;
  record.workingDirectory = *workingDirectory;

  if (const auto user = valueAfter(lines[2], L"AutoLoginUser")) {
    record.autoLoginUser = *user;
    record.hasAutoLoginUser = true;
  } else if (lines[2] != L"AutoLoginUser") {
    return std::nullopt;
  }
  if (const auto remember = valueAfter(lines[3], L"RememberPassword")) {
    // std::stoul would accept a sign, leading blanks or trailing text such as "1x", so only digits
    // are let through to it.
    if (remember->empty() || remember->find_first_not_of(L"0123456789") != std::wstring::npos)
      return std::nullopt;
    record.rememberPassword = static_cast<DWORD>(std::stoul(*remember));
  } else if (lines[3] != L"RememberPassword") {
    return std::nullopt;
  }
  return record;
}

SteamFixture::SteamFixture(std::wstring_view name) {
  folder_ =
      MakeScratchDir(ProgramStem() + L"\\" + (name.empty() ? DefaultName() : std::wstring(name)));
  if (!folder_.empty()) CreateDirectoryW((folder_ + L"\\config").c_str(), nullptr);
  // The registry outlives a fixture, so values from an earlier test would otherwise be seen by
  // this one.
  for (const wchar_t* value : {L"SteamPath", L"SteamExe", L"AutoLoginUser", L"RememberPassword"})
    DeleteRegistryValue(value);
}

SteamFixture::~SteamFixture() {
  for (HANDLE process : started_) {
    // A client that has already ended needs nothing but its handle closed.
    if (WaitForSingleObject(process, 0) == WAIT_TIMEOUT) {
      TerminateProcess(process, 1);
      WaitForSingleObject(process, 10000);
    }
    CloseHandle(process);
  }
  // The clients that the program under test started from our steam.exe go too.
  if (installedExe_.empty()) return;
  std::vector<DWORD> ours;
  // The full path decides here, not the name alone, so a steam.exe running from another folder is
  // left alone.
  for (DWORD id : SteamProcesses())
    if (SameText(ImagePath(id), installedExe_)) ours.push_back(id);
  EndProcesses(ours);
}

void SteamFixture::WriteAccountFile(const std::string& bytes) {
  CreateDirectoryW((folder_ + L"\\config").c_str(), nullptr);
  // EXPECT records the failure but lets the test go on.
  EXPECT_TRUE(WriteWholeFile(AccountFilePath(), bytes))
      << "can't write " << Utf8(AccountFilePath());
}

void SteamFixture::SetSteamPath(const std::wstring& path) {
  WriteRegistryString(L"SteamPath", path);
}

void SteamFixture::SetSteamExe(const std::wstring& path) { WriteRegistryString(L"SteamExe", path); }

std::wstring SteamFixture::InstallFakeSteam() {
  const std::wstring exe = folder_ + L"\\steam.exe";
  // FALSE allows an older copy from an earlier run to be overwritten.
  EXPECT_TRUE(CopyFileW(FakeSteamExe().c_str(), exe.c_str(), FALSE))
      << "can't copy " << Utf8(FakeSteamExe()) << " to " << Utf8(exe);
  // From here on the destructor also looks for clients started from this exe.
  installedExe_ = exe;
  SetSteamExe(exe);
  SetSteamPath(folder_);
  // Set in this process, so a program started without changes of its own inherits it and can hand
  // it on to the client it starts.
  SetEnvironmentVariableW(kRecordVariable, RecordPath().c_str());
  // A record left from an earlier run would satisfy WaitForRecord before the new client has
  // written anything.
  DeleteRecord();
  return exe;
}

std::optional<ProgramUnderTest> SteamFixture::StartFakeSteam() {
  if (installedExe_.empty()) InstallFakeSteam();
  const std::wstring ownRecord = folder_ + L"\\running_client_record.txt";
  // The wait below must see a record from this start, not from the one before.
  DeleteFileW(ownRecord.c_str());
  // The variable is changed for this client only. RecordPath() stays unwritten by it, so a record
  // there comes from a client started some other way.
  auto client =
      ProgramUnderTest::Start(installedExe_, L"", folder_, {{kRecordVariable, ownRecord}});
  if (!client) return std::nullopt;
  const bool up = WaitUntil([&] { return ReadFakeSteamRecord(ownRecord).has_value(); }, 15000);
  EXPECT_TRUE(up) << "the fake client wrote no record at its start";
  // The test owns the running client; a handle of its own lets the fixture end it in any case.
  HANDLE duplicate = nullptr;
  // Two handles to one process can be closed independently: the caller's object may go first, and
  // the destructor can still wait on or end the client through this one.
  if (DuplicateHandle(GetCurrentProcess(), client->Process(), GetCurrentProcess(), &duplicate, 0,
                      FALSE, DUPLICATE_SAME_ACCESS))
    started_.push_back(duplicate);
  return client;
}

std::optional<FakeSteamRecord> SteamFixture::WaitForRecord(DWORD timeoutMs) const {
  std::optional<FakeSteamRecord> record;
  // Each poll overwrites record, so a time-out leaves it empty and a success leaves the parsed
  // one.
  WaitUntil([&] { return (record = ReadFakeSteamRecord(RecordPath())).has_value(); }, timeoutMs);
  return record;
}

void SteamFixture::DeleteRecord() const { DeleteFileW(RecordPath().c_str()); }

std::optional<std::wstring> SteamFixture::ReadRegistryString(const wchar_t* value) const {
  SteamKey key(KEY_QUERY_VALUE);
  DWORD type = 0, size = 0;
  if (!key.get() ||
      RegQueryValueExW(key.get(), value, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      type != REG_SZ)
    return std::nullopt;
  // The first query gives the size in bytes. One extra character leaves room when the data is
  // stored without a null: "abc" with its null is 8 bytes, which gives a buffer of 5 characters.
  std::wstring data(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(data.size() * sizeof(wchar_t));
  if (RegQueryValueExW(key.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                       &size) != ERROR_SUCCESS)
    return std::nullopt;
  // The size now covers what was really read, terminating null included. The trimming below
  // removes it, so a stored empty string reads as "" and not as missing.
  data.resize(size / sizeof(wchar_t));
  while (!data.empty() && data.back() == L'\0') data.pop_back();
  return data;
}

std::optional<DWORD> SteamFixture::ReadRegistryDword(const wchar_t* value) const {
  SteamKey key(KEY_QUERY_VALUE);
  DWORD type = 0, data = 0, size = sizeof data;
  // The size is checked as well as the type, because the registry stores whatever length it is
  // given under REG_DWORD.
  if (!key.get() ||
      RegQueryValueExW(key.get(), value, nullptr, &type, reinterpret_cast<BYTE*>(&data), &size) !=
          ERROR_SUCCESS ||
      type != REG_DWORD || size != sizeof data)
    return std::nullopt;
  return data;
}

std::optional<DWORD> SteamFixture::RegistryType(const wchar_t* value) const {
  SteamKey key(KEY_QUERY_VALUE);
  DWORD type = 0;
  if (!key.get() ||
      RegQueryValueExW(key.get(), value, nullptr, &type, nullptr, nullptr) != ERROR_SUCCESS)
    return std::nullopt;
  return type;
}

void SteamFixture::WriteRegistryString(const wchar_t* value, const std::wstring& data) {
  // The registry expects the terminating null to be counted: "abc" is written as 8 bytes.
  WriteRegistryRaw(value, REG_SZ, data.c_str(),
                   static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t)));
}

void SteamFixture::WriteRegistryDword(const wchar_t* value, DWORD data) {
  WriteRegistryRaw(value, REG_DWORD, &data, sizeof data);
}

// The other writers end up here. Type and bytes go in unchecked, so a test can store a value of
// the wrong type on purpose. A key that didn't open is turned into an error status, so both
// failures are reported by the one check.
void SteamFixture::WriteRegistryRaw(const wchar_t* value, DWORD type, const void* data,
                                    DWORD size) {
  SteamKey key(KEY_SET_VALUE);
  const LONG status =
      key.get() ? RegSetValueExW(key.get(), value, 0, type, static_cast<const BYTE*>(data), size)
                : ERROR_INVALID_HANDLE;
  EXPECT_EQ(status, ERROR_SUCCESS) << "can't write registry value " << Utf8(value);
}

// Deleting a value that doesn't exist is not reported, which lets the constructor clear values
// without looking first.
void SteamFixture::DeleteRegistryValue(const wchar_t* value) {
  SteamKey key(KEY_SET_VALUE);
  if (key.get()) RegDeleteValueW(key.get(), value);
}

std::vector<DWORD> SteamFixture::SteamProcesses() {
  std::vector<DWORD> ids;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return ids;
  PROCESSENTRY32W entry{};
  // Process32FirstW fails unless the structure's size is filled in beforehand.
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    if (SameText(entry.szExeFile, L"steam.exe")) ids.push_back(entry.th32ProcessID);
  CloseHandle(snapshot);
  return ids;
}

void SteamFixture::KillAllSteam() {
  // Goes by name alone, whatever folder the exe is in, unlike the destructor. The polling
  // afterwards turns a process that couldn't be ended into a test failure.
  EndProcesses(SteamProcesses());
  EXPECT_TRUE(WaitUntil([] { return SteamProcesses().empty(); }, 10000))
      << "a steam.exe is still running";
}

}  // namespace testing_support
