// The window's two ways into the switch: the launch command switches the client to the account
// selected in the list, the new-account command to a name the user typed. Both run the one
// switch sequence over the client operations they are handed; only what comes before it differs.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "steam/client_operations.h"

namespace steam {

// The account list as the launch command reads it: whether an entry is selected now, and the
// selected entry's text in UTF-8, asked only once the old client is gone.
struct AccountSelection {
  std::function<bool()> isSelected;
  std::function<std::string()> selectedName;
};

// The sequence's outcome, or nothing when it did not run (nothing selected, nothing typed).
[[nodiscard]] std::optional<LaunchOutcome> SwitchToSelection(ClientOperations& client,
                                                             const AccountSelection& selection);

// typed is the text as the user typed it, in UTF-16.
[[nodiscard]] std::optional<LaunchOutcome> SwitchToTypedName(ClientOperations& client,
                                                             std::u16string_view typed);

}  // namespace steam
