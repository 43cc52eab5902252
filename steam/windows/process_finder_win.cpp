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

namespace steam {
namespace {

constexpr DWORD kIdlePollMs = 5;
// While client processes run, they are looked at again at the latest after this, for the ones
// a client starts meanwhile.
constexpr DWORD kBusyPollMs = 100;

bool IsClientImageName(const wchar_t* imageName) {
  return NameIsOneOf(imageName, {L"steam.exe", L"steamwebhelper.exe"});
}

std::wstring ImagePath(HANDLE process) {
  std::wstring path(32768, L'\0');
  DWORD size = static_cast<DWORD>(path.size());
  if (!QueryFullProcessImageNameW(process, 0, path.data(), &size)) return {};
  path.resize(size);
  return path;
}

bool InsideFolder(const std::wstring& path, const std::wstring& folderKey) {
  const std::wstring key = ClientFolderKey(path);
  return key.size() > folderKey.size() &&
         CompareStringOrdinal(key.c_str(), static_cast<int>(folderKey.size()), folderKey.c_str(),
                              static_cast<int>(folderKey.size()), TRUE) == CSTR_EQUAL;
}

DWORD OwnSession() {
  DWORD session = 0;
  ProcessIdToSessionId(GetCurrentProcessId(), &session);
  return session;
}

// A process of this session whose program file lies inside the folder; one that cannot be
// examined is not this user's to end, so it is not the client.
bool IsOwnClient(DWORD id, const std::wstring& folderKey) {
  DWORD session = 0;
  if (!ProcessIdToSessionId(id, &session) || session != OwnSession()) return false;
  const win32::UniqueKernelHandle process(
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
  return process && InsideFolder(ImagePath(process.get()), folderKey);
}

}  // namespace

// GetFullPathNameW settles "." and ".." and the separators; the key always ends in one.
std::wstring ClientFolderKey(std::wstring_view folder) {
  std::wstring path(folder);
  for (wchar_t& unit : path) {
    if (unit == L'/') unit = L'\\';
  }
  if (!path.empty()) {
    const DWORD needed = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
    if (needed > 0) {
      std::wstring full(needed, L'\0');
      const DWORD length = GetFullPathNameW(path.c_str(), needed, full.data(), nullptr);
      if (length > 0 && length < needed) path = full.substr(0, length);
    }
  }
  while (!path.empty() && path.back() == L'\\') path.pop_back();
  return path + L"\\";
}

ClientScan ScanClientProcesses(const std::wstring& folderKey) noexcept {
  return fault::GuardOperation(ClientScan(), [&] {
    ClientScan scan;
    const DWORD self = GetCurrentProcessId();
    bool sawSelf = false;
    const bool read = ForEachProcess(TH32CS_SNAPPROCESS, [&](const PROCESSENTRY32W& entry) {
      if (entry.th32ProcessID == self) {
        sawSelf = true;
      } else if (IsClientImageName(entry.szExeFile) &&
                 IsOwnClient(entry.th32ProcessID, folderKey)) {
        scan.ids.push_back(entry.th32ProcessID);
      }
      return true;
    });
    scan.seen = read && sawSelf;
    return scan;
  });
}

bool IsClientProcess(DWORD id, const std::wstring& folderKey) noexcept {
  return fault::GuardOperation(false, [&] {
    bool found = false;
    static_cast<void>(ForEachProcess(TH32CS_SNAPPROCESS, [&](const PROCESSENTRY32W& entry) {
      if (entry.th32ProcessID != id) return true;
      found = IsClientImageName(entry.szExeFile) && IsOwnClient(id, folderKey);
      return false;
    }));
    return found;
  });
}

// Each process is looked at once more as it is opened: an id may have been taken by another
// program since the scan.
void EndClientProcesses(const std::wstring& folderKey) noexcept {
  fault::GuardOperation([&] {
    for (const DWORD id : ScanClientProcesses(folderKey).ids) {
      const win32::UniqueKernelHandle process(
          OpenProcess(PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
      if (process && InsideFolder(ImagePath(process.get()), folderKey)) {
        TerminateProcess(process.get(), 0);
      }
    }
  });
}

bool AwaitNoClientProcess(const std::wstring& folderKey, DWORD timeoutMs, DWORD quietMs) noexcept {
  return fault::GuardOperation(false, [&] {
    const ULONGLONG deadline = GetTickCount64() + timeoutMs;
    // Since when none has been seen; 0 while one is.
    ULONGLONG goneSince = 0;
    for (;;) {
      const ULONGLONG now = GetTickCount64();
      const ClientScan scan = ScanClientProcesses(folderKey);
      const bool gone = scan.seen && scan.ids.empty();
      if (!gone) {
        goneSince = 0;
      } else if (goneSince == 0) {
        goneSince = now;
      }
      if (goneSince != 0 && now - goneSince >= quietMs) return true;
      if (now >= deadline) return false;
      const DWORD left = static_cast<DWORD>(deadline - now);
      std::vector<win32::UniqueKernelHandle> running;
      std::vector<HANDLE> handles;
      for (const DWORD id : scan.ids) {
        if (handles.size() == MAXIMUM_WAIT_OBJECTS) break;
        win32::UniqueKernelHandle process(OpenProcess(SYNCHRONIZE, FALSE, id));
        if (!process) continue;
        handles.push_back(process.get());
        running.push_back(std::move(process));
      }
      if (handles.empty()) {
        Sleep(left < kIdlePollMs ? left : kIdlePollMs);
      } else {
        WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                               left < kBusyPollMs ? left : kBusyPollMs);
      }
    }
  });
}

}  // namespace steam
