// The two commands that switch the Steam client to an account, as the window runs them: the
// launch button's and the new-account button's. Both end the tool once the client has been
// started. Each is handed what it reads: the account list's selection, the tool's forwarded
// arguments, and whether the main window still stands.
#pragma once

#include <functional>
#include <vector>

#include "platform/text/text.h"
#include "steam/account_commands.h"

namespace steam {

// windowStands tells whether the main window still exists; once it is gone, the close stands
// and nothing is launched: the box closes, and the client is neither ended nor started.
void SwitchToSelectedAccount(const AccountSelection& selection,
                             const std::vector<Text>& forwardedArguments,
                             const std::function<bool()>& windowStands) noexcept;
void AddNewAccount(const std::vector<Text>& forwardedArguments,
                   const std::function<bool()>& windowStands) noexcept;

}  // namespace steam
