// The program's own command-line arguments, as code page 936 texts, for the client it starts.
#pragma once

#include <string_view>
#include <vector>

#include "platform/text/text.h"

// The arguments of `commandLine` after the program's path, split as the system splits them.
[[nodiscard]] std::vector<Text> ProgramArgumentsFrom(const wchar_t* commandLine);

// Whether `commandLine` names the program alone, so that splitting it gives the program's path
// and nothing after it: its first word, by the splitting rule for that word, is followed by
// spaces and tabs only. Anything else is left to the split.
[[nodiscard]] bool NamesOnlyTheProgram(std::wstring_view commandLine);

// Those of this process (GetCommandLineW).
[[nodiscard]] std::vector<Text> CurrentProgramArguments();
