// The texts the user reads when a switch stops, the same for the window and the command line.
// UTF-8 here; each program converts them for its own output.
#pragma once

#include "steam/client_operations.h"

namespace steam {

struct SwitchMessage {
  const char* captionUtf8;
  const char* textUtf8;
};

inline constexpr SwitchMessage kNoAccountMessage{"无任何账户",
                                                 "无任何账户时请点击新建并正常登录一次!"};
inline constexpr SwitchMessage kStillRunningMessage{"Steam仍在运行", "请先退出Steam!"};
inline constexpr SwitchMessage kWriteFailedMessage{
    "写入失败", "账号数据写入注册表失败,请检查安全软件是否阻止 / 重试!"};
inline constexpr SwitchMessage kStartFailedMessage{"运行失败",
                                                   "Steam主进程运行失败,请尝试手动运行!"};

// The message an outcome is told with; null for a start and for an abandoned run.
[[nodiscard]] constexpr const SwitchMessage* MessageFor(LaunchOutcome outcome) {
  switch (outcome) {
    case LaunchOutcome::kClientStillRunning:
      return &kStillRunningMessage;
    case LaunchOutcome::kWriteFailed:
      return &kWriteFailedMessage;
    case LaunchOutcome::kStartFailed:
      return &kStartFailedMessage;
    case LaunchOutcome::kStarted:
    case LaunchOutcome::kAbandoned:
    // Only the command line's clients refuse so, and the command line tells it its own way.
    case LaunchOutcome::kBusy:
      return nullptr;
  }
  return nullptr;
}

}  // namespace steam
