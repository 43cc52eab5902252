// A stand-in for the client's surroundings that answers as a case sets it up and records every
// operation the switch sequence asks of it, in order, with what was written and started and
// which messages the user was shown.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "steam/client_operations.h"
#include "steam/switch_messages.h"

namespace steam_testing {

// How the surroundings answer. A list gives its answers in turn and then its last one again;
// an empty list answers as an undisturbed run would (the window stands, no client runs).
struct ClientAnswers {
  std::vector<bool> stillWanted = {};
  std::vector<bool> clientRunning = {};
  bool autoLoginUserWrites = true;
  bool rememberPasswordWrites = true;
  bool checksAgainBeforeStart = false;
  bool starts = true;
  // A client that checks before it is touched (the command line's) records "prepare", and
  // refuses with refusal when one is given.
  bool checksBeforehand = false;
  std::optional<steam::LaunchOutcome> refusal = std::nullopt;
};

class RecordingClient final : public steam::ClientOperations {
 public:
  explicit RecordingClient(ClientAnswers answers) : answers_(std::move(answers)) {}

  bool StillWanted() override { return Answer("wanted", answers_.stillWanted, wanted_, true); }
  std::optional<steam::LaunchOutcome> Prepare() override {
    if (!answers_.checksBeforehand) return std::nullopt;
    Record("prepare");
    return answers_.refusal;
  }
  void EndClient() override { Record("end"); }
  void AwaitClientExit() override { Record("await"); }
  bool ClientRunning() override {
    return Answer("running", answers_.clientRunning, running_, false);
  }
  // The window's two writes, in its order: the second only once the first stands.
  bool WriteLoginValues(const std::string& accountName) override {
    Record("write-user");
    if (!answers_.autoLoginUserWrites) return false;
    autoLoginUser = accountName;
    Record("write-remember");
    if (answers_.rememberPasswordWrites) rememberPassword = true;
    return answers_.rememberPasswordWrites;
  }
  bool ChecksAgainBeforeStart() const override { return answers_.checksAgainBeforeStart; }
  void UndoLoginValues() override {
    Record("undo");
    autoLoginUser.reset();
    rememberPassword = false;
  }
  bool StartClient() override {
    Record("start");
    started = answers_.starts;
    return answers_.starts;
  }
  void Report(steam::LaunchOutcome outcome) override {
    Record("report");
    reports.push_back(outcome);
    if (const steam::SwitchMessage* message = steam::MessageFor(outcome)) {
      told.push_back(message->captionUtf8);
    }
  }
  void ReportNothingSelected() override {
    Record("report-none-selected");
    told.push_back(steam::kNoAccountMessage.captionUtf8);
  }

  // Every operation asked for, by a short name, in order, separated by blanks.
  void Record(const char* operation) {
    if (!calls.empty()) calls += ' ';
    calls += operation;
  }

  std::string calls;
  std::optional<std::string> autoLoginUser;  // as stored by a write that succeeded
  bool rememberPassword = false;
  bool started = false;
  std::vector<steam::LaunchOutcome> reports;
  std::vector<std::string> told;  // the caption of each message the user was shown, in UTF-8

 private:
  bool Answer(const char* operation, const std::vector<bool>& answers, std::size_t& asked,
              bool otherwise) {
    Record(operation);
    if (answers.empty()) return otherwise;
    const bool answer = answers[asked < answers.size() ? asked : answers.size() - 1];
    ++asked;
    return answer;
  }

  ClientAnswers answers_;
  std::size_t wanted_ = 0;
  std::size_t running_ = 0;
};

}  // namespace steam_testing
