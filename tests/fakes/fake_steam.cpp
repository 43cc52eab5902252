// Stands in for the Steam client in tests: records how it was started and what the auto-login
// values said at that moment, then stays running, windowless, until it is ended or its time is up.
//
// The record (path in TALLOWFEN_FAKE_STEAM_RECORD) is UTF-8 with four lines, each ending in "\n":
//   command_line=<GetCommandLineW()>
//   working_directory=<GetCurrentDirectoryW()>
//   AutoLoginUser=<REG_SZ>            or a bare "AutoLoginUser" when there is none
//   RememberPassword=<REG_DWORD>      or a bare "RememberPassword" when there is none
// It is written to <path>.tmp and moved into place, so a reader never sees half of it.
//
// Started with the argument -shutdown, as the client's own shut-down request, it records
// nothing and tells the running fake to exit: that one ends with exit code 3, so a test tells
// a client that left when asked from one that was ended (exit code 0). With
// TALLOWFEN_FAKE_STEAM_IGNORES_SHUTDOWN set, a fake ignores such requests.
//
// With TALLOWFEN_FAKE_STEAM_ACTIVE_USER set to an account ID (decimal), the fake reports a
// sign-in as the client does: it writes its own id as HKCU\Software\Valve\Steam\ActiveProcess
// "pid" and ActiveUser 0 at once, then ActiveUser as given a moment later (0: nobody signs in).
#include <windows.h>
#include <shellapi.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/text/codepage.h"

namespace {

constexpr wchar_t kSteamKey[] = L"Software\\Valve\\Steam";
constexpr DWORD kDefaultSeconds = 120;
constexpr int kExitShutDownWhenAsked = 3;
constexpr wchar_t kActiveProcessKey[] = L"Software\\Valve\\Steam\\ActiveProcess";
constexpr DWORD kSignInDelayMs = 300;

std::optional<std::wstring> Environment(const wchar_t* name) {
  std::vector<wchar_t> buffer(256);
  for (;;) {
    const DWORD length =
        GetEnvironmentVariableW(name, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length == 0) return std::nullopt;
    if (length < buffer.size()) return std::wstring(buffer.data(), length);
    buffer.resize(length);
  }
}

std::string Utf8(const std::wstring& wide) {
  return Utf8FromWide(
      std::u16string_view(reinterpret_cast<const char16_t*>(wide.data()), wide.size()));
}

std::wstring CurrentDirectory() {
  const DWORD needed = GetCurrentDirectoryW(0, nullptr);
  if (needed == 0) return std::wstring();
  std::wstring directory(needed, L'\0');
  const DWORD length = GetCurrentDirectoryW(needed, directory.data());
  directory.resize(length < needed ? length : 0);
  return directory;
}

std::optional<std::wstring> SteamString(const wchar_t* value) {
  DWORD type = 0, size = 0;
  if (RegGetValueW(HKEY_CURRENT_USER, kSteamKey, value, RRF_RT_ANY | RRF_NOEXPAND, &type, nullptr,
                   &size) != ERROR_SUCCESS ||
      type != REG_SZ) {
    return std::nullopt;
  }
  std::wstring text(size / sizeof(wchar_t) + 1, L'\0');
  size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
  if (RegGetValueW(HKEY_CURRENT_USER, kSteamKey, value, RRF_RT_REG_SZ, nullptr, text.data(),
                   &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  text.resize(wcsnlen(text.c_str(), text.size()));
  return text;
}

std::optional<DWORD> SteamDword(const wchar_t* value) {
  DWORD data = 0, size = sizeof data;
  if (RegGetValueW(HKEY_CURRENT_USER, kSteamKey, value, RRF_RT_REG_DWORD, nullptr, &data, &size) !=
      ERROR_SUCCESS) {
    return std::nullopt;
  }
  return data;
}

bool WriteAtomically(const std::wstring& path, const std::string& contents) {
  const std::wstring temporary = path + L".tmp";
  HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  const bool complete =
      WriteFile(file, contents.data(), static_cast<DWORD>(contents.size()), &written, nullptr) &&
      written == contents.size();
  CloseHandle(file);
  return complete && MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING);
}

std::string Record() {
  std::string record = "command_line=" + Utf8(GetCommandLineW()) + "\n";
  record += "working_directory=" + Utf8(CurrentDirectory()) + "\n";
  if (const auto user = SteamString(L"AutoLoginUser")) {
    record += "AutoLoginUser=" + Utf8(*user) + "\n";
  } else {
    record += "AutoLoginUser\n";
  }
  if (const auto remember = SteamDword(L"RememberPassword")) {
    record += "RememberPassword=" + std::to_string(*remember) + "\n";
  } else {
    record += "RememberPassword\n";
  }
  return record;
}

DWORD SecondsToStay() {
  const auto text = Environment(L"TALLOWFEN_FAKE_STEAM_SECONDS");
  if (!text || text->empty()) return kDefaultSeconds;
  wchar_t* end = nullptr;
  const unsigned long seconds = wcstoul(text->c_str(), &end, 10);
  return (*end == L'\0' && seconds <= 24ul * 60 * 60) ? static_cast<DWORD>(seconds)
                                                      : kDefaultSeconds;
}

// Named in the session after the fake's own file: a running fake waits on it, a -shutdown fake
// started from the same file sets it. Fakes copied elsewhere by other tests running at the same
// time each have their own, so no request reaches a client it was not meant for.
std::wstring ShutdownEventName() {
  std::vector<wchar_t> path(MAX_PATH);
  DWORD length = 0;
  for (;;) {
    length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) break;
    path.resize(path.size() * 2);
  }
  // One file however it was named: either separator, any letter case.
  for (DWORD i = 0; i < length; ++i) {
    if (path[i] == L'/') path[i] = L'\\';
  }
  CharLowerBuffW(path.data(), length);
  unsigned long long hash = 14695981039346656037ull;  // FNV-1a over the UTF-16 units
  for (DWORD i = 0; i < length; ++i) {
    hash = (hash ^ path[i]) * 1099511628211ull;
  }
  wchar_t name[64];
  wsprintfW(name, L"Local\\TallowfenFakeSteamShutdown.%08lx%08lx",
            static_cast<unsigned long>(hash >> 32), static_cast<unsigned long>(hash & 0xFFFFFFFFu));
  return name;
}

bool AskedToShutDown() {
  int count = 0;
  LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
  bool asked = false;
  for (int i = 1; words && i < count; ++i) asked = asked || lstrcmpW(words[i], L"-shutdown") == 0;
  LocalFree(words);
  return asked;
}

void SetActiveProcess(const wchar_t* value, DWORD data) {
  RegSetKeyValueW(HKEY_CURRENT_USER, kActiveProcessKey, value, REG_DWORD, &data, sizeof data);
}

// The account ID to report, when the test asked for a sign-in report.
std::optional<DWORD> ActiveUserToReport() {
  const auto text = Environment(L"TALLOWFEN_FAKE_STEAM_ACTIVE_USER");
  if (!text || text->empty()) return std::nullopt;
  wchar_t* end = nullptr;
  const unsigned long id = wcstoul(text->c_str(), &end, 10);
  if (*end != L'\0') return std::nullopt;
  return static_cast<DWORD>(id);
}

// Reports the sign-in on a thread of its own, so that the fake answers a shut-down request
// meanwhile as it always does.
DWORD WINAPI ReportSignIn(void* account) {
  SetActiveProcess(L"pid", GetCurrentProcessId());
  SetActiveProcess(L"ActiveUser", 0);
  Sleep(kSignInDelayMs);
  SetActiveProcess(L"ActiveUser", static_cast<DWORD>(reinterpret_cast<UINT_PTR>(account)));
  return 0;
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (AskedToShutDown()) {
    if (HANDLE running = OpenEventW(EVENT_MODIFY_STATE, FALSE, ShutdownEventName().c_str())) {
      SetEvent(running);
      CloseHandle(running);
    }
    return 0;
  }
  if (const auto path = Environment(L"TALLOWFEN_FAKE_STEAM_RECORD")) {
    if (!WriteAtomically(*path, Record())) return 2;
  }
  if (const auto account = ActiveUserToReport()) {
    if (HANDLE thread =
            CreateThread(nullptr, 0, ReportSignIn,
                         reinterpret_cast<void*>(static_cast<UINT_PTR>(*account)), 0, nullptr)) {
      CloseHandle(thread);
    }
  }
  const DWORD stayMs = SecondsToStay() * 1000;
  if (!Environment(L"TALLOWFEN_FAKE_STEAM_IGNORES_SHUTDOWN")) {
    if (HANDLE shutdown = CreateEventW(nullptr, FALSE, FALSE, ShutdownEventName().c_str())) {
      const DWORD waited = WaitForSingleObject(shutdown, stayMs);
      CloseHandle(shutdown);
      return waited == WAIT_OBJECT_0 ? kExitShutDownWhenAsked : 0;
    }
  }
  Sleep(stayMs);
  return 0;
}
