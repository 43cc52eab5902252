#include "steam/windows/process_finder.h"

#include "platform/fault/fault_boundary.h"
#include "platform/win32/handles.h"

namespace steam {
namespace {

bool NameIsOneOf(const wchar_t* imageName, std::initializer_list<const wchar_t*> names) {
  for (const wchar_t* name : names) {
    if (CompareStringOrdinal(imageName, -1, name, -1, TRUE) == CSTR_EQUAL) return true;
  }
  return false;
}

}  // namespace

// The entries are read as UTF-16, with the image name cut at the record's end whatever the
// system left there.
bool ForEachProcess(DWORD snapshotFlags,
                    const std::function<bool(const PROCESSENTRY32W&)>& visit) noexcept {
  return fault::GuardOperation(false, [&] {
    win32::UniqueSnapshot snapshot(CreateToolhelp32Snapshot(snapshotFlags, 0));
    if (!snapshot) return false;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot.get(), &entry); more;
         more = Process32NextW(snapshot.get(), &entry)) {
      entry.szExeFile[MAX_PATH - 1] = L'\0';
      if (!visit(entry)) break;
    }
    return true;
  });
}

std::vector<DWORD> ProcessesNamed(std::initializer_list<const wchar_t*> names) noexcept {
  return fault::GuardOperation(std::vector<DWORD>(), [&] {
    std::vector<DWORD> ids;
    static_cast<void>(ForEachProcess(TH32CS_SNAPPROCESS, [&](const PROCESSENTRY32W& entry) {
      if (entry.th32ProcessID != GetCurrentProcessId() && NameIsOneOf(entry.szExeFile, names)) {
        ids.push_back(entry.th32ProcessID);
      }
      return true;
    }));
    return ids;
  });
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
    if (GetTickCount64() >= deadline) return false;
    Sleep(pollMs);
  }
}

}  // namespace steam
