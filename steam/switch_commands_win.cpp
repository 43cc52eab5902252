#include "steam/switch_commands.h"

#include <new>
#include <optional>
#include <string>

#include "platform/ui/input_box.h"
#include "platform/win32/message_box.h"
#include "platform/win32/wide.h"
#include "steam/account_name.h"
#include "steam/launch_as_account.h"
#include "steam/switch_messages.h"

namespace steam {
namespace {

void Tell(const SwitchMessage& message) {
  ShowMessage(TextFromUtf8(message.captionUtf8), TextFromUtf8(message.textUtf8));
}

}  // namespace

// The selection is tested here, but the entry's text is read only when the sequence asks for
// it, after its pause. Memory running out on the way leaves the tool as it was.
void SwitchToSelectedAccount(const AccountSelection& selection,
                             const std::vector<Text>& forwardedArguments,
                             const std::function<bool()>& windowStands) noexcept {
  try {
    if (!selection.isSelected()) {
      Tell(kNoAccountMessage);
      return;
    }
    LaunchAsAccount(selection.selectedName, forwardedArguments, windowStands);
  } catch (const std::bad_alloc&) {
  }
}

// The box closes with the main window. The name goes on as typed: not trimmed, not compared
// with the listed accounts, only composed, as the tool's arguments are. A name the client's
// value can't hold in code page 936 is refused with the write failure's message before anything
// is done: written, it would log in another account or none, and the running client is left
// alone since no switch can follow.
void AddNewAccount(const std::vector<Text>& forwardedArguments,
                   const std::function<bool()>& windowStands) noexcept {
  try {
    const std::wstring typed = ui::InputBox(
        TextFromUtf8("请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序"),
        TextFromUtf8("输入Steam帐号"), windowStands);
    if (typed.empty()) return;
    const std::optional<Text> name = WritableAccountName(Utf16View(typed));
    if (!name) {
      Tell(kWriteFailedMessage);
      return;
    }
    LaunchAsAccount([&name] { return *name; }, forwardedArguments, windowStands);
  } catch (const std::bad_alloc&) {
  }
}

}  // namespace steam
