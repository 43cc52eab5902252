// The command line the Steam client is started with: its program path in quotes, then the
// tool's own arguments as they were forwarded. Kept apart from the process calls so the exact
// spacing the client sees can be checked on any machine.
#pragma once

#include "platform/text/text.h"

namespace steam {

[[nodiscard]] Text SteamCommandLine(const Text& steamExe, const Text& forwardedArguments);

}  // namespace steam
