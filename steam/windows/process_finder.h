// The one walk of the system's process list: the window's lookup by image name and the command
// line's lookups of every client process both go through it.
#pragma once

#include <windows.h>
#include <tlhelp32.h>

#include <functional>
#include <initializer_list>
#include <string>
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

}  // namespace steam
