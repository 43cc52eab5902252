// The two commands that switch the Steam client to an account: the launch button's and the
// new-account button's. Both end the tool once the client has been started. Each is handed what
// it reads: the account list (as the catalogue's view of it) and the tool's forwarded arguments.
#pragma once

#include <functional>

#include "catalogue/account_list.h"
#include "platform/text/text.h"

namespace steam {

void SwitchToSelectedAccount(const catalogue::ListView& accountList, const Text& forwardedArguments) noexcept;
// windowOpen tells, after the pause, whether the main window still stands; when it is gone the
// close stands and nothing is launched.
void AddNewAccount(const Text& forwardedArguments, const std::function<bool()>& windowOpen) noexcept;

}  // namespace steam
