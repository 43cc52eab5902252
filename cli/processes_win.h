// The process calls the command line needs beyond the window's: every process of a name (the
// client runs as several), ended together.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace cli {

// Ids of every running process whose image name is one of names, ASCII case ignored.
[[nodiscard]] std::vector<DWORD> ProcessesNamed(
    std::initializer_list<const wchar_t*> names) noexcept;

// Asks the system to end each of them; reports nothing.
void EndProcessesNamed(std::initializer_list<const wchar_t*> names) noexcept;

// Polls every pollMs until none of names runs: true when none does within timeoutMs.
[[nodiscard]] bool AwaitNoneNamed(std::initializer_list<const wchar_t*> names, DWORD timeoutMs,
                                  DWORD pollMs) noexcept;

}  // namespace cli
