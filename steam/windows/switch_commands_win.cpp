#include "steam/windows/switch_commands.h"

#include <string>

#include "platform/fault/fault_boundary.h"
#include "platform/ui/input_box.h"
#include "platform/win32/wide.h"
#include "steam/windows/window_client_operations.h"

namespace steam {

// The selection is tested first, but the entry's text is read only when the sequence asks for
// it, after its pause. Memory running out on the way leaves the tool open, as any failure does.
void SwitchToSelectedAccount(const AccountSelection& selection,
                             const std::vector<Text>& forwardedArguments,
                             const std::function<bool()>& windowStands) noexcept {
  fault::GuardOperation([&] {
    WindowClientOperations client(forwardedArguments, windowStands);
    (void)SwitchToSelection(client, selection);
  });
}

// The box is asked for by the main window and closes with it, as a cancel.
void AddNewAccount(const std::vector<Text>& forwardedArguments,
                   const std::function<bool()>& windowStands) noexcept {
  fault::GuardOperation([&] {
    const std::wstring typed = ui::InputBox(
        TextFromUtf8("请输入用于快速切换的Steam帐号-->正常登入Steam-->正常退出-->再次运行本程序"),
        TextFromUtf8("输入Steam帐号"), windowStands);
    WindowClientOperations client(forwardedArguments, windowStands);
    (void)SwitchToTypedName(client, win32::Utf16View(typed));
  });
}

}  // namespace steam
