#include "cli/shortcut_win.h"

#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <string>
#include <vector>

#include "cli/messages.h"
#include "cli/shortcut_name.h"
#include "platform/win32/system_function.h"
#include "platform/win32/wide.h"
#include "steam/argument_quoting.h"

namespace cli {
namespace {

// Compared with the target of an existing shortcut. New links point at the running module, so its
// file name must match this for a later run to recognise and replace them.
constexpr wchar_t kProgramFileName[] = L"tallowfen-cli.exe";

// COM's functions, from ole32.dll once a shortcut is asked for; all null when it is missing.
struct Com {
  decltype(&CoInitializeEx) initialize =
      win32::SystemFunction<decltype(CoInitializeEx)>(L"ole32.dll", "CoInitializeEx");
  decltype(&CoUninitialize) uninitialize =
      win32::SystemFunction<decltype(CoUninitialize)>(L"ole32.dll", "CoUninitialize");
  decltype(&CoCreateInstance) createInstance =
      win32::SystemFunction<decltype(CoCreateInstance)>(L"ole32.dll", "CoCreateInstance");
  decltype(&CoTaskMemFree) taskMemFree =
      win32::SystemFunction<decltype(CoTaskMemFree)>(L"ole32.dll", "CoTaskMemFree");
  // Checked once by ComScope, so code running after a good scope can call any of the four without
  // testing it.
  [[nodiscard]] bool loaded() const {
    return initialize && uninitialize && createInstance && taskMemFree;
  }
};

// COM for this thread for as long as the object lives.
class ComScope {
 public:
  // SUCCEEDED also accepts S_FALSE, returned when the thread already had COM, and that call needs
  // its own CoUninitialize too. A failed start must not be balanced, which is why the destructor
  // looks at ok_.
  explicit ComScope(const Com& com)
      : com_(com),
        ok_(com.loaded() && SUCCEEDED(com.initialize(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComScope() {
    if (ok_) com_.uninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;
  [[nodiscard]] bool ok() const { return ok_; }

 private:
  const Com& com_;
  bool ok_;
};

// One COM interface pointer, released when it goes.
template <typename T>
class ComPtr {
 public:
  ComPtr() = default;
  ~ComPtr() {
    if (p_) p_->Release();
  }
  ComPtr(const ComPtr&) = delete;
  ComPtr& operator=(const ComPtr&) = delete;
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  // For out-parameters. It overwrites the pointer without releasing it, so use it only while the
  // object is still empty.
  void** put() { return reinterpret_cast<void**>(&p_); }
  explicit operator bool() const { return p_ != nullptr; }

 private:
  T* p_ = nullptr;
};

std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    // A path that doesn't fit is cut and the returned length equals the buffer size, so only a
    // strictly smaller length is complete. Otherwise the buffer doubles, from 260 to 520 and on.
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash);
}

std::wstring DesktopFolder(const Com& com) {
  const auto knownFolderPath =
      win32::SystemFunction<decltype(SHGetKnownFolderPath)>(L"shell32.dll", "SHGetKnownFolderPath");
  if (!knownFolderPath) return {};
  PWSTR folder = nullptr;
  std::wstring result;
  if (SUCCEEDED(knownFolderPath(FOLDERID_Desktop, 0, nullptr, &folder))) result = folder;
  // Freed whether or not the call succeeded; CoTaskMemFree accepts null.
  com.taskMemFree(folder);
  return result;
}

// "switch KEY", the switch's options, and "--" with the client's arguments, each quoted as the
// program's own command line reads it back.
std::wstring SwitchArguments(const ShortcutRequest& request) {
  std::vector<std::string> words = {"switch", request.key};
  words.insert(words.end(), request.switchOptions.begin(), request.switchOptions.end());
  if (!request.clientArguments.empty()) {
    words.push_back("--");
    words.insert(words.end(), request.clientArguments.begin(), request.clientArguments.end());
  }
  const Text joined = steam::JoinArguments(words, steam::ArgumentBytes::kUtf8);
  return win32::WideFromUtf8Text(joined.substr(joined.empty() ? 0 : 1));
}

// Whatever options it carries, a shortcut that switches to the same account is the one to
// replace.
bool SwitchesToSameAccount(const ShortcutRequest& request, std::wstring_view arguments) {
  ShortcutRequest plain;
  plain.key = request.key;
  const std::wstring stem = SwitchArguments(plain);
  return arguments == stem ||
         (arguments.size() > stem.size() && arguments.substr(0, stem.size()) == stem &&
          arguments[stem.size()] == L' ');
}

bool CreateLink(const Com& com, ComPtr<IShellLinkW>& link) {
  return SUCCEEDED(com.createInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER,
                                      IID_IShellLinkW, link.put()));
}

// Ours: a shortcut whose target is a program of this name, started with the same account's
// switch. Anything else of that name (another shortcut, a file that is none) stays.
bool IsOurShortcutFor(const Com& com, const std::wstring& path, const ShortcutRequest& request) {
  ComPtr<IShellLinkW> link;
  if (!CreateLink(com, link)) return false;
  ComPtr<IPersistFile> file;
  if (FAILED(link->QueryInterface(IID_IPersistFile, file.put())) ||
      FAILED(file->Load(path.c_str(), STGM_READ))) {
    return false;
  }
  wchar_t target[MAX_PATH] = {};
  wchar_t arguments[1024] = {};
  if (FAILED(link->GetPath(target, MAX_PATH, nullptr, SLGP_RAWPATH)) ||
      FAILED(link->GetArguments(arguments, 1024))) {
    return false;
  }
  const std::wstring targetPath = target;
  const std::size_t slash = targetPath.find_last_of(L"\\/");
  const std::wstring targetName =
      slash == std::wstring::npos ? targetPath : targetPath.substr(slash + 1);
  return CompareStringOrdinal(targetName.c_str(), -1, kProgramFileName, -1, TRUE) == CSTR_EQUAL &&
         SwitchesToSameAccount(request, arguments);
}

ShortcutResult Failed(const std::wstring& path, std::string reason) {
  return {false, win32::Utf8FromWideText(path), std::move(reason)};
}

}  // namespace

ShortcutResult MakeWindowsShortcut(const ShortcutRequest& request) {
  const Com com;
  const ComScope scope(com);
  if (!scope.ok()) return Failed(L"", "COM could not be initialised");
  const std::wstring folder =
      request.dir.empty() ? DesktopFolder(com) : win32::WideFromUtf8Text(request.dir);
  if (folder.empty()) return Failed(L"", "the desktop folder could not be found");
  const DWORD attributes = GetFileAttributesW(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return Failed(folder, Say(kNoFolderText, {win32::Utf8FromWideText(folder)}));
  }
  std::wstring path = folder;
  if (path.back() != L'\\' && path.back() != L'/') path += L'\\';
  path += win32::WideFromUtf8Text(ShortcutFileName(request.personaName, request.accountName));

  if (GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES &&
      !IsOurShortcutFor(com, path, request)) {
    return Failed(path,
                  win32::Utf8FromWideText(path) +
                      " exists and is not this program's shortcut for the account; left as it is");
  }

  const std::wstring program = ModulePath();
  ComPtr<IShellLinkW> link;
  if (program.empty() || !CreateLink(com, link))
    return Failed(path, "the shell's link object is missing");
  const std::wstring description =
      L"Tallowfen: switch Steam to " + win32::WideFromUtf8Text(request.accountName);
  ComPtr<IPersistFile> file;
  const bool made = SUCCEEDED(link->SetPath(program.c_str())) &&
                    SUCCEEDED(link->SetArguments(SwitchArguments(request).c_str())) &&
                    SUCCEEDED(link->SetWorkingDirectory(FolderOf(program).c_str())) &&
                    SUCCEEDED(link->SetIconLocation(program.c_str(), 0)) &&
                    SUCCEEDED(link->SetShowCmd(SW_SHOWMINNOACTIVE)) &&
                    SUCCEEDED(link->SetDescription(description.c_str())) &&
                    SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put())) &&
                    SUCCEEDED(file->Save(path.c_str(), TRUE));
  if (!made) return Failed(path, "could not write " + win32::Utf8FromWideText(path));
  return {true, win32::Utf8FromWideText(path), {}};
}

}  // namespace cli
