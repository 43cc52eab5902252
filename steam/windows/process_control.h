// Finding, ending and starting processes by image name; the Steam client is the one they serve.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text/text.h"

namespace steam {

// Id of the first process whose image name matches (ASCII letters without regard to case),
// -1 when none does or the process list can't be read.
[[nodiscard]] std::int32_t FindProcessByName(const Text& name) noexcept;

// Ends the first matching process, if any; reports nothing.
void EndProcessByName(const Text& name) noexcept;

// Starts a program and leaves it alone: the new process id, or -1.
[[nodiscard]] std::int32_t RunProgram(const Text& program, const Text& directory,
                                      const Text& commandLine) noexcept;
// The same with the texts as the system takes them, for paths that code page 936 can't hold.
// hidden: the program gets no window and no console of its own.
[[nodiscard]] std::int32_t RunProgram(const std::wstring& program, const std::wstring& directory,
                                      std::wstring commandLine, bool hidden = false) noexcept;

}  // namespace steam
