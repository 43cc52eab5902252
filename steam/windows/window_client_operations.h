// The client's operations as the window runs them on Windows: the process calls, the current
// user's registry values, a pause that keeps the window answering, and message boxes.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "steam/client_operations.h"

namespace steam {

class WindowClientOperations final : public ClientOperations {
 public:
  // windowStands tells whether the main window still exists. Both arguments must outlive the
  // object.
  WindowClientOperations(const std::vector<Text>& forwardedArguments,
                         const std::function<bool()>& windowStands) noexcept
      : forwardedArguments_(forwardedArguments), windowStands_(windowStands) {}

  [[nodiscard]] bool StillWanted() override;
  void EndClient() override;
  void AwaitClientExit() override;
  [[nodiscard]] bool ClientRunning() override;
  [[nodiscard]] bool WriteLoginValues(const std::string& accountName) override;
  [[nodiscard]] bool StartClient() override;
  void Report(LaunchOutcome outcome) override;
  void ReportNothingSelected() override;

 private:
  const std::vector<Text>& forwardedArguments_;
  const std::function<bool()>& windowStands_;
};

}  // namespace steam
