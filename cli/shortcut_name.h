// The file name of an account's shortcut: its nickname and account name, made safe as one
// Windows file name whatever the nickname holds.
#pragma once

#include <string>
#include <string_view>

namespace cli {

// "Nickname (account).lnk", or "account.lnk" without a nickname. Characters Windows refuses
// in a file name (\ / : * ? " < > | and controls) become "_", blanks and dots at either end go,
// a device name (CON, NUL, COM1, ...) gets a "_" before it, and the name is kept short.
[[nodiscard]] std::string ShortcutFileName(std::string_view personaName,
                                           std::string_view accountName);

}  // namespace cli
