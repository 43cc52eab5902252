// What the switch sequence asks of the Steam client's surroundings, one operation each: the
// window, the command line and the Linux client each implement it their own way, and the tests
// implement it with a recording fake. Every account name here is UTF-8, whatever the program
// holds its texts in.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace steam {

// How one run of the sequence ended. Each but kStarted and kAbandoned has its message.
enum class LaunchOutcome {
  kStarted,             // the client was started; the tool ends
  kClientStillRunning,  // a client was still found after ending it, came back before the start,
                        // or could not be looked for: nothing written (or all of it put back)
  kWriteFailed,         // a value could not be written: the window's AutoLoginUser may stand
  kStartFailed,         // the client could not be started: the values stand
  kAbandoned,           // the tool's window went away meanwhile: nothing written, nothing said
  kBusy,                // another switch of the same client is under way: nothing done
};

// Who the started client reports signed in, as far as the system can tell.
struct SignIn {
  enum class Kind {
    kChosen,   // the account switched to
    kOther,    // another account
    kNobody,   // none within the wait: the client likely asks for a password or an account
    kUnknown,  // this client cannot tell
  } kind = Kind::kUnknown;
  std::uint64_t steamId = 0;           // the SteamID64 signed in, for kChosen and kOther
  std::chrono::milliseconds after{0};  // from the start to the report
};

class ClientOperations {
 public:
  virtual ~ClientOperations() = default;

  // Whether the one who asked for the switch is still there (the window may have been closed
  // since the click); asked before the client is touched and again once the pause is over.
  [[nodiscard]] virtual bool StillWanted() { return true; }

  // Everything that can be known before the client is touched: an outcome when the switch must
  // stop here, with nothing ended and nothing written. The window checks nothing beforehand.
  [[nodiscard]] virtual std::optional<LaunchOutcome> Prepare() { return std::nullopt; }

  // Ends a running client, or does nothing when none runs; reports nothing.
  virtual void EndClient() = 0;
  // The time an ended client needs to leave the process list, with the tool kept responsive.
  virtual void AwaitClientExit() = 0;
  // True also when the client cannot be looked for: only a client seen gone counts as gone.
  [[nodiscard]] virtual bool ClientRunning() = 0;

  // Writes the client's login values for accountName; false when they could not be written.
  [[nodiscard]] virtual bool WriteLoginValues(const std::string& accountName) = 0;

  // Whether ClientRunning is asked once more just before the start: a client runs once, so a
  // leftover one would take the new arguments and the switch would silently fail.
  [[nodiscard]] virtual bool ChecksAgainBeforeStart() const { return false; }
  // Puts back what WriteLoginValues wrote, when the client came back before it could be started.
  virtual void UndoLoginValues() {}
  // Starts the client with the arguments this object was given; false when it could not.
  [[nodiscard]] virtual bool StartClient() = 0;

  // After Prepare, for a dry run: every file, value and process the switch would touch, one
  // line each. Only the command line's clients describe themselves.
  [[nodiscard]] virtual std::vector<std::string> PlannedChanges() const { return {}; }
  // After a start: waits up to timeout for the client to report who signed in.
  [[nodiscard]] virtual SignIn AwaitSignIn(std::chrono::milliseconds) { return {}; }

  // Why the last step failed, in English, for a program that tells it beside its own message,
  // saying what stands; empty when there is nothing more to say.
  [[nodiscard]] virtual std::string FailureReason() const { return {}; }

  // Tells the user how the run ended: a message for a failure, the end of the tool after a start.
  virtual void Report(LaunchOutcome outcome) = 0;
  // Tells the user that no account is selected in the list, so the launch command has none to
  // switch to. Only a program with an account list asks for it.
  virtual void ReportNothingSelected() {}
};

}  // namespace steam
