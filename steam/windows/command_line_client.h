// The Steam client's operations for a switch from the command line on Windows: everything
// checked before the client is touched, one switch of a folder at a time, only the client's own
// processes asked and ended; both login values switched together once it has gone, and put back
// if it comes back before the start; its arguments reach it exactly.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "steam/client_operations.h"
#include "steam/switch_request.h"

namespace steam {

// How long a client asked to exit is given before it is ended.
inline constexpr int kShutdownWaitSeconds = 20;

// Unless force, the running client is asked to exit with its own -shutdown and waited for
// (20 s), then whatever is left of it is ended; it is looked for once more before the start.
// The outcome is the caller's to tell.
[[nodiscard]] std::unique_ptr<ClientOperations> MakeCommandLineClient(const SwitchRequest& request);

// The client's command line: SteamExe in quotes, then each argument quoted by the rules
// CommandLineToArgvW reads it back with, each after one blank.
[[nodiscard]] std::wstring ClientCommandLine(const std::wstring& steamExe,
                                             const std::vector<std::string>& clientArguments);

}  // namespace steam
