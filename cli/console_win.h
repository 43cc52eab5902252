// The command line's two output streams on Windows, and its console window.
#pragma once

#include <windows.h>

#include <string_view>

namespace cli {

// On a console, as UTF-16 through WriteConsoleW, so that every character shows whatever the
// console's code page; to a file or a pipe, the UTF-8 bytes (no byte-order mark). False when
// not every byte went.
[[nodiscard]] bool WriteStream(DWORD stdHandle, std::string_view utf8) noexcept;

// Started from a shortcut or the shell, the program is the only process on a console that was
// made for it: that console window is hidden so that it does not stay on the screen. A console
// shared with a shell or a script stays as it is.
void HideOwnConsoleWindow() noexcept;

}  // namespace cli
