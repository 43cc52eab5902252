// The command line the Steam client is started with: its program path in quotes, then the
// tool's own arguments, each quoted as the client's splitter needs to read it back whole. Kept
// apart from the process calls so the exact line the client sees can be checked on any machine.
// UTF-16, as the system takes it: the program path comes from the registry as UTF-16 and may
// hold characters code page 936 has not.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/text.h"

namespace steam {

[[nodiscard]] std::u16string SteamCommandLine(std::u16string_view steamExe,
                                              const std::vector<Text>& forwardedArguments);

}  // namespace steam
