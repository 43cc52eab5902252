// Helpers for the tests that start real processes: copies of fake_steam.exe under names of the
// test's choosing, in a folder of the build tree, watched and ended by the test.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/win32/handles.h"
#include "tests/support/paths.h"
#include "tests/support/windows.h"

namespace started_programs {

using testing_support::BinDir;
using testing_support::Utf8;
using testing_support::WaitUntil;

// A fresh, empty folder of the build tree, with whatever an earlier run left there removed.
inline std::wstring FreshFolder(const std::wstring& name) {
  return testing_support::MakeScratchDir(name);
}

// fake_steam.exe copied to folder\imageName; the full path, or empty when the copy failed.
inline std::wstring CopyFakeSteam(const std::wstring& folder, const std::wstring& imageName) {
  const std::wstring target = folder + L"\\" + imageName;
  if (!CopyFileW(testing_support::FakeSteamExe().c_str(), target.c_str(), FALSE)) return L"";
  return target;
}

inline std::optional<std::string> ReadFileBytes(const std::wstring& path) {
  win32::UniqueFileHandle file(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return std::nullopt;
  std::string bytes;
  char chunk[4096];
  DWORD read = 0;
  while (ReadFile(file.get(), chunk, sizeof chunk, &read, nullptr) && read > 0)
    bytes.append(chunk, read);
  return bytes;
}

// Waits for fake_steam.exe's record and gives its lines (without their "\n").
inline std::optional<std::vector<std::string>> WaitForRecord(const std::wstring& path) {
  if (!WaitUntil([&] { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; },
                 15000)) {
    return std::nullopt;
  }
  const auto bytes = ReadFileBytes(path);
  if (!bytes) return std::nullopt;
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = bytes->find('\n', begin)) != std::string::npos; begin = end + 1) {
    lines.push_back(bytes->substr(begin, end - begin));
  }
  if (begin != bytes->size()) lines.push_back(bytes->substr(begin) + "<no final newline>");
  return lines;
}

// Holds processes by id so the test can see them end, and ends what is left when it goes.
class Watched {
 public:
  Watched() = default;
  Watched(const Watched&) = delete;
  Watched& operator=(const Watched&) = delete;
  ~Watched() {
    for (auto& process : processes_) TerminateProcess(process.get(), 0);
  }

  // False when the process can't be opened (it is already gone).
  bool Add(DWORD id) {
    win32::UniqueKernelHandle process(OpenProcess(
        SYNCHRONIZE | PROCESS_TERMINATE | PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id));
    if (!process) return false;
    ids_.push_back(id);
    processes_.push_back(std::move(process));
    return true;
  }

  [[nodiscard]] bool HasEnded(DWORD id, DWORD timeoutMs) const {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      if (ids_[i] == id)
        return WaitForSingleObject(processes_[i].get(), timeoutMs) == WAIT_OBJECT_0;
    }
    return false;
  }

  [[nodiscard]] std::optional<DWORD> ExitCode(DWORD id) const {
    for (std::size_t i = 0; i < ids_.size(); ++i) {
      DWORD code = 0;
      if (ids_[i] == id && GetExitCodeProcess(processes_[i].get(), &code)) return code;
    }
    return std::nullopt;
  }

 private:
  std::vector<DWORD> ids_;
  std::vector<win32::UniqueKernelHandle> processes_;
};

}  // namespace started_programs
