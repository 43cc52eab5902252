// What the command line asks of one switch, handed whole to the client operations that carry
// it out, so that they can check everything before the client is touched.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace steam {

// Whether the client is to start in offline mode, online, or as it last did.
enum class OfflineMode { kAsItIs, kOffline, kOnline };

// One step of a switch as it goes, for the program to tell in its user's language.
struct SwitchStep {
  enum class Kind {
    kWaitingForOtherSwitch,  // detail: the client's folder
    kAskingToExit,           // wait: how long the client is given
    kEnding,                 // wait: how long after SIGTERM (or the ending) before it is forced
    kWriting,                // detail: the files or values written
    kStarting,               // detail: the account
  } kind;
  std::string detail;
  std::chrono::milliseconds wait{0};
};

struct SwitchRequest {
  std::string accountName;  // UTF-8, as the account file writes it
  std::string steamId;      // the account's SteamID64 as the file keys it; empty for a new one
  std::vector<std::string> clientArguments;  // each reaches the client as given
  bool force = false;                        // ended without being asked to exit first
  OfflineMode offline = OfflineMode::kAsItIs;
  bool dryRun = false;  // checked and described only: nothing changed, nothing ended
  // Told each step as the switch goes (asking the client to exit, writing, starting); empty:
  // nobody is told.
  std::function<void(const SwitchStep&)> progress;
  // Told what the user must know even when nothing else is said (a wait for another switch).
  std::function<void(const SwitchStep&)> notice;
};

}  // namespace steam
