#include "steam/launch_as_account.h"

#include <new>

#include "steam/launch_sequence.h"
#include "steam/window_client_operations.h"

namespace steam {

// Memory running out on the way stops the sequence where it stands, with the tool open, as any
// failure leaves it.
void LaunchAsAccount(const std::function<Text()>& accountName,
                     const std::vector<Text>& forwardedArguments,
                     const std::function<bool()>& windowStands) noexcept {
  try {
    WindowClientOperations client(forwardedArguments, windowStands);
    (void)RunLaunchSequence(client, accountName);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace steam
