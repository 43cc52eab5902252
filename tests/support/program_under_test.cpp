/*
 * Starts a program, gives the test an owner for its process handle, and polls from outside for its
 * windows and its end. Start builds the command line and, when changes are given, a whole
 * environment block, then keeps the handle and id that CreateProcessW filled in. WaitForWindow and
 * WaitForExit both poll, with IsRunning telling them when the process has ended. Ownership moves
 * with the object, and the holder that goes last ends the process and closes the handle.
 */
#include "tests/support/program_under_test.h"

#include <map>

#include "tests/support/windows.h"

namespace testing_support {
namespace {

// Compares names without regard to case, as Windows does for environment variables, so a change to
// "path" replaces an inherited "Path" instead of adding a second entry.
struct Caseless {
  bool operator()(const std::wstring& a, const std::wstring& b) const {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_LESS_THAN;
  }
};

// A full environment block (sorted, as CreateProcessW expects) from this process's
// environment with the given variables set or removed.
std::wstring EnvironmentBlock(const std::vector<std::pair<std::wstring, std::wstring>>& changes) {
  std::map<std::wstring, std::wstring, Caseless> variables;
  std::vector<std::wstring> driveEntries;  // "=C:=C:\..." entries keep their place at the front
  if (wchar_t* block = GetEnvironmentStringsW()) {
    for (const wchar_t* entry = block; *entry; entry += wcslen(entry) + 1) {
      const std::wstring line = entry;
      // The first '=' after index 0 splits the line, so "A=b=c" gives the name "A" and the value
      // "b=c".
      const auto equals = line.find(L'=', 1);
      if (line[0] == L'=' || equals == std::wstring::npos) {
        driveEntries.push_back(line);
        continue;
      }
      variables[line.substr(0, equals)] = line.substr(equals + 1);
    }
    FreeEnvironmentStringsW(block);
  }
  for (const auto& [name, value] : changes) {
    if (value.empty())
      variables.erase(name);
    else
      variables[name] = value;
  }
  std::wstring result;
  // Each entry carries its own null and one more closes the block: A=1 and B=2 give
  // "A=1\0B=2\0\0".
  for (const auto& entry : driveEntries) result += entry + L'\0';
  for (const auto& [name, value] : variables) result += name + L'=' + value + L'\0';
  result += L'\0';
  return result;
}

}  // namespace

std::optional<ProgramUnderTest> ProgramUnderTest::Start(const std::wstring& exe,
                                                        const std::wstring& arguments,
                                                        const std::wstring& workingDir) {
  return Start(exe, arguments, workingDir, {});
}

std::optional<ProgramUnderTest> ProgramUnderTest::Start(
    const std::wstring& exe, const std::wstring& arguments, const std::wstring& workingDir,
    const std::vector<std::pair<std::wstring, std::wstring>>& environment) {
  std::wstring commandLine = L"\"" + exe + L"\"";
  if (!arguments.empty()) commandLine += L" " + arguments;
  std::wstring block;
  if (!environment.empty()) block = EnvironmentBlock(environment);

  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  // Without this flag CreateProcessW would read the block as ANSI text. With no changes a null
  // block is passed, and the child inherits this process's environment.
  const DWORD flags = environment.empty() ? 0 : CREATE_UNICODE_ENVIRONMENT;
  // CreateProcessW may write into the command line, hence the mutable buffer from data().
  if (!CreateProcessW(exe.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags,
                      environment.empty() ? nullptr : block.data(),
                      workingDir.empty() ? nullptr : workingDir.c_str(), &startup, &info))
    return std::nullopt;
  CloseHandle(info.hThread);
  return ProgramUnderTest(info.hProcess, info.dwProcessId);
}

ProgramUnderTest::ProgramUnderTest(ProgramUnderTest&& other) noexcept
    : process_(std::exchange(other.process_, nullptr)), id_(std::exchange(other.id_, 0)) {}

ProgramUnderTest& ProgramUnderTest::operator=(ProgramUnderTest&& other) noexcept {
  if (this != &other) {
    // The process held so far is ended before the other is taken over; the self check keeps an
    // object from ending its own.
    Release();
    process_ = std::exchange(other.process_, nullptr);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

ProgramUnderTest::~ProgramUnderTest() { Release(); }

void ProgramUnderTest::Release() noexcept {
  if (!process_) return;
  // Terminate needs the handle, so it has to run before CloseHandle.
  if (IsRunning()) Terminate();
  CloseHandle(process_);
  process_ = nullptr;
}

HWND ProgramUnderTest::WaitForWindow(const wchar_t* className, const wchar_t* title,
                                     DWORD timeoutMs) const {
  HWND result = nullptr;
  WaitUntil(
      [&] {
        for (HWND window : TopLevelWindows(id_)) {
          if (className && ClassName(window) != className) continue;
          if (title && WindowText(window) != title) continue;
          result = window;
          return true;
        }
        // The end of the process also stops the polling, with result still null.
        return !IsRunning();  // nothing will show any more
      },
      timeoutMs);
  return result;
}

std::optional<DWORD> ProgramUnderTest::WaitForExit(DWORD timeoutMs) const {
  if (!process_) return std::nullopt;
  // The exit code is asked for after the end only, because a running process reports STILL_ACTIVE
  // (259) as its code.
  if (!WaitUntil([&] { return !IsRunning(); }, timeoutMs)) return std::nullopt;
  DWORD code = 0;
  if (!GetExitCodeProcess(process_, &code)) return std::nullopt;
  return code;
}

bool ProgramUnderTest::IsRunning() const {
  // A zero time-out makes this a query: WAIT_TIMEOUT means the handle isn't signalled yet, so the
  // process runs.
  return process_ && WaitForSingleObject(process_, 0) == WAIT_TIMEOUT;
}

void ProgramUnderTest::Terminate() {
  if (!IsRunning()) return;
  TerminateProcess(process_, 1);
  // TerminateProcess returns before the process has gone, hence the wait of up to ten seconds.
  WaitForSingleObject(process_, 10000);
}

namespace {

struct WindowSearch {
  DWORD processId;
  bool visibleOnly;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
  auto& search = *reinterpret_cast<WindowSearch*>(context);
  DWORD owner = 0;
  GetWindowThreadProcessId(window, &owner);
  if (owner == search.processId && (!search.visibleOnly || IsWindowVisible(window)))
    search.found.push_back(window);
  return TRUE;
}

}  // namespace

std::vector<HWND> TopLevelWindows(DWORD processId, bool visibleOnly) {
  WindowSearch search{processId, visibleOnly, {}};
  EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

}  // namespace testing_support
