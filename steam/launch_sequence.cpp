#include "steam/launch_sequence.h"

namespace steam {
namespace {

LaunchOutcome Attempt(ClientOperations& client, const std::function<std::string()>& accountName) {
  if (!client.StillWanted()) return LaunchOutcome::kAbandoned;
  if (const std::optional<LaunchOutcome> refused = client.Prepare()) return *refused;
  client.EndClient();
  client.AwaitClientExit();
  if (!client.StillWanted()) return LaunchOutcome::kAbandoned;
  if (client.ClientRunning()) return LaunchOutcome::kClientStillRunning;

  const std::string name = accountName();
  if (name.empty()) return LaunchOutcome::kAbandoned;
  if (!client.WriteLoginValues(name)) return LaunchOutcome::kWriteFailed;

  if (client.ChecksAgainBeforeStart() && client.ClientRunning()) {
    client.UndoLoginValues();
    return LaunchOutcome::kClientStillRunning;
  }
  return client.StartClient() ? LaunchOutcome::kStarted : LaunchOutcome::kStartFailed;
}

}  // namespace

LaunchOutcome LaunchAsAccount(ClientOperations& client,
                              const std::function<std::string()>& accountName) {
  const LaunchOutcome outcome = Attempt(client, accountName);
  client.Report(outcome);
  return outcome;
}

}  // namespace steam
