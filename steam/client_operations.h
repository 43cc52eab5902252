// What the switch sequence asks of the Steam client's surroundings, one operation each: the
// window, the command line and the Linux client each implement it their own way, and the tests
// implement it with a recording fake. Every account name here is UTF-8, whatever the program
// holds its texts in.
#pragma once

#include <string>

namespace steam {

// How one run of the sequence ended. Each but kStarted and kAbandoned has its message.
enum class LaunchOutcome {
  kStarted,             // the client was started; the tool ends
  kClientStillRunning,  // a client was still found after ending it: nothing written
  kWriteFailed,         // a value could not be written: AutoLoginUser may stand
  kStartFailed,         // the client could not be started: both values stand
  kAbandoned,           // the tool's window went away meanwhile: nothing written, nothing said
};

class ClientOperations {
 public:
  virtual ~ClientOperations() = default;

  // Whether the one who asked for the switch is still there (the window may have been closed
  // since the click); asked before the client is touched and again once the pause is over.
  [[nodiscard]] virtual bool StillWanted() { return true; }

  // Ends a running client, or does nothing when none runs; reports nothing.
  virtual void EndClient() = 0;
  // The time an ended client needs to leave the process list, with the tool kept responsive.
  virtual void AwaitClientExit() = 0;
  [[nodiscard]] virtual bool ClientRunning() = 0;

  [[nodiscard]] virtual bool WriteAutoLoginUser(const std::string& accountName) = 0;
  [[nodiscard]] virtual bool WriteRememberPassword() = 0;

  // Whether ClientRunning is asked once more just before the start: a client runs once, so a
  // leftover one would take the new arguments and the switch would silently fail.
  [[nodiscard]] virtual bool ChecksAgainBeforeStart() const { return false; }
  // Starts the client with the arguments this object was given; false when it could not.
  [[nodiscard]] virtual bool StartClient() = 0;

  // Why the last write or start failed, in English, for a program that tells it beside its own
  // message; empty when there is nothing more to say.
  [[nodiscard]] virtual std::string FailureReason() const { return {}; }

  // Tells the user how the run ended: a message for a failure, the end of the tool after a start.
  virtual void Report(LaunchOutcome outcome) = 0;
  // Tells the user that no account is selected in the list, so the launch command has none to
  // switch to. Only a program with an account list asks for it.
  virtual void ReportNothingSelected() {}
};

}  // namespace steam
