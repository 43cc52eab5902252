// The Windows side of the all-or-nothing change, with the same steps as the POSIX one: each new
// content goes to a temporary file beside its file, flushed; each original gets a second name
// (a hard link where the volume has them, a copy where it has not) before anything is renamed;
// then every temporary file is moved over its file (MoveFileExW, replacing, written through), so
// that each path holds a whole file, old or new, at every moment, and putting one back is one
// more move.
//
// A file that carries the read-only attribute is left alone: someone marked it so on purpose,
// and the move over it would be refused halfway through the change anyway.
#include <windows.h>

#include <atomic>
#include <string>

#include "platform/file/file_error_win.h"
#include "platform/file/file_transaction.h"

namespace files {
namespace {

bool Fail(FileError* error, const std::wstring& path, const char* what, DWORD code) {
  Describe(error, path, what, code);
  return false;
}

std::wstring FolderOf(const std::wstring& path) {
  const std::size_t slash = path.find_last_of(L"\\/");
  if (slash == std::wstring::npos) return L".";
  return path.substr(0, slash);
}

// A name beside target that nothing else uses: NAME.KIND-PID-N.
std::wstring SideName(const std::wstring& target, const wchar_t* kind) {
  static LONG counter = 0;
  const unsigned long long ticks =
      GetTickCount64() + static_cast<ULONG>(InterlockedIncrement(&counter));
  return target + L"." + kind + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(ticks % 1000000007ULL);
}

FileHandle CreateTemporary(const std::wstring& target, std::wstring& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = SideName(target, L"tmp");
    FileHandle file(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file || GetLastError() != ERROR_FILE_EXISTS) return file;
  }
  return FileHandle();
}

// Whether a file may replace the one at target: its folder exists, and nothing but a writable
// file (or nothing) stands at target. existed tells which.
bool Examine(const std::wstring& target, bool& existed, FileError* error) {
  const std::wstring folder = FolderOf(target);
  const DWORD folderAttributes = GetFileAttributesW(folder.c_str());
  if (folderAttributes == INVALID_FILE_ATTRIBUTES) {
    return Fail(error, folder, "cannot be examined", GetLastError());
  }
  if (!(folderAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    return Fail(error, folder, "is not a folder", 0);
  }
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD code = GetLastError();
    if (code != ERROR_FILE_NOT_FOUND && code != ERROR_PATH_NOT_FOUND) {
      return Fail(error, target, "cannot be examined", code);
    }
    existed = false;
    return true;
  }
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Fail(error, target, "is not a regular file", 0);
  if (attributes & FILE_ATTRIBUTE_READONLY) {
    return Fail(error, target, "is read-only", ERROR_ACCESS_DENIED);
  }
  existed = true;
  return true;
}

bool WriteAll(HANDLE file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD chunk = static_cast<DWORD>(bytes.size() < 0x10000000 ? bytes.size() : 0x10000000);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), chunk, &written, nullptr) || written == 0) return false;
    bytes.remove_prefix(written);
  }
  return true;
}

constexpr DWORD kMoveFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;

// The process id in "PID-N", when that process is gone.
bool ProcessGone(const std::wstring& pidText) {
  wchar_t* end = nullptr;
  const unsigned long pid = wcstoul(pidText.c_str(), &end, 10);
  if (end == pidText.c_str() || *end != L'-' || pid == 0) return false;
  const HANDLE process =
      OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(pid));
  if (process == nullptr) return GetLastError() == ERROR_INVALID_PARAMETER;
  DWORD code = 0;
  const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
  CloseHandle(process);
  return ended;
}

std::atomic<bool> interrupted{false};

// Runs on a thread the system starts for the event; answering TRUE keeps the program alive.
BOOL WINAPI HoldInterrupt(DWORD event) {
  if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) return FALSE;
  interrupted = true;
  return TRUE;
}

}  // namespace

SignalsHeld::SignalsHeld() { SetConsoleCtrlHandler(HoldInterrupt, TRUE); }

// The exit code is the one the system gives a program that Ctrl+C ends.
SignalsHeld::~SignalsHeld() {
  SetConsoleCtrlHandler(HoldInterrupt, FALSE);
  if (interrupted) ExitProcess(STATUS_CONTROL_C_EXIT);
}

ReplaceCheck::~ReplaceCheck() {
  for (const std::string& temporary : temporaries_) DeleteFileW(WideFromUtf8(temporary).c_str());
}

// Owner, group and mode are POSIX matters: a file made here takes its folder's inherited
// permissions, as the file it replaces did, so likeFile changes nothing.
bool ReplaceCheck::Add(const std::string& path, std::size_t size, FileError* error,
                       const std::string* /*likeFile*/) {
  // The temporary files made for the check are gone again before Ctrl+C can end the process.
  if (!held_) held_.emplace();
  const std::wstring target = WideFromUtf8(path);
  bool existed = false;
  if (!Examine(target, existed, error)) return false;
  std::wstring temporary;
  FileHandle file = CreateTemporary(target, temporary);
  if (!file) return Fail(error, FolderOf(target), "cannot hold a temporary file", GetLastError());
  temporaries_.push_back(Utf8FromWide(temporary));
  // The disk is asked for the space itself, and keeps it until the check ends, so that a disk
  // too full for all the new files is found now rather than halfway through the change.
  LARGE_INTEGER end{};
  end.QuadPart = static_cast<LONGLONG>(size);
  if (size != 0 &&
      (!SetFilePointerEx(file.get(), end, nullptr, FILE_BEGIN) || !SetEndOfFile(file.get()))) {
    return Fail(error, target, "cannot be written", GetLastError());
  }
  return true;
}

void RemoveLeftoverTemporaries(const std::string& path) {
  const std::wstring target = WideFromUtf8(path);
  const std::wstring folder = FolderOf(target);
  for (const wchar_t* kind : {L".tmp-", L".undo-"}) {
    const std::wstring prefix = target + kind;
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((prefix + L"*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    const std::wstring namePrefix = prefix.substr(folder.size() + 1);
    do {
      const std::wstring name = found.cFileName;
      if (name.size() > namePrefix.size() &&
          CompareStringOrdinal(name.c_str(), static_cast<int>(namePrefix.size()),
                               namePrefix.c_str(), static_cast<int>(namePrefix.size()),
                               TRUE) == CSTR_EQUAL &&
          ProcessGone(name.substr(namePrefix.size()))) {
        DeleteFileW((folder + L"\\" + name).c_str());
      }
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
}

FileTransaction::~FileTransaction() {
  for (const Entry& entry : entries_) {
    if (!entry.placed && !entry.temporary.empty()) {
      DeleteFileW(WideFromUtf8(entry.temporary).c_str());
    }
  }
  Finish();
}

bool FileTransaction::Stage(const std::string& path, std::string_view bytes, FileError* error,
                            const std::string* /*likeFile*/) {
  Entry entry;
  entry.target = path;
  const std::wstring target = WideFromUtf8(path);
  if (!Examine(target, entry.existed, error)) return false;
  std::wstring temporary;
  FileHandle file = CreateTemporary(target, temporary);
  if (!file) return Fail(error, FolderOf(target), "cannot hold a temporary file", GetLastError());
  const auto abandon = [&](const char* what) {
    const DWORD code = GetLastError();
    file.Reset();
    DeleteFileW(temporary.c_str());
    return Fail(error, target, what, code);
  };
  if (!WriteAll(file.get(), bytes)) return abandon("cannot be written");
  if (!FlushFileBuffers(file.get())) return abandon("cannot be flushed to the disk");
  if (!file.Close()) {
    DeleteFileW(temporary.c_str());
    return Fail(error, target, "cannot be written", GetLastError());
  }
  entry.temporary = Utf8FromWide(temporary);
  entries_.push_back(std::move(entry));
  return true;
}

bool FileTransaction::PutBack(Entry& entry, FileError* error) {
  if (!entry.placed) return true;
  const std::wstring target = WideFromUtf8(entry.target);
  if (entry.existed && entry.original.empty()) {
    return Fail(error, target, "cannot be put back (its original was not kept)", 0);
  }
  const bool done =
      entry.existed ? MoveFileExW(WideFromUtf8(entry.original).c_str(), target.c_str(), kMoveFlags)
                    : DeleteFileW(target.c_str());
  if (!done) return Fail(error, target, "cannot be put back", GetLastError());
  entry.placed = false;
  entry.original.clear();
  return true;
}

bool FileTransaction::Commit(FileError* error) {
  // First a second name for every original: until all have one, nothing has changed.
  for (Entry& entry : entries_) {
    if (!entry.existed || !keepOriginals_) continue;
    const std::wstring target = WideFromUtf8(entry.target);
    const std::wstring original = SideName(target, L"undo");
    if (!CreateHardLinkW(original.c_str(), target.c_str(), nullptr) &&
        !CopyFileW(target.c_str(), original.c_str(), TRUE)) {
      const DWORD code = GetLastError();
      for (Entry& made : entries_) {
        if (!made.original.empty()) DeleteFileW(WideFromUtf8(made.original).c_str());
        made.original.clear();
      }
      return Fail(error, target, "cannot keep its original while it is replaced", code);
    }
    entry.original = Utf8FromWide(original);
  }
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    const std::wstring target = WideFromUtf8(entry.target);
    if (MoveFileExW(WideFromUtf8(entry.temporary).c_str(), target.c_str(), kMoveFlags)) {
      entry.placed = true;
      continue;
    }
    Fail(error, target, "cannot be replaced", GetLastError());
    bool allBack = true;
    for (std::size_t j = i; j-- > 0;) allBack = PutBack(entries_[j], nullptr) && allBack;
    if (error) {
      error->message += allBack ? "; every file changed before it was put back"
                                : "; a file changed before it could not be put back";
    }
    return false;
  }
  committed_ = true;
  return true;
}

bool FileTransaction::Undo(FileError* error) {
  bool allBack = true;
  for (std::size_t j = entries_.size(); j-- > 0;) {
    allBack = PutBack(entries_[j], allBack ? error : nullptr) && allBack;
  }
  committed_ = false;
  return allBack;
}

void FileTransaction::Finish() {
  for (Entry& entry : entries_) {
    if (!entry.original.empty()) DeleteFileW(WideFromUtf8(entry.original).c_str());
    entry.original.clear();
  }
}

}  // namespace files
