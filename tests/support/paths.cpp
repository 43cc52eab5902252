#include "tests/support/paths.h"

#include <windows.h>

#include "platform/win32/handles.h"

namespace testing_support {
namespace {

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// CreateDirectoryW makes one level only; the scratch name may ask for several.
bool MakeFolders(const std::wstring& folder) {
  if (Exists(folder)) return true;
  const auto cut = folder.find_last_of(L'\\');
  if (cut != std::wstring::npos && cut > 2 && !MakeFolders(folder.substr(0, cut))) return false;
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool IsEmptyFolder(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return true;
  bool empty = true;
  do {
    const std::wstring name = found.cFileName;
    if (name != L"." && name != L"..") empty = false;
  } while (empty && FindNextFileW(search, &found));
  FindClose(search);
  return empty;
}

}  // namespace

std::wstring BinDir() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return L".";
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  const auto cut = path.find_last_of(L"\\/");
  return cut == std::wstring::npos ? L"." : path.substr(0, cut);
}

std::wstring TallowfenExe() { return BinDir() + L"\\tallowfen.exe"; }

std::wstring FakeSteamExe() { return BinDir() + L"\\fake_steam.exe"; }

bool RemoveTree(const std::wstring& folder) {
  WIN32_FIND_DATAW found;
  win32::UniqueFindHandle search(FindFirstFileW((folder + L"\\*").c_str(), &found));
  if (search) {
    do {
      const std::wstring name = found.cFileName;
      if (name == L"." || name == L"..") continue;
      const std::wstring path = folder + L"\\" + name;
      if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveTree(path);
      } else {
        if (found.dwFileAttributes & FILE_ATTRIBUTE_READONLY)
          SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
        DeleteFileW(path.c_str());
      }
    } while (FindNextFileW(search.get(), &found));
  }
  search.reset();
  RemoveDirectoryW(folder.c_str());
  return !Exists(folder);
}

// The scratch root sits beside bin\ in the build folder, so a failed run leaves its files where
// the developer looks. A folder that can't be emptied (a program still holds a file in it) is
// left alone and a numbered sibling is used instead, so every caller gets an empty folder.
std::wstring MakeScratchDir(std::wstring_view name) {
  std::wstring root = BinDir() + L"\\..\\scratch";
  std::wstring full(MAX_PATH * 4, L'\0');
  const DWORD length =
      GetFullPathNameW(root.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
  if (length == 0 || length >= full.size()) return {};
  full.resize(length);
  std::wstring base = full + L"\\" + std::wstring(name);
  for (auto& c : base)
    if (c == L'/') c = L'\\';
  while (!base.empty() && base.back() == L'\\') base.pop_back();

  for (int attempt = 1; attempt <= 50; ++attempt) {
    const std::wstring folder = attempt == 1 ? base : base + L"-" + std::to_wstring(attempt);
    if (Exists(folder)) RemoveTree(folder);
    if (MakeFolders(folder) && IsEmptyFolder(folder)) return folder;
  }
  return {};
}

}  // namespace testing_support
