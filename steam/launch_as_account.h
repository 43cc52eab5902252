// The one sequence that writes the Steam client's auto-login values and starts the client, as
// the window runs it: both the launch command and the new-account command end in it.
#pragma once

#include <functional>
#include <vector>

#include "platform/text/text.h"

namespace steam {

// Nothing is done once the main window is gone (windowStands gives false), neither before the
// client is ended nor after the pause that follows. The account name is asked of accountName
// only once the old client is gone, so a selection changed during the pause is the one used.
// Returns only when the sequence stopped; after a successful start the tool ends. The forwarded
// arguments follow the client's program on its command line.
void LaunchAsAccount(const std::function<Text()>& accountName,
                     const std::vector<Text>& forwardedArguments,
                     const std::function<bool()>& windowStands) noexcept;

}  // namespace steam
