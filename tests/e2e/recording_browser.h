// The system's web browser as a test under Wine can see it. explorer.exe hands a web address to
// winebrowser, which runs the first of its "Browsers" (Unix commands, comma-separated, each given
// the address as its last argument) that starts. While a RecordingBrowser lives that list holds
// one command: a small shell script in the test's scratch folder that adds each address it is
// given to a file, one a line. No real browser ever opens, every address handed on can be read
// back, and the old list comes back afterwards.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "tests/support/windows.h"

namespace e2e {

// Wine's kernel32 knows the Unix name of a Windows path; the name it gives is the caller's, on
// the process heap. Nothing when not under Wine.
inline std::optional<std::string> UnixPath(const std::wstring& windowsPath) {
  using Function = char*(__cdecl*)(const wchar_t*);
  const FARPROC address =
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name");
  if (address == nullptr) return std::nullopt;
  char* name = reinterpret_cast<Function>(reinterpret_cast<void*>(address))(windowsPath.c_str());
  if (name == nullptr) return std::nullopt;
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

inline bool WriteWholeFile(const std::wstring& path, const std::string& bytes) {
  const win32::UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr,
                                                 CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
  DWORD written = 0;
  return file &&
         WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

// Empty when the file isn't there (yet).
inline std::string ReadWholeFile(const std::wstring& path) {
  const win32::UniqueFileHandle file(CreateFileW(
      path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  std::string bytes;
  if (!file) return bytes;
  char buffer[4096];
  DWORD got = 0;
  while (ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr) && got > 0)
    bytes.append(buffer, got);
  return bytes;
}

class RecordingBrowser {
 public:
  // `folder` is an empty scratch folder of the test's (a Windows path).
  explicit RecordingBrowser(const std::wstring& folder) : record_(folder + L"\\addresses.txt") {
    const std::optional<std::string> unixFolder = UnixPath(folder);
    if (!unixFolder) return;
    // Single quotes keep the folder's name as it is; the script need not be executable, as sh
    // is the command and the script its first argument.
    const std::string script =
        "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + *unixFolder + "/addresses.txt'\n";
    if (!WriteWholeFile(folder + L"\\browser.sh", script)) return;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, L"Software\\Wine\\WineBrowser", 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, key_.put(),
                        nullptr) != ERROR_SUCCESS) {
      static_cast<void>(key_.release());  // nothing was opened
      return;
    }
    wchar_t old[1024] = {};
    DWORD size = sizeof old - sizeof(wchar_t);
    DWORD type = 0;
    if (RegQueryValueExW(key_.get(), L"Browsers", nullptr, &type, reinterpret_cast<BYTE*>(old),
                         &size) == ERROR_SUCCESS &&
        type == REG_SZ) {
      old_ = std::wstring(old);
    }
    const std::wstring command =
        L"/bin/sh \"" + testing_support::Utf16((*unixFolder + "/browser.sh").c_str()) + L"\"";
    ready_ = RegSetValueExW(
                 key_.get(), L"Browsers", 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                 static_cast<DWORD>((command.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
  }
  ~RecordingBrowser() {
    if (!key_) return;
    if (old_) {
      RegSetValueExW(key_.get(), L"Browsers", 0, REG_SZ,
                     reinterpret_cast<const BYTE*>(old_->c_str()),
                     static_cast<DWORD>((old_->size() + 1) * sizeof(wchar_t)));
    } else {
      RegDeleteValueW(key_.get(), L"Browsers");
    }
  }
  RecordingBrowser(const RecordingBrowser&) = delete;
  RecordingBrowser& operator=(const RecordingBrowser&) = delete;

  // The list points at the script.
  [[nodiscard]] bool Ready() const noexcept { return ready_; }

  // The addresses handed on so far, oldest first; a line still being written is left out.
  [[nodiscard]] std::vector<std::string> Addresses() const {
    const std::string bytes = ReadWholeFile(record_);
    std::vector<std::string> addresses;
    for (size_t start = 0, end; (end = bytes.find('\n', start)) != std::string::npos;
         start = end + 1) {
      addresses.push_back(bytes.substr(start, end - start));
    }
    return addresses;
  }

 private:
  std::wstring record_;
  win32::UniqueRegistryKey key_;
  std::optional<std::wstring> old_;
  bool ready_ = false;
};

}  // namespace e2e
