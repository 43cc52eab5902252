// What the commands of tallowfen-cli (and of its Linux twin) need of the system they run on:
// the client's account file, the client's operations for a switch, a shortcut file, the
// program's version, the local time offset, and the two output streams. Every text here is UTF-8.
//
// A program for another system implements Platform (and steam::ClientOperations for its client)
// and hands it to RunCommandLine (cli/commands.h) with its arguments; everything else, from
// the arguments to the messages and the exit code, is the same code on every system. Windows:
// cli/platform_win.h.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/command_table.h"
#include "steam/client_operations.h"
#include "steam/switch_request.h"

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

struct ShortcutAccount {
  std::string key;  // what the shortcut's switch is given: the SteamID64 when the key is one
  std::string steamId;
  std::string accountName;
  std::string personaName;
};

struct ShortcutRequest {
  std::string steamId;
  std::string accountName;
  std::string personaName;
  std::string dir;                           // empty: the system's default place
  std::string key;                           // the account as the switch is given it
  std::vector<std::string> switchOptions;    // "--offline": recorded for the switch
  std::vector<std::string> clientArguments;  // handed to the client after the switch
  // Not empty: one entry (Linux: a desktop entry with one action an account) for all of them.
  std::vector<ShortcutAccount> menu;
};

struct ShortcutResult {
  bool made = false;
  std::string path;    // the file made, or the one in the way
  std::string reason;  // English, when not made
};

class Platform {
 public:
  virtual ~Platform() = default;

  // The client's loginusers.vdf, read whole; it is never written.
  [[nodiscard]] virtual AccountFile ReadAccountFile() = 0;
  [[nodiscard]] virtual ClientSettings ReadClientSettings() = 0;
  // The operations for one switch as request asks it: the client is asked to exit unless
  // forced, and started with the request's arguments, each reaching it exactly as given. The
  // command tells the outcome itself (a message and an exit code), so the client's Report says
  // nothing, and the client is looked for once more before it is started.
  [[nodiscard]] virtual std::unique_ptr<steam::ClientOperations> MakeClient(
      const steam::SwitchRequest& request) = 0;
  // A file in request.dir (or the system's default place) that runs this program's switch for
  // the account; a system without shortcuts answers not made, with its reason.
  [[nodiscard]] virtual ShortcutResult MakeShortcut(const ShortcutRequest& request) = 0;

  // What this system's help tells that another's does not, in the user's language.
  [[nodiscard]] virtual SystemFacts Facts() = 0;
  // The program's version as --version prints it after the program's name.
  [[nodiscard]] virtual std::string Version() = 0;
  // Local time minus UTC now, in 100-nanosecond ticks.
  [[nodiscard]] virtual std::int64_t LocalOffsetTicks() = 0;

  // Standard output and error: text a terminal shows whole, UTF-8 bytes when redirected.
  virtual void WriteOut(std::string_view utf8) = 0;
  virtual void WriteErr(std::string_view utf8) = 0;
  // Whether standard error is a terminal, where a switch tells its steps as it goes.
  [[nodiscard]] virtual bool ErrIsTerminal() { return false; }
  // Once the command is done: empty when all of standard output was written (and flushed),
  // else why not.
  [[nodiscard]] virtual std::string OutputFailure() = 0;
};

}  // namespace cli
