// Real processes under Wine: copies of fake_steam.exe under names of our own, so these tests
// never meet the steam.exe of the end-to-end tests and may run beside them.
#include <gtest/gtest.h>

#include <windows.h>
#include <tlhelp32.h>

#include <string>
#include <vector>

#include "platform/win32/wide.h"
#include "steam/windows/process_control.h"
#include "tests/steam/started_programs.h"

namespace {

using started_programs::Utf8;
using started_programs::WaitUntil;

// Handles of ours that refer to that process or one of its threads. Wine's handle count is
// always 0, so the handle values are tried one by one instead.
int HandlesReferringTo(std::int32_t id) {
  int count = 0;
  for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
    const auto handle = reinterpret_cast<HANDLE>(value);
    if (GetProcessId(handle) == static_cast<DWORD>(id) ||
        GetProcessIdOfThread(handle) == static_cast<DWORD>(id)) {
      ++count;
    }
  }
  return count;
}

// The ids of the processes with that image name, in the system's snapshot order.
std::vector<std::int32_t> IdsInSnapshotOrder(const std::wstring& imageName) {
  std::vector<std::int32_t> ids;
  win32::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32FirstW(snapshot.get(), &entry); snapshot && more;
       more = Process32NextW(snapshot.get(), &entry)) {
    if (_wcsicmp(entry.szExeFile, imageName.c_str()) == 0)
      ids.push_back(static_cast<std::int32_t>(entry.th32ProcessID));
  }
  return ids;
}

class ProcessControlTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = started_programs::FreshFolder(L"process_control_test");
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_SECONDS", L"60");
  }
  void TearDown() override {
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_RECORD", nullptr);
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_SECONDS", nullptr);
  }

  std::wstring RecordPath(const std::wstring& name) const {
    return folder_ + L"\\" + name + L".txt";
  }

  // Starts a copy named imageName and waits until it has written its record, so it stands in
  // the process list. A second start of the same name runs the same copy. The id, or -1.
  std::int32_t Start(const std::wstring& imageName, const std::wstring& recordName) {
    std::wstring exe = folder_ + L"\\" + imageName;
    if (GetFileAttributesW(exe.c_str()) == INVALID_FILE_ATTRIBUTES) {
      exe = started_programs::CopyFakeSteam(folder_, imageName);
    }
    if (exe.empty()) return -1;
    SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_RECORD", RecordPath(recordName).c_str());
    const std::int32_t id =
        steam::RunProgram(win32::TextFromWide(exe), win32::TextFromWide(folder_),
                          win32::TextFromWide(L"\"" + exe + L"\""));
    if (id == -1 || !watched_.Add(static_cast<DWORD>(id))) return -1;
    if (!started_programs::WaitForRecord(RecordPath(recordName))) return -1;
    return id;
  }

  std::wstring folder_;
  started_programs::Watched watched_;
};

TEST_F(ProcessControlTest, StartsWithTheGivenCommandLineAndWorkingDirectory) {
  const std::wstring exe = started_programs::CopyFakeSteam(folder_, L"TallowfenClient.exe");
  ASSERT_FALSE(exe.empty());
  const std::wstring directory =
      folder_ + L"\\\u5de5\u4f5c \u76ee\u5f55";  // a GBK name with a blank
  ASSERT_TRUE(CreateDirectoryW(directory.c_str(), nullptr));
  const std::wstring commandLine = L"\"" + exe + L"\"  -login \u7532\u4e59 \"two words\"";
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_RECORD", RecordPath(L"client").c_str());

  const std::int32_t id = steam::RunProgram(
      win32::TextFromWide(exe), win32::TextFromWide(directory), win32::TextFromWide(commandLine));
  ASSERT_NE(id, -1);
  EXPECT_EQ(HandlesReferringTo(id), 0) << "the process and thread handles are closed";
  ASSERT_TRUE(watched_.Add(static_cast<DWORD>(id)));

  const auto record = started_programs::WaitForRecord(RecordPath(L"client"));
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 4u);
  EXPECT_EQ((*record)[0], "command_line=" + Utf8(commandLine));
  EXPECT_EQ((*record)[1], "working_directory=" + Utf8(directory));
  EXPECT_EQ(steam::FindProcessByName("tallowfenclient.exe"), id);
}

TEST_F(ProcessControlTest, WithoutADirectoryTheNewProgramSharesOurs) {
  const std::wstring exe = started_programs::CopyFakeSteam(folder_, L"TallowfenHere.exe");
  ASSERT_FALSE(exe.empty());
  SetEnvironmentVariableW(L"TALLOWFEN_FAKE_STEAM_RECORD", RecordPath(L"here").c_str());
  const std::int32_t id =
      steam::RunProgram(win32::TextFromWide(exe), "", win32::TextFromWide(L"\"" + exe + L"\""));
  ASSERT_NE(id, -1);
  ASSERT_TRUE(watched_.Add(static_cast<DWORD>(id)));

  wchar_t ours[MAX_PATH] = {};
  GetCurrentDirectoryW(MAX_PATH, ours);
  const auto record = started_programs::WaitForRecord(RecordPath(L"here"));
  ASSERT_TRUE(record);
  ASSERT_EQ(record->size(), 4u);
  EXPECT_EQ((*record)[1], "working_directory=" + Utf8(ours));
}

TEST_F(ProcessControlTest, GivesMinusOneWhenTheSystemCantStartIt) {
  const Text missing = win32::TextFromWide(folder_ + L"\\no such program.exe");
  EXPECT_EQ(steam::RunProgram(missing, "", "\"" + missing + "\""), -1);
  EXPECT_EQ(steam::RunProgram("", "", "\"\" -login someone"), -1);
  EXPECT_EQ(steam::RunProgram("", "", ""), -1);
}

TEST_F(ProcessControlTest, FindsTheImageNameWithoutRegardToTheCaseOfAsciiLetters) {
  const std::int32_t id = Start(L"TallowfenProbe.EXE", L"probe");
  ASSERT_NE(id, -1);
  EXPECT_EQ(steam::FindProcessByName("tallowfenprobe.exe"), id);
  EXPECT_EQ(steam::FindProcessByName("TALLOWFENPROBE.exe"), id);
  EXPECT_EQ(steam::FindProcessByName(win32::TextFromWide(folder_ + L"\\TallowfenProbe.EXE")), -1)
      << "entries hold file names only";
  EXPECT_EQ(steam::FindProcessByName("tallowfenprobe"), -1) << "the whole name must match";
  EXPECT_EQ(steam::FindProcessByName(""), -1);

  steam::EndProcessByName("tallowfen no such program.exe");
  EXPECT_EQ(steam::FindProcessByName("tallowfenprobe.exe"), id);
  EXPECT_FALSE(watched_.HasEnded(static_cast<DWORD>(id), 0));
}

// 0xB0 0x61 and 0xB0 0x41 differ only in a trail byte that looks like "a" and "A": lowering it
// would make one character stand for the other.
TEST_F(ProcessControlTest, LeavesDoubleByteCharactersAsTheyAre) {
  const std::int32_t id = Start(L"\u766e.exe", L"gbk");
  ASSERT_NE(id, -1);
  EXPECT_EQ(steam::FindProcessByName("\xB0\x61.EXE"), id);
  EXPECT_EQ(steam::FindProcessByName("\xB0\x41.exe"), -1);
}

TEST_F(ProcessControlTest, EndsTheFirstMatchOnly) {
  const std::int32_t one = Start(L"TallowfenTwin.exe", L"one");
  const std::int32_t two = Start(L"TallowfenTwin.exe", L"two");
  ASSERT_NE(one, -1);
  ASSERT_NE(two, -1);
  const std::int32_t first = steam::FindProcessByName("tallowfentwin.exe");
  ASSERT_TRUE(first == one || first == two);
  const std::vector<std::int32_t> inOrder = IdsInSnapshotOrder(L"TallowfenTwin.exe");
  ASSERT_EQ(inOrder.size(), 2u);
  EXPECT_EQ(first, inOrder[0]);
  const std::int32_t other = first == one ? two : one;

  steam::EndProcessByName("TALLOWFENTWIN.EXE");
  EXPECT_EQ(HandlesReferringTo(first), 1) << "only the test's own handle is left";

  EXPECT_TRUE(watched_.HasEnded(static_cast<DWORD>(first), 15000));
  EXPECT_EQ(watched_.ExitCode(static_cast<DWORD>(first)), 0u);
  EXPECT_FALSE(watched_.HasEnded(static_cast<DWORD>(other), 0));
  EXPECT_TRUE(WaitUntil([&] { return steam::FindProcessByName("tallowfentwin.exe") == other; }));
}

}  // namespace
