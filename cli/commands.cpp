#include "cli/commands.h"

#include <optional>

#include "cli/account_listing.h"
#include "cli/account_match.h"
#include "cli/accounts.h"
#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/messages.h"
#include "steam/launch_sequence.h"
#include "steam/saved_sign_in.h"
#include "steam/switch_messages.h"

namespace cli {
namespace {

// A failure as the user reads it: the window's caption and text, then the reason in English.
int Fail(Platform& platform, const steam::SwitchMessage& message, const std::string& reason,
         int exitCode) {
  std::string text = message.captionUtf8;
  text += ": ";
  text += message.textUtf8;
  text += '\n';
  text += OneLine(reason);
  text += '\n';
  platform.WriteErr(text);
  return exitCode;
}

struct LoadedAccounts {
  std::optional<std::vector<Account>> accounts;
  int exitCode = kExitDone;  // when there are none
};

LoadedAccounts LoadAccounts(Platform& platform) {
  AccountFile file = platform.ReadAccountFile();
  switch (file.status) {
    case AccountFile::Status::kNoClientFolder:
      return {std::nullopt, Fail(platform, kNoClientFolderMessage, file.reason, kExitUnreadable)};
    case AccountFile::Status::kUnreadable:
      return {std::nullopt, Fail(platform, kAccountFileMessage, file.reason, kExitUnreadable)};
    case AccountFile::Status::kRead:
      break;
  }
  AccountsRead read = ReadAccounts(std::move(file.bytes));
  if (!read.ok) {
    const std::string reason =
        file.path + " line " + std::to_string(read.errorLine) + ": " + read.errorReason;
    return {std::nullopt, Fail(platform, kParseFailedMessage, reason, kExitUnreadable)};
  }
  return {std::move(read.accounts), kExitDone};
}

struct FoundAccount {
  std::optional<Account> account;
  int exitCode = kExitDone;  // when there is none
};

FoundAccount FindAccount(Platform& platform, const std::string& query) {
  LoadedAccounts loaded = LoadAccounts(platform);
  if (!loaded.accounts) return {std::nullopt, loaded.exitCode};
  const AccountMatch match = MatchAccount(*loaded.accounts, query);
  switch (match.kind) {
    case AccountMatch::Kind::kFound:
      return {(*loaded.accounts)[match.index], kExitDone};
    case AccountMatch::Kind::kUnknown:
      return {std::nullopt,
              Fail(platform, kNoSuchAccountMessage,
                   "no account \"" + query + "\" in the account file", kExitNoSuchAccount)};
    case AccountMatch::Kind::kAmbiguous: {
      std::string names;
      for (const std::string& name : match.names)
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
      return {std::nullopt,
              Fail(platform, kAmbiguousAccountMessage,
                   "\"" + query + "\" matches " + names + " without case; give one exactly",
                   kExitNoSuchAccount)};
    }
  }
  return {std::nullopt, kExitNoSuchAccount};
}

int List(Platform& platform, const Invocation& invocation) {
  LoadedAccounts loaded = LoadAccounts(platform);
  if (!loaded.accounts) return loaded.exitCode;
  std::vector<Account> listed = ListedAccounts(std::move(*loaded.accounts), invocation.all);
  ClientSettings settings = platform.ReadClientSettings();
  const steam::SavedSignIns saved =
      steam::SavedSignIns::FromLocalConfig(std::move(settings.localConfig));
  for (Account& account : listed) {
    account.savedSignIn = saved.For(account.accountName, account.rememberPassword);
  }
  if (steam::AsksForAccountAtStart(std::move(settings.config))) {
    platform.WriteErr(
        "warning: the Steam client is set to ask which account to use at every start "
        "(AlwaysShowUserChooser in config/config.vdf), so it will not sign in by itself\n");
  }
  const std::int64_t offset = platform.LocalOffsetTicks();
  const ListOutput write = [&platform](std::string_view piece) { platform.WriteOut(piece); };
  if (invocation.json) {
    WriteListJson(listed, offset, write);
  } else {
    WriteListText(listed, offset, write);
  }
  return kExitDone;
}

int Launch(Platform& platform, const Invocation& invocation, const std::string& accountName) {
  const std::unique_ptr<CommandLineClient> client =
      platform.MakeClient(invocation.clientArguments, invocation.force, invocation.offline);
  const steam::LaunchOutcome outcome =
      steam::RunLaunchSequence(*client, [&accountName] { return accountName; });
  switch (outcome) {
    case steam::LaunchOutcome::kStarted:
      return kExitDone;
    case steam::LaunchOutcome::kClientStillRunning:
      return Fail(platform, steam::kStillRunningMessage,
                  "the Steam client is still running after it was ended", kExitClientStillRunning);
    case steam::LaunchOutcome::kWriteFailed:
      return Fail(platform, steam::kWriteFailedMessage,
                  "could not write AutoLoginUser and RememberPassword for the client",
                  kExitWriteFailed);
    case steam::LaunchOutcome::kStartFailed:
      return Fail(platform, steam::kStartFailedMessage,
                  "could not start the Steam client (SteamExe missing or not startable)",
                  kExitStartFailed);
    case steam::LaunchOutcome::kAbandoned:
      break;
  }
  // The name handed in is never empty, so the sequence has no reason to give up.
  return Fail(platform, kNoSuchAccountMessage, "no account name to switch to", kExitNoSuchAccount);
}

int Switch(Platform& platform, const Invocation& invocation) {
  const FoundAccount found = FindAccount(platform, invocation.operand);
  if (!found.account) return found.exitCode;
  return Launch(platform, invocation, found.account->accountName);
}

int Shortcut(Platform& platform, const Invocation& invocation) {
  const FoundAccount found = FindAccount(platform, invocation.operand);
  if (!found.account) return found.exitCode;
  const ShortcutResult result =
      platform.MakeShortcut({found.account->steamId, found.account->accountName,
                             found.account->personaName, invocation.dir.value_or(std::string())});
  if (!result.made) return Fail(platform, kShortcutFailedMessage, result.reason, kExitWriteFailed);
  platform.WriteOut(result.path + "\n");
  return kExitDone;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, Platform& platform,
                   const std::string& programName) {
  const ParsedArguments parsed = ParseArguments(arguments);
  if (!parsed.invocation) {
    return Fail(platform, kUsageMessage, parsed.error + " (see " + programName + " --help)",
                kExitUsage);
  }
  const Invocation& invocation = *parsed.invocation;
  switch (invocation.command) {
    case Command::kHelp:
      platform.WriteOut(HelpText(programName));
      return kExitDone;
    case Command::kVersion:
      platform.WriteOut(programName + " " + platform.Version() + "\n");
      return kExitDone;
    case Command::kList:
      return List(platform, invocation);
    case Command::kSwitch:
      return Switch(platform, invocation);
    // The name exactly as given, spaces and all; the account file is not consulted.
    case Command::kNew:
      return Launch(platform, invocation, invocation.operand);
    case Command::kShortcut:
      return Shortcut(platform, invocation);
  }
  return kExitUsage;
}

}  // namespace cli
