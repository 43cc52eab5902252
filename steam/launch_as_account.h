// The one sequence that writes the Steam client's auto-login values and starts the client: both
// the launch command and the new-account command end in it.
#pragma once

#include <functional>

#include "platform/text/text.h"

namespace steam {

// The account name is asked of accountName only once the old client is gone, so a selection
// changed during the pause is the one used; an empty name (the window was closed meanwhile)
// stops the sequence there, with nothing written. Returns only when it stopped; after a
// successful start the tool ends. The forwarded arguments follow the client's program on its
// command line.
void LaunchAsAccount(const std::function<Text()>& accountName, const Text& forwardedArguments) noexcept;

}  // namespace steam
