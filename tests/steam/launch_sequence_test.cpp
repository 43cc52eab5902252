// The switch sequence and the two commands that run it, over a recording stand-in for the
// client: the order of the operations and each way a run can end, with what is written, what is
// started, which message the user reads and what is left undone.
#include "steam/launch_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "steam/account_commands.h"
#include "steam/switch_messages.h"
#include "tests/steam/recording_client.h"

namespace {

using steam::LaunchOutcome;
using steam_testing::ClientAnswers;
using steam_testing::RecordingClient;

// Who runs the sequence: a caller handing it a name, the launch command with the list's
// selection, or the new-account command with the typed text.
enum class Command { kSequence, kLaunch, kNewAccount };

struct Case {
  const char* name;
  Command command;
  ClientAnswers answers;
  std::string givenName;  // handed to the sequence, or the selected entry's text
  std::u16string typed;   // the new-account command's typed text
  bool selected;          // whether the launch command finds an entry selected
  const char* calls;
  std::optional<LaunchOutcome> outcome;  // none when the sequence did not run
  const char* toldUtf8;                  // the caption of the message the user reads; null for none
  std::optional<std::string> autoLoginUser;
  // True once the second write has succeeded, so it can be true with started false, as when the
  // start fails or a client came back.
  bool rememberPassword;
  // Whether the client really started: in the row where the start fails, "start" is among the
  // calls but this is false.
  bool started;
};

// "name" is the caller asked for the account name, "selected" the launch command asking the
// list. The client is ended and the pause made in every run that gets past the first look at
// the window, whether or not a client ran.
const Case kCases[] = {
    {"no client left after the pause: written as given, started",
     Command::kSequence,
     {},
     "  new user  ",
     u"",
     true,
     "wanted end await wanted running name write-user write-remember start report",
     LaunchOutcome::kStarted,
     nullptr,
     "  new user  ",
     true,
     true},
    {"a client still found after the pause: nothing written, nothing started",
     Command::kSequence,
     {.clientRunning = {true}},
     "alpha_one",
     u"",
     true,
     "wanted end await wanted running report",
     LaunchOutcome::kClientStillRunning,
     "Steam仍在运行",
     std::nullopt,
     false,
     false},
    {"the first write fails: the second is not tried, nothing started",
     Command::kSequence,
     {.autoLoginUserWrites = false},
     "alpha_one",
     u"",
     true,
     "wanted end await wanted running name write-user report",
     LaunchOutcome::kWriteFailed,
     "写入失败",
     std::nullopt,
     false,
     false},
    {"the second write fails: the first stays written, nothing started",
     Command::kSequence,
     {.rememberPasswordWrites = false},
     "alpha_one",
     u"",
     true,
     "wanted end await wanted running name write-user write-remember report",
     LaunchOutcome::kWriteFailed,
     "写入失败",
     "alpha_one",
     false,
     false},
    {"the client can't be started: both values stay written",
     Command::kSequence,
     {.starts = false},
     "alpha_one",
     u"",
     true,
     "wanted end await wanted running name write-user write-remember start report",
     LaunchOutcome::kStartFailed,
     "运行失败",
     "alpha_one",
     true,
     false},
    {"the window closed during the pause: the client was ended, nothing more",
     Command::kSequence,
     {.stillWanted = {true, false}},
     "alpha_one",
     u"",
     true,
     "wanted end await wanted report",
     LaunchOutcome::kAbandoned,
     nullptr,
     std::nullopt,
     false,
     false},
    {"the window gone before the sequence began: the client is left running",
     Command::kSequence,
     {.stillWanted = {false}},
     "alpha_one",
     u"",
     true,
     "wanted report",
     LaunchOutcome::kAbandoned,
     nullptr,
     std::nullopt,
     false,
     false},
    {"no name to switch to: nothing written, nothing started",
     Command::kSequence,
     {},
     "",
     u"",
     true,
     "wanted end await wanted running name report",
     LaunchOutcome::kAbandoned,
     nullptr,
     std::nullopt,
     false,
     false},
    {"looked at again before the start, and a client came back: values put back, not started",
     Command::kSequence,
     {.clientRunning = {false, true}, .checksAgainBeforeStart = true},
     "alpha_one",
     u"",
     true,
     "wanted end await wanted running name write-user write-remember running undo report",
     LaunchOutcome::kClientStillRunning,
     "Steam仍在运行",
     std::nullopt,
     false,
     false},
    {"checked beforehand and refused: the client not touched, nothing written",
     Command::kSequence,
     {.checksBeforehand = true, .refusal = LaunchOutcome::kWriteFailed},
     "alpha_one",
     u"",
     true,
     "wanted prepare report",
     LaunchOutcome::kWriteFailed,
     "写入失败",
     std::nullopt,
     false,
     false},
    {"checked beforehand, another switch under way: nothing done, nothing said by the sequence",
     Command::kSequence,
     {.checksBeforehand = true, .refusal = LaunchOutcome::kBusy},
     "alpha_one",
     u"",
     true,
     "wanted prepare report",
     LaunchOutcome::kBusy,
     nullptr,
     std::nullopt,
     false,
     false},
    {"checked beforehand and ready: the whole switch",
     Command::kSequence,
     {.checksAgainBeforeStart = true, .checksBeforehand = true},
     "alpha_one",
     u"",
     true,
     "wanted prepare end await wanted running name write-user write-remember running start "
     "report",
     LaunchOutcome::kStarted,
     nullptr,
     "alpha_one",
     true,
     true},
    {"looked at again before the start, and none there: started",
     Command::kSequence,
     {.checksAgainBeforeStart = true},
     "alpha_one",
     u"",
     true,
     "wanted end await wanted running name write-user write-remember running start report",
     LaunchOutcome::kStarted,
     nullptr,
     "alpha_one",
     true,
     true},

    {"launch, an entry selected: its text is read after the pause",
     Command::kLaunch,
     {},
     "alpha_one",
     u"",
     true,
     "selected wanted end await wanted running name write-user write-remember start report",
     LaunchOutcome::kStarted,
     nullptr,
     "alpha_one",
     true,
     true},
    {"launch, nothing selected: told so, the client left running, nothing written",
     Command::kLaunch,
     {},
     "alpha_one",
     u"",
     false,
     "selected report-none-selected",
     std::nullopt,
     "无任何账户",
     std::nullopt,
     false,
     false},
    {"launch, the window closed during the pause: no name read, nothing launched",
     Command::kLaunch,
     {.stillWanted = {true, false}},
     "alpha_one",
     u"",
     true,
     "selected wanted end await wanted report",
     LaunchOutcome::kAbandoned,
     nullptr,
     std::nullopt,
     false,
     false},
    {"launch, a client still found: nothing written",
     Command::kLaunch,
     {.clientRunning = {true}},
     "alpha_one",
     u"",
     true,
     "selected wanted end await wanted running report",
     LaunchOutcome::kClientStillRunning,
     "Steam仍在运行",
     std::nullopt,
     false,
     false},

    {"new account, blanks around the name: written with them, started",
     Command::kNewAccount,
     {},
     "",
     u"  new user  ",
     true,
     "wanted end await wanted running write-user write-remember start report",
     LaunchOutcome::kStarted,
     nullptr,
     "  new user  ",
     true,
     true},
    {"new account, a letter and its combining mark: written as one character",
     Command::kNewAccount,
     {},
     "",
     u"e\u0301",
     true,
     "wanted end await wanted running write-user write-remember start report",
     LaunchOutcome::kStarted,
     nullptr,
     "\u00e9",  // UTF-8 at the seam: é as one character, U+00E9
     true,
     true},
    {"new account, nothing typed (cancel, the close box, an empty field, the window closed): "
     "nothing at all",
     Command::kNewAccount,
     {},
     "",
     u"",
     true,
     "",
     std::nullopt,
     nullptr,
     std::nullopt,
     false,
     false},
    {"new account, a character code page 936 lacks: the write failure, the client untouched",
     Command::kNewAccount,
     {},
     "",
     u"ab\U0001F600c",
     true,
     "report",
     LaunchOutcome::kWriteFailed,
     "写入失败",
     std::nullopt,
     false,
     false},
    {"new account, a client still found: told after the box, nothing written",
     Command::kNewAccount,
     {.clientRunning = {true}},
     "",
     u"beta",
     true,
     "wanted end await wanted running report",
     LaunchOutcome::kClientStillRunning,
     "Steam仍在运行",
     std::nullopt,
     false,
     false},
    {"new account, the window closed during the pause: nothing written",
     Command::kNewAccount,
     {.stillWanted = {true, false}},
     "",
     u"beta",
     true,
     "wanted end await wanted report",
     LaunchOutcome::kAbandoned,
     nullptr,
     std::nullopt,
     false,
     false},
};

std::optional<LaunchOutcome> RunCommand(const Case& c, RecordingClient& client) {
  const auto name = [&] {
    client.Record("name");
    return c.givenName;
  };
  switch (c.command) {
    case Command::kSequence:
      return steam::LaunchAsAccount(client, name);
    case Command::kLaunch:
      return steam::SwitchToSelection(client, {[&] {
                                                 client.Record("selected");
                                                 return c.selected;
                                               },
                                               name});
    case Command::kNewAccount:
      return steam::SwitchToTypedName(client, c.typed);
  }
  return std::nullopt;
}

TEST(LaunchSequence, RunsItsStepsInOrderAndStopsAtTheFirstFailure) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // A new client for each row, so calls, reports and written values start out empty and the list
    // of answers starts from its first entry.
    RecordingClient client(c.answers);
    const std::optional<LaunchOutcome> outcome = RunCommand(c, client);

    EXPECT_EQ(client.calls, c.calls);
    EXPECT_EQ(outcome, c.outcome);
    // One entry or none, so a second report of the same outcome fails as surely as a wrong one.
    const std::vector<LaunchOutcome> reported =
        outcome ? std::vector<LaunchOutcome>{*outcome} : std::vector<LaunchOutcome>{};
    EXPECT_EQ(client.reports, reported) << "reported once, as returned";
    // Turned into strings so that the captions are compared by content and not by pointer; null
    // means that no message may appear.
    const std::vector<std::string> told =
        c.toldUtf8 ? std::vector<std::string>{c.toldUtf8} : std::vector<std::string>{};
    EXPECT_EQ(client.told, told);
    // The calls only show that a write or a start was tried; these three show whether it took
    // effect. When the first write fails, "write-user" is recorded and the value is still none.
    EXPECT_EQ(client.autoLoginUser, c.autoLoginUser);
    EXPECT_EQ(client.rememberPassword, c.rememberPassword);
    EXPECT_EQ(client.started, c.started);
  }
}

}  // namespace
