// A Windows shortcut (.lnk) that runs this program with "switch STEAMID64".
#pragma once

#include "cli/cli_platform.h"

namespace cli {

// In request.dir, or the user's desktop when it is empty, named by ShortcutFileName. A file of
// that name is replaced only when it is a shortcut this program made for the same account.
[[nodiscard]] ShortcutResult MakeWindowsShortcut(const ShortcutRequest& request);

}  // namespace cli
