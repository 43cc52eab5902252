// A Windows shortcut (.lnk) that runs this program's switch for one account, with the
// switch's options and the client's arguments it was made with.
#pragma once

#include "cli/cli_platform.h"

namespace cli {

// In request.dir (which must exist), or the user's desktop when it is empty, named by
// ShortcutFileName. A file of that name is replaced only when it is a shortcut this program
// made for the same account.
[[nodiscard]] ShortcutResult MakeWindowsShortcut(const ShortcutRequest& request);

}  // namespace cli
