// The switch sequence over a recording stand-in for the client: the order of its operations and
// each way a run can end, with what is written, what is started, which message the user reads
// and what is left undone.
#include "steam/launch_sequence.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "steam/switch_messages.h"
#include "tests/steam/recording_client.h"

namespace {

using steam::LaunchOutcome;
using steam_testing::ClientAnswers;
using steam_testing::RecordingClient;

struct Case {
  const char* name;
  ClientAnswers answers;
  Text accountName;  // what the caller gives when the sequence asks for it
  const char* calls;
  LaunchOutcome outcome;
  const char* captionUtf8;  // of the message the outcome is told with; null for none
  std::optional<Text> autoLoginUser;
  bool rememberPassword;
  bool started;
};

// "name" is the caller asked for the account name. The client is ended and the pause made in
// every run that gets past the first look at the window, whether or not a client ran.
const Case kCases[] = {
    {"no client left after the pause: written as given, started", {}, "  new user  ",
     "wanted end await wanted running name write-user write-remember start report",
     LaunchOutcome::kStarted, nullptr, "  new user  ", true, true},
    {"a client still found after the pause: nothing written, nothing started",
     {.clientRunning = {true}}, "alpha_one", "wanted end await wanted running report",
     LaunchOutcome::kClientStillRunning, "Steam仍在运行", std::nullopt, false, false},
    {"the first write fails: the second is not tried, nothing started",
     {.autoLoginUserWrites = false}, "alpha_one",
     "wanted end await wanted running name write-user report", LaunchOutcome::kWriteFailed,
     "写入失败", std::nullopt, false, false},
    {"the second write fails: the first stays written, nothing started",
     {.rememberPasswordWrites = false}, "alpha_one",
     "wanted end await wanted running name write-user write-remember report",
     LaunchOutcome::kWriteFailed, "写入失败", "alpha_one", false, false},
    {"the client can't be started: both values stay written", {.starts = false}, "alpha_one",
     "wanted end await wanted running name write-user write-remember start report",
     LaunchOutcome::kStartFailed, "运行失败", "alpha_one", true, false},
    {"the window closed during the pause: the client was ended, nothing more",
     {.stillWanted = {true, false}}, "alpha_one", "wanted end await wanted report",
     LaunchOutcome::kAbandoned, nullptr, std::nullopt, false, false},
    {"the window gone before the sequence began: the client is left running",
     {.stillWanted = {false}}, "alpha_one", "wanted report", LaunchOutcome::kAbandoned, nullptr,
     std::nullopt, false, false},
    {"no name to switch to: nothing written, nothing started", {}, "",
     "wanted end await wanted running name report", LaunchOutcome::kAbandoned, nullptr,
     std::nullopt, false, false},
    {"looked at again before the start, and a client came back: values written, not started",
     {.clientRunning = {false, true}, .checksAgainBeforeStart = true}, "alpha_one",
     "wanted end await wanted running name write-user write-remember running report",
     LaunchOutcome::kClientStillRunning, "Steam仍在运行", "alpha_one", true, false},
    {"looked at again before the start, and none there: started",
     {.checksAgainBeforeStart = true}, "alpha_one",
     "wanted end await wanted running name write-user write-remember running start report",
     LaunchOutcome::kStarted, nullptr, "alpha_one", true, true},
};

TEST(LaunchSequence, RunsItsStepsInOrderAndStopsAtTheFirstFailure) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    RecordingClient client(c.answers);
    const LaunchOutcome outcome = steam::RunLaunchSequence(client, [&] {
      client.Record("name");
      return c.accountName;
    });

    EXPECT_EQ(client.calls, c.calls);
    EXPECT_EQ(outcome, c.outcome);
    EXPECT_EQ(client.reports, std::vector<LaunchOutcome>{c.outcome}) << "reported once, as returned";
    EXPECT_EQ(client.autoLoginUser, c.autoLoginUser);
    EXPECT_EQ(client.rememberPassword, c.rememberPassword);
    EXPECT_EQ(client.started, c.started);
    const steam::SwitchMessage* message = steam::MessageFor(outcome);
    if (c.captionUtf8 == nullptr) {
      EXPECT_EQ(message, nullptr);
    } else if (message == nullptr) {
      ADD_FAILURE() << "no message for the outcome";
    } else {
      EXPECT_STREQ(message->captionUtf8, c.captionUtf8);
    }
  }
}

}  // namespace
