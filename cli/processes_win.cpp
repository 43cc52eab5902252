#include "cli/processes_win.h"

#include <tlhelp32.h>

#include "platform/win32/handles.h"

namespace cli {
namespace {

bool NameIsOneOf(const wchar_t* imageName, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* name : names) {
    if (CompareStringOrdinal(imageName, -1, name, -1, TRUE) == CSTR_EQUAL) return true;
  }
  return false;
}

}  // namespace

std::vector<DWORD> ProcessesNamed(std::initializer_list<const wchar_t*> names) noexcept {
  std::vector<DWORD> ids;
  try {
    win32::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    if (!snapshot) return ids;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
      entry.szExeFile[MAX_PATH - 1] = L'\0';
      if (entry.th32ProcessID != GetCurrentProcessId() && NameIsOneOf(entry.szExeFile, names)) {
        ids.push_back(entry.th32ProcessID);
      }
    }
  } catch (const std::bad_alloc&) {
  }
  return ids;
}

void EndProcessesNamed(std::initializer_list<const wchar_t*> names) noexcept {
  for (const DWORD id : ProcessesNamed(names)) {
    win32::UniqueKernelHandle process(OpenProcess(PROCESS_TERMINATE, FALSE, id));
    if (process) TerminateProcess(process.get(), 0);
  }
}

bool AwaitNoneNamed(std::initializer_list<const wchar_t*> names, DWORD timeoutMs,
                    DWORD pollMs) noexcept {
  const ULONGLONG deadline = GetTickCount64() + timeoutMs;
  for (;;) {
    if (ProcessesNamed(names).empty()) return true;
    // Tested after the look, so a timeout of 0 still looks once. With 1000 and 300, looks fall
    // near 0, 300, 600, 900 and 1200 ms.
    if (GetTickCount64() >= deadline) return false;
    Sleep(pollMs);
  }
}

bool StartProgram(const std::wstring& program, const std::wstring& commandLine,
                  const std::wstring& directory, bool hidden) noexcept {
  try {
    std::wstring line = commandLine;  // CreateProcessW may write to it
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    DWORD flags = 0;
    if (hidden) {
      startup.dwFlags = STARTF_USESHOWWINDOW;
      startup.wShowWindow = SW_HIDE;
      flags = CREATE_NO_WINDOW;
    }
    PROCESS_INFORMATION created{};
    if (!CreateProcessW(program.empty() ? nullptr : program.c_str(), line.data(), nullptr, nullptr,
                        FALSE, flags, nullptr, directory.empty() ? nullptr : directory.c_str(),
                        &startup, &created)) {
      return false;
    }
    win32::UniqueKernelHandle process(created.hProcess);
    win32::UniqueKernelHandle thread(created.hThread);
    return true;
  } catch (const std::bad_alloc&) {
    return false;
  }
}

}  // namespace cli
