// A program that a test starts and drives from the outside, as a user would: its windows are
// found by polling, its end is awaited with a time-out, and a program the test leaves running
// is ended when the object goes, so no process outlives the test that made it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

class ProgramUnderTest {
 public:
  // Command line: the exe in double quotes, then a blank and `arguments` as given (when not
  // empty). The environment is this process's own.
  [[nodiscard]] static std::optional<ProgramUnderTest> Start(const std::wstring& exe,
                                                             const std::wstring& arguments,
                                                             const std::wstring& workingDir = L"");
  // The same, with environment variables set (or, with an empty value, removed) for the
  // started program only.
  [[nodiscard]] static std::optional<ProgramUnderTest> Start(
      const std::wstring& exe, const std::wstring& arguments, const std::wstring& workingDir,
      const std::vector<std::pair<std::wstring, std::wstring>>& environment);

  ProgramUnderTest(ProgramUnderTest&& other) noexcept;
  ProgramUnderTest& operator=(ProgramUnderTest&& other) noexcept;
  ProgramUnderTest(const ProgramUnderTest&) = delete;
  ProgramUnderTest& operator=(const ProgramUnderTest&) = delete;
  ~ProgramUnderTest();

  [[nodiscard]] DWORD Id() const { return id_; }
  [[nodiscard]] HANDLE Process() const { return process_; }

  // A visible top-level window of this process; a null className or title matches any.
  // Null when none shows within the time-out or the process ends first.
  [[nodiscard]] HWND WaitForWindow(const wchar_t* className, const wchar_t* title,
                                   DWORD timeoutMs = 15000) const;
  // The exit code, or nothing when the process still runs after the time-out.
  [[nodiscard]] std::optional<DWORD> WaitForExit(DWORD timeoutMs = 15000) const;
  [[nodiscard]] bool IsRunning() const;
  // Ends the process (exit code 1) and waits until it has gone.
  void Terminate();

 private:
  ProgramUnderTest(HANDLE process, DWORD id) : process_(process), id_(id) {}
  void Release() noexcept;

  HANDLE process_ = nullptr;
  DWORD id_ = 0;
};

// Every visible top-level window of a process (in the system's Z order).
[[nodiscard]] std::vector<HWND> TopLevelWindows(DWORD processId, bool visibleOnly = true);

}  // namespace testing_support
