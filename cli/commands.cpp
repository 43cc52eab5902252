#include "cli/commands.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "cli/account_listing.h"
#include "cli/account_match.h"
#include "cli/accounts.h"
#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/messages.h"
#include "steam/launch_sequence.h"
#include "steam/switch_messages.h"
#include "steam/switch_request.h"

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
  const AccountFile file = platform.ReadAccountFile();
  switch (file.status) {
    case AccountFile::Status::kNoClientFolder:
      return {std::nullopt, Fail(platform, kNoClientFolderMessage, file.reason, kExitUnreadable)};
    case AccountFile::Status::kUnreadable:
      return {std::nullopt, Fail(platform, kAccountFileMessage, file.reason, kExitUnreadable)};
    case AccountFile::Status::kRead:
      break;
  }
  AccountsRead read = ReadAccounts(file.bytes);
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

FoundAccount FindIn(Platform& platform, const std::vector<Account>& accounts,
                    const std::string& query) {
  const AccountMatch match = MatchAccount(accounts, query);
  switch (match.kind) {
    case AccountMatch::Kind::kFound:
      return {accounts[match.index], kExitDone};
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

FoundAccount FindAccount(Platform& platform, const std::string& query) {
  LoadedAccounts loaded = LoadAccounts(platform);
  if (!loaded.accounts) return {std::nullopt, loaded.exitCode};
  return FindIn(platform, *loaded.accounts, query);
}

int List(Platform& platform, const Invocation& invocation) {
  LoadedAccounts loaded = LoadAccounts(platform);
  if (!loaded.accounts) return loaded.exitCode;
  const std::vector<Account> listed = ListedAccounts(std::move(*loaded.accounts), invocation.all);
  const std::int64_t offset = platform.LocalOffsetTicks();
  platform.WriteOut(invocation.json ? ListJson(listed, offset) : ListText(listed, offset));
  return kExitDone;
}

// The switch's own words on how it ended, when its client has none.
std::string GenericReason(steam::LaunchOutcome outcome) {
  switch (outcome) {
    case steam::LaunchOutcome::kClientStillRunning:
      return "the Steam client is still running after it was ended; nothing was written";
    case steam::LaunchOutcome::kWriteFailed:
      return "could not write the client's login values";
    case steam::LaunchOutcome::kStartFailed:
      return "could not start the Steam client";
    case steam::LaunchOutcome::kBusy:
      return "another switch of this client is under way; nothing was done";
    case steam::LaunchOutcome::kStarted:
    case steam::LaunchOutcome::kAbandoned:
      break;
  }
  return {};
}

int ExitCodeOf(steam::LaunchOutcome outcome) {
  switch (outcome) {
    case steam::LaunchOutcome::kStarted:
      return kExitDone;
    case steam::LaunchOutcome::kClientStillRunning:
    case steam::LaunchOutcome::kBusy:
      return kExitClientStillRunning;
    case steam::LaunchOutcome::kWriteFailed:
      return kExitWriteFailed;
    case steam::LaunchOutcome::kStartFailed:
      return kExitStartFailed;
    case steam::LaunchOutcome::kAbandoned:
      break;
  }
  return kExitNoSuchAccount;
}

int TellOutcome(Platform& platform, steam::LaunchOutcome outcome, std::string reason) {
  if (reason.empty()) reason = GenericReason(outcome);
  const steam::SwitchMessage* message =
      outcome == steam::LaunchOutcome::kBusy ? &kBusyMessage : steam::MessageFor(outcome);
  // The name handed in is never empty, so the sequence has no other reason to give up.
  if (!message)
    return Fail(platform, kNoSuchAccountMessage, "no account name to switch to",
                kExitNoSuchAccount);
  return Fail(platform, *message, reason, ExitCodeOf(outcome));
}

std::string SecondsText(std::chrono::milliseconds duration) {
  const long long tenths = (duration.count() + 50) / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10) + " s";
}

// Who signed in, told by name where the account file knows the account.
std::string NameOf(const std::vector<Account>& accounts, std::uint64_t steamId) {
  const std::string id = std::to_string(steamId);
  for (const Account& account : accounts) {
    if (account.steamId == id) return account.accountName + " (" + id + ")";
  }
  return id;
}

struct Target {
  std::string accountName;
  std::string steamId;            // empty for an account the file does not hold
  std::vector<Account> accounts;  // the file's, to name who signed in
};

int Launch(Platform& platform, const Invocation& invocation, const Target& target) {
  const auto toErr = [&platform](const std::string& line) { platform.WriteErr(line + "\n"); };
  steam::SwitchRequest request;
  request.accountName = target.accountName;
  request.steamId = target.steamId;
  request.clientArguments = invocation.clientArguments;
  request.force = invocation.force;
  request.offline = invocation.offline  ? steam::OfflineChoice::kOffline
                    : invocation.online ? steam::OfflineChoice::kOnline
                                        : steam::OfflineChoice::kAsItIs;
  request.dryRun = invocation.dryRun;
  if (!invocation.quiet) {
    request.notice = toErr;
    if (platform.ErrIsTerminal()) request.progress = toErr;
  }
  const std::unique_ptr<steam::ClientOperations> client = platform.MakeClient(request);

  // A dry run checks what the switch would check, says what it would touch, and stops there.
  if (invocation.dryRun) {
    if (const std::optional<steam::LaunchOutcome> refused = client->Prepare()) {
      return TellOutcome(platform, *refused, client->FailureReason());
    }
    std::string plan;
    for (const std::string& line : client->PlannedChanges()) plan += line + "\n";
    platform.WriteOut(plan);
    return kExitDone;
  }

  const steam::LaunchOutcome outcome =
      steam::LaunchAsAccount(*client, [&target] { return target.accountName; });
  if (outcome != steam::LaunchOutcome::kStarted) {
    return TellOutcome(platform, outcome, client->FailureReason());
  }
  if (!invocation.waitSeconds) return kExitDone;

  if (request.progress) {
    request.progress("waiting for Steam to sign in (up to " +
                     std::to_string(*invocation.waitSeconds) + " s)…");
  }
  const steam::SignIn signIn = client->AwaitSignIn(std::chrono::seconds(*invocation.waitSeconds));
  switch (signIn.kind) {
    case steam::SignIn::Kind::kChosen:
      if (request.progress) {
        request.progress("signed in as " + target.accountName + " (" + SecondsText(signIn.after) +
                         ")");
      }
      return kExitDone;
    case steam::SignIn::Kind::kNobody:
      return Fail(platform, kNotSignedInMessage,
                  "no account signed in within " + std::to_string(*invocation.waitSeconds) +
                      " s: the client is likely asking for a password or an account",
                  kExitNotSignedIn);
    case steam::SignIn::Kind::kOther:
      return Fail(platform, kOtherSignedInMessage,
                  NameOf(target.accounts, signIn.steamId) + " signed in, not " + target.accountName,
                  kExitOtherSignedIn);
    case steam::SignIn::Kind::kUnknown:
      break;
  }
  toErr("this system's client does not tell who signed in; the switch itself is done");
  return kExitDone;
}

int Switch(Platform& platform, const Invocation& invocation) {
  LoadedAccounts loaded = LoadAccounts(platform);
  if (!loaded.accounts) return loaded.exitCode;
  const FoundAccount found = FindIn(platform, *loaded.accounts, invocation.operand);
  if (!found.account) return found.exitCode;
  return Launch(platform, invocation,
                {found.account->accountName, found.account->steamId, std::move(*loaded.accounts)});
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
      return Launch(platform, invocation, {invocation.operand, {}, {}});
    case Command::kShortcut:
      return Shortcut(platform, invocation);
  }
  return kExitUsage;
}

}  // namespace cli
