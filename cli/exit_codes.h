// What tallowfen-cli tells a script by its exit code, one code a kind of ending.
#pragma once

namespace cli {

enum ExitCode : int {
  kExitDone = 0,
  kExitOutputFailed = 1,        // standard output could not be written
  kExitUsage = 2,               // the command line asked for nothing this program does
  kExitNoSuchAccount = 3,       // no account of that name or id, or two that differ only in case
  kExitClientStillRunning = 4,  // the client was still there after it was ended
  kExitWriteFailed = 5,     // the client's sign-in values (or the shortcut) could not be written
  kExitStartFailed = 6,     // the client could not be started
  kExitUnreadable = 7,      // the client's folder or its account file could not be read
  kExitNobodySignedIn = 8,  // --wait: no account signed in within the wait
  kExitOtherSignedIn = 9,   // --wait: another account signed in
};

}  // namespace cli
