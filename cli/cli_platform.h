// What the commands of tallowfen-cli (and of its Linux twin) need of the system they run on:
// the client's account file, the client's operations for a switch, a shortcut file, the
// program's version, the local time offset, and the two output streams. Every text here is UTF-8.
//
// A program for another system implements Platform (and a CommandLineClient for its client)
// and hands it to RunCommandLine (cli/commands.h) with its arguments; everything else, from
// the arguments to the messages and the exit code, is the same code on every system. Windows:
// cli/platform_win.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "steam/client_operations.h"
#include "steam/login_file_edits.h"

namespace cli {

struct AccountFile {
  enum class Status { kRead, kNoClientFolder, kUnreadable } status = Status::kUnreadable;
  std::string bytes;   // when read
  std::string path;    // where it was looked for; empty when no folder was found
  std::string reason;  // English, when not read
};

// The client's files that tell whether it keeps a saved sign-in for an account (local.vdf) and
// whether it asks which account to use at every start (config/config.vdf): each empty when it is
// missing or can't be read.
struct ClientSettings {
  std::string localConfig;
  std::string config;
};

struct ShortcutRequest {
  std::string steamId;
  std::string accountName;
  std::string personaName;
  std::string dir;  // empty: the system's default place
};

struct ShortcutResult {
  bool made = false;
  std::string path;    // the file made, or the one in the way
  std::string reason;  // English, when not made
};

// The command line's client operations: the command tells the outcome itself (a message and
// an exit code), and the client is looked for once more before it is started. A system's
// client implements the rest of steam::ClientOperations: EndClient asks the client to exit
// unless forced and waits for it (12 s), then ends what is left.
class CommandLineClient : public steam::ClientOperations {
 public:
  [[nodiscard]] bool ChecksAgainBeforeStart() const final { return true; }
  void Report(steam::LaunchOutcome) final {}
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The client's loginusers.vdf, read whole; it is never written.
  [[nodiscard]] virtual AccountFile ReadAccountFile() = 0;
  [[nodiscard]] virtual ClientSettings ReadClientSettings() = 0;
  // The operations for one switch: the client is asked to exit unless force, and started with
  // clientArguments, each reaching it exactly as given; offline is what the write asks of the
  // chosen account's offline mode.
  [[nodiscard]] virtual std::unique_ptr<CommandLineClient> MakeClient(
      const std::vector<std::string>& clientArguments, bool force, steam::OfflineMode offline) = 0;
  // A file in request.dir (or the system's default place) that runs this program's switch for
  // the account; a system without shortcuts answers not made, with its reason.
  [[nodiscard]] virtual ShortcutResult MakeShortcut(const ShortcutRequest& request) = 0;

  // The program's version as --version prints it after the program's name.
  [[nodiscard]] virtual std::string Version() = 0;
  // Local time minus UTC now, in 100-nanosecond ticks.
  [[nodiscard]] virtual std::int64_t LocalOffsetTicks() = 0;

  // Standard output and error: text a terminal shows whole, UTF-8 bytes when redirected.
  virtual void WriteOut(std::string_view utf8) = 0;
  virtual void WriteErr(std::string_view utf8) = 0;
};

}  // namespace cli
