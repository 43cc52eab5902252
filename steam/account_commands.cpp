#include "steam/account_commands.h"

#include "steam/account_name.h"
#include "steam/launch_sequence.h"

namespace steam {

// The test is on the selection, not on the number of entries. With none, the user is told and
// nothing else happens: a running client keeps running and no value is written.
std::optional<LaunchOutcome> SwitchToSelection(ClientOperations& client,
                                               const AccountSelection& selection) {
  if (!selection.isSelected()) {
    client.ReportNothingSelected();
    return std::nullopt;
  }
  return LaunchAsAccount(client, selection.selectedName);
}

// Nothing typed (Cancel, the close box, an empty field) ends the command silently. The name goes
// on as typed, not trimmed and not compared with the listed accounts, only composed. One that
// code page 936 can't write would reach the client with "?" in place of a character and log in
// another account or none: it is told as the write failure it would be, before the client is
// touched, since no switch can follow.
std::optional<LaunchOutcome> SwitchToTypedName(ClientOperations& client,
                                               std::u16string_view typed) {
  if (typed.empty()) return std::nullopt;
  const std::optional<Text> name = WritableAccountName(typed);
  if (!name) {
    client.Report(LaunchOutcome::kWriteFailed);
    return LaunchOutcome::kWriteFailed;
  }
  const std::string utf8 = Utf8FromText(*name);
  return LaunchAsAccount(client, [&utf8] { return utf8; });
}

}  // namespace steam
