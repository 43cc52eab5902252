// The one walk of the system's process list: the window's lookup by image name and the command
// line's lookups of the client's own processes both go through it.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace steam {

// Hands visit each process entry of a snapshot taken with snapshotFlags, in the system's order,
// until visit answers false. False when the snapshot could not be taken.
[[nodiscard]] bool ForEachProcess(
    DWORD snapshotFlags, const std::function<bool(const PROCESSENTRY32W&)>& visit) noexcept;

// Ids of every other running process whose image name is one of names, ASCII case ignored.
[[nodiscard]] std::vector<DWORD> ProcessesNamed(
    std::initializer_list<const wchar_t*> names) noexcept;

// Asks the system to end each of them; reports nothing.
void EndProcessesNamed(std::initializer_list<const wchar_t*> names) noexcept;

// Polls every pollMs until none of names runs: true when none does within timeoutMs.
[[nodiscard]] bool AwaitNoneNamed(std::initializer_list<const wchar_t*> names, DWORD timeoutMs,
                                  DWORD pollMs) noexcept;

// A client folder as the process lookups compare it: a full path with backslashes and one
// trailing separator; letter case is ignored at the comparison.
[[nodiscard]] std::wstring ClientFolderKey(std::wstring_view folder);

// The client's own processes: steam.exe and steamwebhelper.exe of this session whose program
// file lies inside the folder of folderKey; this process is never one. seen is false when the
// list could not be read whole (this process was not found in it): then no client found says
// nothing.
struct ClientScan {
  bool seen = false;
  std::vector<DWORD> ids;
};
[[nodiscard]] ClientScan ScanClientProcesses(const std::wstring& folderKey) noexcept;

// Whether the process id is one of them now.
[[nodiscard]] bool IsClientProcess(DWORD id, const std::wstring& folderKey) noexcept;

// Ends every one of them; reports nothing.
void EndClientProcesses(const std::wstring& folderKey) noexcept;

// Looks until none of them has been seen for quietMs: true when that is so within timeoutMs.
// While some run, the look is made again as one ends (their handles are waited on); while none
// runs, every few milliseconds. A list that cannot be read never counts as none.
[[nodiscard]] bool AwaitNoClientProcess(const std::wstring& folderKey, DWORD timeoutMs,
                                        DWORD quietMs) noexcept;

}  // namespace steam
