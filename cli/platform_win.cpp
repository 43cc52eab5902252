#include "cli/platform_win.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "cli/console_win.h"
#include "cli/messages.h"
#include "cli/shortcut_win.h"
#include "platform/file/file_bytes.h"
#include "platform/time/local_offset.h"
#include "platform/win32/handles.h"
#include "platform/win32/registry.h"
#include "platform/win32/wide.h"
#include "steam/steam_client.h"
#include "steam/windows/command_line_client.h"

namespace cli {

// SteamPath and the file's name are joined as they stand, as the window joins them.
AccountFile WindowsPlatform::ReadAccountFile() {
  AccountFile result;
  const std::wstring steamPath = win32::ReadRegistryWide(HKEY_CURRENT_USER, steam::kSteamPathValue);
  if (steamPath.empty()) {
    result.status = AccountFile::Status::kNoClientFolder;
    result.reason = Say(kNoSteamPathText);
    return result;
  }
  result.path = win32::Utf8FromWideText(steamPath + L"\\config\\loginusers.vdf");
  files::FileError error;
  if (files::ReadFileBytes(result.path, result.bytes, &error) != files::ReadStatus::kRead) {
    result.status = AccountFile::Status::kUnreadable;
    result.reason = "can't read " + error.message;
    return result;
  }
  result.status = AccountFile::Status::kRead;
  return result;
}

// local.vdf stands in the user's local application data, config.vdf beside the account file.
// A file that is missing or can't be read is empty: no saved sign-in, no chooser.
ClientSettings WindowsPlatform::ReadClientSettings() {
  ClientSettings settings;
  const auto read = [](const std::wstring& path) {
    std::string bytes;
    if (files::ReadFileBytes(win32::Utf8FromWideText(path), bytes) != files::ReadStatus::kRead) {
      bytes.clear();
    }
    return bytes;
  };
  wchar_t local[32768];
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", local, 32768);
  if (length > 0 && length < 32768) {
    settings.localConfig = read(std::wstring(local, length) + L"\\Steam\\local.vdf");
  }
  const std::wstring steamPath = win32::ReadRegistryWide(HKEY_CURRENT_USER, steam::kSteamPathValue);
  if (!steamPath.empty()) settings.config = read(steamPath + L"\\config\\config.vdf");
  return settings;
}

std::unique_ptr<steam::ClientOperations> WindowsPlatform::MakeClient(
    const steam::SwitchRequest& request) {
  return steam::MakeCommandLineClient(request);
}

ShortcutResult WindowsPlatform::MakeShortcut(const ShortcutRequest& request) {
  return MakeWindowsShortcut(request);
}

// The file version of this program's own version resource.
std::string WindowsPlatform::Version() {
  wchar_t path[MAX_PATH] = {};
  if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return "unknown";
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
  if (size == 0) return "unknown";
  std::string data(size, '\0');
  VS_FIXEDFILEINFO* info = nullptr;
  UINT length = 0;
  // The query hands back a pointer into data rather than a copy, so data has to stay alive and
  // unchanged until the text is formatted.
  if (!GetFileVersionInfoW(path, 0, size, data.data()) ||
      !VerQueryValueW(data.data(), L"\\", reinterpret_cast<void**>(&info), &length) || !info ||
      length < sizeof *info) {
    return "unknown";
  }
  char text[64];
  std::snprintf(text, sizeof text, "%u.%u.%u.%u", unsigned{HIWORD(info->dwFileVersionMS)},
                unsigned{LOWORD(info->dwFileVersionMS)}, unsigned{HIWORD(info->dwFileVersionLS)},
                unsigned{LOWORD(info->dwFileVersionLS)});
  return text;
}

std::int64_t WindowsPlatform::LocalOffsetTicks() { return LocalOffsetTicksNow(); }

void WindowsPlatform::WriteOut(std::string_view utf8) {
  if (!WriteStream(STD_OUTPUT_HANDLE, utf8)) outFailed_ = true;
}

void WindowsPlatform::WriteErr(std::string_view utf8) {
  if (!WriteStream(STD_ERROR_HANDLE, utf8)) {
    // Nowhere left to tell it.
  }
}

// The writes go straight to the handle; a file handle's data is in the system's hands once
// WriteFile has taken it, so a flush adds nothing to what a failed write already said.
std::string WindowsPlatform::OutputFailure() {
  return outFailed_ ? std::string("the write to the output failed") : std::string();
}

SystemFacts WindowsPlatform::Facts() { return WindowsFacts(steam::kShutdownWaitSeconds); }

Language UserInterfaceLanguage() {
  return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_CHINESE ? Language::kChinese
                                                                   : Language::kEnglish;
}

bool WindowsPlatform::ErrIsTerminal() {
  DWORD mode = 0;
  return GetConsoleMode(GetStdHandle(STD_ERROR_HANDLE), &mode) != 0;
}

}  // namespace cli
