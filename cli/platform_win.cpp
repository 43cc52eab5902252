#include "cli/platform_win.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

#include "cli/client_win.h"
#include "cli/console_win.h"
#include "cli/shortcut_win.h"
#include "platform/time/local_offset.h"
#include "platform/win32/handles.h"
#include "platform/win32/registry.h"
#include "platform/win32/wide.h"
#include "steam/steam_client.h"

namespace cli {
namespace {

// The whole file, shared with a client that may be writing it; nothing when it can't be read.
std::optional<std::string> ReadWholeFile(const std::wstring& path, DWORD* error) {
  win32::UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                           nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) {
    *error = GetLastError();
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  for (;;) {
    DWORD read = 0;
    if (!ReadFile(file.get(), buffer, sizeof buffer, &read, nullptr)) {
      *error = GetLastError();
      return std::nullopt;
    }
    if (read == 0) return bytes;
    bytes.append(buffer, read);
  }
}

std::string ErrorText(DWORD error) {
  switch (error) {
    case ERROR_FILE_NOT_FOUND:
      return "no such file";
    case ERROR_PATH_NOT_FOUND:
      return "no such folder";
    case ERROR_ACCESS_DENIED:
      return "access denied";
    default:
      return "system error " + std::to_string(error);
  }
}

}  // namespace

// SteamPath and the file's name are joined as they stand, as the window joins them.
AccountFile WindowsPlatform::ReadAccountFile() {
  AccountFile result;
  const std::wstring steamPath = win32::ReadRegistryWide(HKEY_CURRENT_USER, steam::kSteamPathValue);
  if (steamPath.empty()) {
    result.status = AccountFile::Status::kNoClientFolder;
    result.reason = "SteamPath is missing from HKCU\\Software\\Valve\\Steam";
    return result;
  }
  const std::wstring path = steamPath + L"\\config\\loginusers.vdf";
  result.path = win32::Utf8FromWideText(path);
  DWORD error = 0;
  std::optional<std::string> bytes = ReadWholeFile(path, &error);
  if (!bytes) {
    result.status = AccountFile::Status::kUnreadable;
    result.reason = "can't read " + result.path + ": " + ErrorText(error);
    return result;
  }
  result.status = AccountFile::Status::kRead;
  result.bytes = std::move(*bytes);
  return result;
}

// local.vdf stands in the user's local application data, config.vdf beside the account file.
ClientSettings WindowsPlatform::ReadClientSettings() {
  ClientSettings settings;
  DWORD ignored = 0;
  wchar_t local[32768];
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", local, 32768);
  if (length > 0 && length < 32768) {
    settings.localConfig =
        ReadWholeFile(std::wstring(local, length) + L"\\Steam\\local.vdf", &ignored)
            .value_or(std::string());
  }
  const std::wstring steamPath = win32::ReadRegistryWide(HKEY_CURRENT_USER, steam::kSteamPathValue);
  if (!steamPath.empty()) {
    settings.config =
        ReadWholeFile(steamPath + L"\\config\\config.vdf", &ignored).value_or(std::string());
  }
  return settings;
}

// The Windows command line writes the registry values only, so the offline mode, which lives in
// loginusers.vdf, is not its to set yet.
std::unique_ptr<CommandLineClient> WindowsPlatform::MakeClient(
    const std::vector<std::string>& clientArguments, bool force, steam::OfflineMode) {
  return MakeWindowsClient(clientArguments, force);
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

void WindowsPlatform::WriteOut(std::string_view utf8) { WriteStream(STD_OUTPUT_HANDLE, utf8); }
void WindowsPlatform::WriteErr(std::string_view utf8) { WriteStream(STD_ERROR_HANDLE, utf8); }

}  // namespace cli
