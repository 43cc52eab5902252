#include "cli/commands.h"

#include <chrono>
#include <cstdint>
#include <optional>

#include "cli/account_listing.h"
#include "cli/account_match.h"
#include "cli/accounts.h"
#include "cli/arguments.h"
#include "cli/exit_codes.h"
#include "cli/help.h"
#include "cli/messages.h"
#include "cli/new_name.h"
#include "steam/launch_sequence.h"
#include "steam/saved_sign_in.h"
#include "steam/switch_request.h"

namespace cli {
namespace {

// A failure as the user reads it: the program's name and what went wrong on the first line,
// the particulars (a path, the system's reason) on the next.
int Fail(Platform& platform, const std::string& message, const std::string& detail, int exitCode) {
  std::string text = platform.Facts().programName + ": " + OneLine(message) + "\n";
  if (!detail.empty()) text += OneLine(detail) + "\n";
  platform.WriteErr(text);
  return exitCode;
}

struct LoadedAccounts {
  std::optional<std::vector<Account>> accounts;
  std::string path;
  int exitCode = kExitDone;  // when there are none
};

LoadedAccounts LoadAccounts(Platform& platform, bool quiet = false) {
  AccountFile file = platform.ReadAccountFile();
  const auto failed = [&](const Message& message, const std::string& reason) {
    return LoadedAccounts{
        std::nullopt, file.path,
        quiet ? kExitUnreadable : Fail(platform, Say(message), reason, kExitUnreadable)};
  };
  switch (file.status) {
    case AccountFile::Status::kNoClientFolder:
      return failed(kNoClientFolderText, file.reason);
    case AccountFile::Status::kUnreadable:
      return failed(kAccountFileUnreadableText, file.reason);
    case AccountFile::Status::kRead:
      break;
  }
  AccountsRead read = ReadAccounts(std::move(file.bytes));
  if (!read.ok) {
    return failed(kAccountFileParseText,
                  file.path + " line " + std::to_string(read.errorLine) + ": " + read.errorReason);
  }
  return {std::move(read.accounts), file.path, kExitDone};
}

struct FoundAccount {
  std::optional<Account> account;
  int exitCode = kExitDone;  // when there is none
};

FoundAccount FindIn(Platform& platform, const std::vector<Account>& accounts,
                    const std::string& path, const std::string& query) {
  const AccountMatch match = MatchAccount(accounts, query);
  switch (match.kind) {
    case AccountMatch::Kind::kFound:
      return {accounts[match.index], kExitDone};
    case AccountMatch::Kind::kUnknown:
      return {std::nullopt,
              Fail(platform, Say(kNoSuchAccountText, {query, path, platform.Facts().programName}),
                   {}, kExitNoSuchAccount)};
    case AccountMatch::Kind::kAmbiguous: {
      std::string names;
      for (const std::string& name : match.names)
        names += (names.empty() ? "\"" : ", \"") + name + "\"";
      return {std::nullopt,
              Fail(platform, Say(kAmbiguousAccountText, {query, names}), {}, kExitNoSuchAccount)};
    }
  }
  return {std::nullopt, kExitNoSuchAccount};
}

FoundAccount FindAccount(Platform& platform, const std::string& query) {
  LoadedAccounts loaded = LoadAccounts(platform);
  if (!loaded.accounts) return {std::nullopt, loaded.exitCode};
  return FindIn(platform, *loaded.accounts, loaded.path, query);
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
    platform.WriteErr(platform.Facts().programName + ": " + OneLine(Say(kAsksForAccountText)) +
                      "\n");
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

// For the completions: every remembered account's name and SteamID64, one a line; nothing
// (and no word) when there is no account file.
int CompleteAccounts(Platform& platform) {
  LoadedAccounts loaded = LoadAccounts(platform, true);
  if (!loaded.accounts) return loaded.exitCode;
  std::string out;
  for (const Account& account : *loaded.accounts) {
    if (!account.accountName.empty()) out += OneLine(account.accountName) + "\n";
    if (IsSteamId64(account.steamId)) out += account.steamId + "\n";
  }
  platform.WriteOut(out);
  return kExitDone;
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

// How a switch ended, in the user's language, with the client's own particulars (what failed
// and what stands) on the next line.
int TellOutcome(Platform& platform, steam::LaunchOutcome outcome, const std::string& reason) {
  switch (outcome) {
    case steam::LaunchOutcome::kClientStillRunning:
      return Fail(platform, Say(kStillRunningText), reason, kExitClientStillRunning);
    case steam::LaunchOutcome::kBusy:
      return Fail(platform, Say(kBusyText), reason, ExitCodeOf(outcome));
    case steam::LaunchOutcome::kWriteFailed:
      return Fail(platform, Say(kWriteFailedText), reason, kExitWriteFailed);
    case steam::LaunchOutcome::kStartFailed:
      return Fail(platform, Say(kStartFailedText), reason, kExitStartFailed);
    case steam::LaunchOutcome::kStarted:
      return kExitDone;
    case steam::LaunchOutcome::kAbandoned:
      break;
  }
  // The name handed in is never empty, so the sequence has no reason to give up.
  return Fail(platform, Say(kNothingToSwitchText), {}, kExitNoSuchAccount);
}

std::string SecondsText(std::chrono::milliseconds duration) {
  const long long tenths = (duration.count() + 50) / 100;
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::string WholeSeconds(std::chrono::milliseconds duration) {
  return std::to_string((duration.count() + 500) / 1000);
}

// A step of the switch as the user reads it.
std::string StepText(const steam::SwitchStep& step) {
  switch (step.kind) {
    case steam::SwitchStep::Kind::kWaitingForOtherSwitch:
      return Say(kWaitingForSwitchText, {step.detail, WholeSeconds(step.wait)});
    case steam::SwitchStep::Kind::kAskingToExit:
      return Say(kAskingToExitText, {WholeSeconds(step.wait)});
    case steam::SwitchStep::Kind::kEnding:
      // A client ended at once (Windows ends it so) has no later, forced end to tell of.
      return step.wait.count() == 0 ? Say(kEndingNowText)
                                    : Say(kEndingText, {WholeSeconds(step.wait)});
    case steam::SwitchStep::Kind::kWriting:
      return Say(kWritingText, {step.detail});
    case steam::SwitchStep::Kind::kStarting:
      return Say(kStartingText, {step.detail});
  }
  return {};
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
  // The account's RememberPassword "1", when the file holds the account.
  std::optional<bool> remembersPassword;
};

int Launch(Platform& platform, const Invocation& invocation, const Target& target) {
  const auto toErr = [&platform](const std::string& line) {
    platform.WriteErr(OneLine(line) + "\n");
  };
  const auto tell = [toErr](const steam::SwitchStep& step) { toErr(StepText(step)); };
  steam::SwitchRequest request;
  request.accountName = target.accountName;
  request.steamId = target.steamId;
  request.clientArguments = invocation.clientArguments;
  request.force = invocation.force;
  request.offline = invocation.offline  ? steam::OfflineMode::kOffline
                    : invocation.online ? steam::OfflineMode::kOnline
                                        : steam::OfflineMode::kAsItIs;
  request.dryRun = invocation.dryRun;
  const bool progress = !invocation.quiet && platform.ErrIsTerminal();
  if (!invocation.quiet) request.notice = tell;
  if (progress) request.progress = tell;
  const std::unique_ptr<steam::ClientOperations> client = platform.MakeClient(request);

  // Told before, so that a client that asks for a password is no surprise; the switch goes on.
  // An account the file does not hold yet (new) is one the user signs in to by hand anyway.
  if (!invocation.quiet && target.remembersPassword &&
      !steam::HasSavedSignIn(platform.ReadClientSettings().localConfig, target.accountName,
                             *target.remembersPassword)) {
    toErr(platform.Facts().programName + ": " + Say(kNoSavedSignInText, {target.accountName}));
  }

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

  const std::string seconds = std::to_string(*invocation.waitSeconds);
  if (progress) toErr(Say(kAwaitingSignInText, {seconds}));
  const steam::SignIn signIn = client->AwaitSignIn(std::chrono::seconds(*invocation.waitSeconds));
  switch (signIn.kind) {
    case steam::SignIn::Kind::kChosen:
      if (progress) toErr(Say(kSignedInText, {target.accountName, SecondsText(signIn.after)}));
      return kExitDone;
    case steam::SignIn::Kind::kNobody:
      return Fail(platform, Say(kNobodySignedInText, {seconds}), {}, kExitNobodySignedIn);
    case steam::SignIn::Kind::kOther:
      return Fail(
          platform,
          Say(kOtherSignedInText, {NameOf(target.accounts, signIn.steamId), target.accountName}),
          {}, kExitOtherSignedIn);
    case steam::SignIn::Kind::kUnknown:
      break;
  }
  toErr(Say(kSignInUnknownText));
  return kExitDone;
}

int Switch(Platform& platform, const Invocation& invocation) {
  LoadedAccounts loaded = LoadAccounts(platform);
  if (!loaded.accounts) return loaded.exitCode;
  const FoundAccount found = FindIn(platform, *loaded.accounts, loaded.path, invocation.operand);
  if (!found.account) return found.exitCode;
  return Launch(platform, invocation,
                {found.account->accountName, found.account->steamId, std::move(*loaded.accounts),
                 found.account->rememberPassword});
}

// A name the client already remembers is switched to as it stands in the file; the account
// file is only looked at, and one that can't be read leaves the name as given.
int New(Platform& platform, const Invocation& invocation) {
  const std::string help = Say(kSeeHelpText, {platform.Facts().programName + " help new"});
  switch (CheckNewName(invocation.operand)) {
    case NewNameProblem::kBlank:
      return Fail(platform, Say(kNameBlankText), help, kExitUsage);
    case NewNameProblem::kControlCharacter:
      return Fail(platform, Say(kNameControlText), help, kExitUsage);
    case NewNameProblem::kNone:
      break;
  }
  Target target{invocation.operand, {}, {}, std::nullopt};
  LoadedAccounts loaded = LoadAccounts(platform, true);
  if (loaded.accounts) {
    for (const Account& account : *loaded.accounts) {
      if (account.accountName == target.accountName) {
        platform.WriteErr(platform.Facts().programName + ": " +
                          OneLine(Say(kNameKnownText, {target.accountName})) + "\n");
        target.steamId = account.steamId;
        target.remembersPassword = account.rememberPassword;
        break;
      }
    }
    target.accounts = std::move(*loaded.accounts);
  }
  return Launch(platform, invocation, target);
}

ShortcutAccount ShortcutAccountOf(const Account& account) {
  return {IsAccountSteamId64(account.steamId) ? account.steamId : account.accountName,
          account.steamId, account.accountName, account.personaName};
}

int Shortcut(Platform& platform, const Invocation& invocation) {
  ShortcutRequest request;
  request.dir = invocation.dir.value_or(std::string());
  if (invocation.offline) request.switchOptions.push_back("--offline");
  request.clientArguments = invocation.clientArguments;
  if (invocation.menu) {
    LoadedAccounts loaded = LoadAccounts(platform);
    if (!loaded.accounts) return loaded.exitCode;
    for (const Account& account : *loaded.accounts) {
      if (!account.accountName.empty()) request.menu.push_back(ShortcutAccountOf(account));
    }
    if (request.menu.empty())
      return Fail(platform,
                  Say(kNoSuchAccountText, {"", loaded.path, platform.Facts().programName}), {},
                  kExitNoSuchAccount);
  } else {
    const FoundAccount found = FindAccount(platform, invocation.operand);
    if (!found.account) return found.exitCode;
    const ShortcutAccount account = ShortcutAccountOf(*found.account);
    request.steamId = account.steamId;
    request.accountName = account.accountName;
    request.personaName = account.personaName;
    request.key = account.key;
  }
  const ShortcutResult result = platform.MakeShortcut(request);
  if (!result.made)
    return Fail(platform, Say(kShortcutFailedText), result.reason, kExitWriteFailed);
  platform.WriteOut(result.path + "\n");
  return kExitDone;
}

int Run(const Invocation& invocation, Platform& platform) {
  const SystemFacts facts = platform.Facts();
  switch (invocation.command) {
    case Command::kHelp: {
      const CommandEntry* topic = FindCommand(invocation.operand);
      platform.WriteOut(
          HelpText(facts, topic ? std::optional<Command>(topic->command) : std::nullopt));
      return kExitDone;
    }
    case Command::kVersion:
      platform.WriteOut(facts.programName + " " + platform.Version() + "\n");
      return kExitDone;
    case Command::kManPage:
      platform.WriteOut(ManPage(facts, platform.Version()));
      return kExitDone;
    case Command::kCompletion:
      platform.WriteOut(CompletionScript(invocation.operand, facts));
      return kExitDone;
    case Command::kCompleteAccounts:
      return CompleteAccounts(platform);
    case Command::kList:
      return List(platform, invocation);
    case Command::kSwitch:
      return Switch(platform, invocation);
    case Command::kNew:
      return New(platform, invocation);
    case Command::kShortcut:
      return Shortcut(platform, invocation);
  }
  return kExitUsage;
}

}  // namespace

int RunCommandLine(const std::vector<std::string>& arguments, Platform& platform,
                   const std::string& programName) {
  const SystemFacts facts = platform.Facts();
  const ParsedArguments parsed = ParseArguments(arguments, facts.onLinux);
  if (!parsed.invocation) {
    const std::string help =
        programName + (parsed.about ? " help " + std::string(EntryOf(*parsed.about).name)
                                    : std::string(" --help"));
    return Fail(platform, parsed.error, Say(kSeeHelpText, {help}), kExitUsage);
  }
  const int exitCode = Run(*parsed.invocation, platform);
  const std::string failure = platform.OutputFailure();
  if (!failure.empty()) {
    Fail(platform, Say(kOutputFailedText, {failure}), {}, kExitOutputFailed);
    return exitCode == kExitDone ? kExitOutputFailed : exitCode;
  }
  return exitCode;
}

}  // namespace cli
