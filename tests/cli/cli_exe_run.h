// How the tests of tallowfen-cli.exe run it: the real program under Wine, its output redirected
// to files of its own, waited for; and how they read what it printed.
#pragma once

#include <windows.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "steam/saved_sign_in.h"
#include "tests/support/paths.h"
#include "tests/support/steam_fixture.h"
#include "tests/support/windows.h"

namespace cli_exe {

using namespace testing_support;

inline std::wstring CliExe() { return BinDir() + L"\\tallowfen-cli.exe"; }

struct CliRun {
  std::optional<DWORD> exitCode;  // nothing when it did not end in time
  std::string out;
  std::string err;
};

inline std::string ReadWhole(const std::wstring& path) {
  std::string bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
    bytes.append(buffer, read);
  CloseHandle(file);
  return bytes;
}

inline HANDLE InheritableFile(const std::wstring& path) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  return CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                     CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs exe with the command line "exe" + tail in folder (the test's own when empty), stdout and
// stderr going to files in scratch, and waits for its end.
// Each run has files of its own: an ended program's handles may close a moment after its end.
inline CliRun RunProgram(const std::wstring& exe, const std::wstring& tail,
                         const std::wstring& scratch, const std::wstring& folder = L"",
                         DWORD timeoutMs = 60000) {
  static std::atomic<int> runs{0};
  const std::wstring stem = scratch + L"\\run" + std::to_wstring(++runs);
  const std::wstring outPath = stem + L".out", errPath = stem + L".err";
  HANDLE out = InheritableFile(outPath), err = InheritableFile(errPath);
  if (out == INVALID_HANDLE_VALUE || err == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "no output files in " << Utf8(scratch);
    return {};
  }
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = nullptr;
  startup.hStdOutput = out;
  startup.hStdError = err;
  std::wstring commandLine = L"\"" + exe + L"\"" + tail;
  PROCESS_INFORMATION process{};
  const bool started =
      CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW,
                     nullptr, folder.empty() ? nullptr : folder.c_str(), &startup, &process);
  CloseHandle(out);
  CloseHandle(err);
  CliRun run;
  if (!started) {
    ADD_FAILURE() << "could not start " << Utf8(exe);
    return run;
  }
  if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0) {
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    run.exitCode = code;
  } else {
    TerminateProcess(process.hProcess, 1);
    WaitForSingleObject(process.hProcess, 10000);
  }
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  run.out = ReadWhole(outPath);
  run.err = ReadWhole(errPath);
  return run;
}

// The client keeps a saved sign-in for every account of the fixtures, in the local.vdf of a
// local application data folder of the scratch folder's own, so that no switch warns of one.
inline void GiveEveryAccountASavedSignIn(const SteamFixture& steam) {
  const std::wstring local = steam.Folder() + L"\\local-app-data";
  CreateDirectoryW(local.c_str(), nullptr);
  CreateDirectoryW((local + L"\\Steam").c_str(), nullptr);
  std::string keys;
  for (const char* name : {"alpha_one", "beta_two", "gamma_three", "user3", "alice", "bob"}) {
    keys += "\t\t\t\t\t\"" + steam::ConnectCacheKey(name) + "\"\t\t\"x\"\n";
  }
  const std::string file =
      "\"MachineUserConfigStore\"\n{\n\t\"Software\"\n\t{\n\t\t\"Valve\"\n\t\t{\n\t\t\t\"Steam\"\n"
      "\t\t\t{\n\t\t\t\t\"ConnectCache\"\n\t\t\t\t{\n" +
      keys + "\t\t\t\t}\n\t\t\t}\n\t\t}\n\t}\n}\n";
  const HANDLE handle = CreateFileW((local + L"\\Steam\\local.vdf").c_str(), GENERIC_WRITE, 0,
                                    nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    ADD_FAILURE() << "no local.vdf in " << Utf8(local);
    return;
  }
  DWORD written = 0;
  WriteFile(handle, file.data(), static_cast<DWORD>(file.size()), &written, nullptr);
  CloseHandle(handle);
  SetEnvironmentVariableW(L"LOCALAPPDATA", local.c_str());
}

inline CliRun RunCli(const SteamFixture& steam, const std::wstring& tail) {
  GiveEveryAccountASavedSignIn(steam);
  return RunProgram(CliExe(), tail, steam.Folder());
}

inline std::optional<DWORD> Code(DWORD code) { return code; }

// The first line of stderr: the program's name and what went wrong; particulars may follow.
inline std::string FirstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = text.find('\n', at);
    lines.push_back(text.substr(at, end - at));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return lines;
}

// The running fake client's own exit code: 3 when it left because it was asked, 0 when ended.
inline constexpr DWORD kLeftWhenAsked = 3;

}  // namespace cli_exe
