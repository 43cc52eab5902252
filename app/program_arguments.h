// The program's own command-line arguments, as code page 936 texts, for the client it starts.
#pragma once

#include <vector>

#include "platform/text/text.h"

// The arguments of `commandLine` after the program's path, split as the system splits them.
[[nodiscard]] std::vector<Text> ProgramArgumentsFrom(const wchar_t* commandLine);

// Those of this process (GetCommandLineW).
[[nodiscard]] std::vector<Text> CurrentProgramArguments();
