#include "steam/windows/process_control.h"

#include <windows.h>

#include <string>

#include "platform/fault/fault_boundary.h"
#include "platform/text/ascii_case.h"
#include "platform/win32/handles.h"
#include "platform/win32/wide.h"
#include "steam/windows/process_finder.h"

namespace steam {

// The whole snapshot (TH32CS_SNAPALL) is taken, as the tool always has; the entries are read as
// UTF-16 (PROCESSENTRY32W) and the image name brought to code page 936 before the comparison, so
// the result never depends on the system's ANSI code page. Both names are folded by characters
// of code page 936: a trail byte with the value of a letter stays as it is, and so does every
// byte of a double-byte character, while 0x80 and 0xFF are characters of their own.
std::int32_t FindProcessByName(const Text& name) noexcept {
  return fault::GuardOperation(-1, [&]() -> std::int32_t {
    const Text wanted = LowerAsciiLetters(name);
    std::int32_t found = -1;
    static_cast<void>(ForEachProcess(TH32CS_SNAPALL, [&](const PROCESSENTRY32W& entry) {
      if (LowerAsciiLetters(win32::TextFromWide(entry.szExeFile)) != wanted) return true;
      found = static_cast<std::int32_t>(entry.th32ProcessID);
      return false;
    }));
    return found;
  });
}

// Terminating needs PROCESS_TERMINATE and nothing more; the handle is closed when it goes.
void EndProcessByName(const Text& name) noexcept {
  const std::int32_t id = FindProcessByName(name);
  if (id == -1) return;
  win32::UniqueKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, static_cast<DWORD>(id)));
  if (process) TerminateProcess(process.get(), 0);
}

// CreateProcessW; the process and thread handles that it returns are closed at once, since the
// program is started and left alone. An empty program or directory is none: the program is then
// the command line's first word, and the directory the tool's own.
std::int32_t RunProgram(const std::wstring& program, const std::wstring& directory,
                        std::wstring commandLine, bool hidden) noexcept {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  DWORD flags = 0;
  if (hidden) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
    flags = CREATE_NO_WINDOW;
  }
  PROCESS_INFORMATION created{};
  // CreateProcessW may write to the command line, so it is handed a copy of its own.
  if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), commandLine.data(), nullptr,
                      nullptr, FALSE, flags, nullptr,
                      directory.empty() ? nullptr : directory.c_str(), &startup, &created)) {
    return -1;
  }
  win32::UniqueKernelHandle process(created.hProcess);
  win32::UniqueKernelHandle thread(created.hThread);
  return static_cast<std::int32_t>(created.dwProcessId);
}

std::int32_t RunProgram(const Text& program, const Text& directory,
                        const Text& commandLine) noexcept {
  return fault::GuardOperation(-1, [&] {
    return RunProgram(win32::WideFromText(program), win32::WideFromText(directory),
                      win32::WideFromText(commandLine));
  });
}

}  // namespace steam
