#include "steam/switch_commands.h"

// Filled in with the account switch and the new-account flow.
void SwitchToSelectedAccount() noexcept {}
void AddNewAccount() noexcept {}
