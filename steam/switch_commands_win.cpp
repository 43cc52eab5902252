#include "steam/switch_commands.h"

#include "platform/ui/input_box.h"
#include "platform/win32/message_box.h"
#include "steam/launch_as_account.h"

namespace steam {

// The selection is tested here, but the entry's text is read only when the sequence asks for
// it, after its pause; a window closed during the pause has no list left and gives no name.
void SwitchToSelectedAccount(const AccountSelection& selection, const Text& forwardedArguments) noexcept {
  try {
    if (!selection.isSelected()) {
      ShowMessage(TextFromUtf8("无任何账户"), TextFromUtf8("无任何账户时请点击新建并正常登录一次!"));
      return;
    }
    LaunchAsAccount(selection.selectedName, forwardedArguments);
  } catch (...) {
    // Only a failed allocation lands here; the tool stays as it was.
  }
}

// The name goes on exactly as typed: not trimmed, not compared with the listed accounts.
void AddNewAccount(const Text& forwardedArguments, const std::function<bool()>& windowOpen) noexcept {
  try {
    const Text name = ui::InputBox(
        TextFromUtf8("请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序"),
        TextFromUtf8("输入Steam帐号"));
    if (name.empty()) return;
    LaunchAsAccount([&name, &windowOpen] {
      // The window closed during the pause: the close stands, nothing is launched.
      return windowOpen() ? name : Text{};
    }, forwardedArguments);
  } catch (...) {
    // As above.
  }
}

}  // namespace steam
