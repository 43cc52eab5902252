// The two commands that switch the Steam client to an account: the launch button's and the
// new-account button's. Both end the tool once the client has been started. Each is handed what
// it reads: the account list's selection, the tool's forwarded arguments, and whether the main
// window still stands.
#pragma once

#include <functional>
#include <vector>

#include "platform/text/text.h"

namespace steam {

// The account list as the launch command reads it: whether an entry is selected now, and the
// selected entry's text, asked only once the old client is gone.
struct AccountSelection {
  std::function<bool()> isSelected;
  std::function<Text()> selectedName;
};

// windowStands tells whether the main window still exists; once it is gone, the close stands
// and nothing is launched.
void SwitchToSelectedAccount(const AccountSelection& selection,
                             const std::vector<Text>& forwardedArguments,
                             const std::function<bool()>& windowStands) noexcept;
void AddNewAccount(const std::vector<Text>& forwardedArguments,
                   const std::function<bool()>& windowStands) noexcept;

}  // namespace steam
