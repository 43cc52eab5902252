// The one sequence that writes the Steam client's auto-login values and starts the client, over
// whatever client operations the program hands it. The window's launch and new-account commands,
// the command line and the Linux client all end in it.
#pragma once

#include <functional>
#include <string>

#include "steam/client_operations.h"

namespace steam {

// The account name (UTF-8) is asked of accountName only once the old client is gone, so a selection
// changed during the pause is the one used; an empty name stops the sequence there with nothing
// written (kAbandoned). The outcome is reported through the operations before it is returned.
LaunchOutcome LaunchAsAccount(ClientOperations& client,
                              const std::function<std::string()>& accountName);

}  // namespace steam
