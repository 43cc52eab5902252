// The two commands that switch the Steam client to an account: the launch button's and the
// new-account button's. Both end the tool once the client has been started. Each is handed what
// it reads: the account list's selection and the tool's forwarded arguments.
#pragma once

#include <functional>

#include "platform/text/text.h"

namespace steam {

// The account list as the launch command reads it: whether an entry is selected now, and the
// selected entry's text, asked only once the old client is gone.
struct AccountSelection {
  std::function<bool()> isSelected;
  std::function<Text()> selectedName;
};

void SwitchToSelectedAccount(const AccountSelection& selection, const Text& forwardedArguments) noexcept;
// windowOpen tells, after the pause, whether the main window still stands; when it is gone the
// close stands and nothing is launched.
void AddNewAccount(const Text& forwardedArguments, const std::function<bool()>& windowOpen) noexcept;

}  // namespace steam
