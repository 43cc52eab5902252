// Several files replaced together or not at all: every new content is written and flushed to a
// temporary file beside its file first, with the original's owner, group and mode, and only then
// are all put in place; one that cannot be put in place puts back the ones before it. The
// originals are kept until the caller lets them go, so the whole change can still be undone.
// Both systems: the Linux client's files, and loginusers.vdf of the Windows command line.
#pragma once

#ifndef _WIN32
#include <signal.h>
#endif

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file/file_bytes.h"

namespace files {

// Holds SIGINT, SIGTERM, SIGHUP and SIGQUIT back while it lives (on Windows, Ctrl+C and
// Ctrl+Break): a step that must finish or be undone runs to its end, and a signal that came
// meanwhile is taken when it goes.
class SignalsHeld {
 public:
  SignalsHeld();
  ~SignalsHeld();
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

#ifndef _WIN32
 private:
  sigset_t saved_;
#endif
};

// Whether files could be replaced here, keeping their owners, groups and modes: each folder takes
// a temporary file of about each new size (the space is asked of the disk, and held until the
// check ends, so that files sharing a disk are asked for together), nothing else stands in the
// way. Nothing is left behind: the temporary files go with the check.
class ReplaceCheck {
 public:
  ReplaceCheck() = default;
  ReplaceCheck(const ReplaceCheck&) = delete;
  ReplaceCheck& operator=(const ReplaceCheck&) = delete;
  ~ReplaceCheck();

  // likeFile, when given, is the file whose owner, group and mode the new one takes instead of
  // path's own (a copy of it kept beside it). False, with *error, when path could not be
  // replaced so.
  [[nodiscard]] bool Add(const std::string& path, std::size_t size, FileError* error = nullptr,
                         const std::string* likeFile = nullptr);

 private:
  std::optional<SignalsHeld> held_;  // from the first file added until the check ends
  std::vector<std::string> temporaries_;
};

// Removes the temporary files an earlier run left beside path (NAME.tmp-PID-N, NAME.undo-PID-N)
// whose process is gone.
void RemoveLeftoverTemporaries(const std::string& path);

class FileTransaction {
 public:
  // keepOriginals false: no change will be undone (nor put back when a later file fails), so
  // the originals need no second name; one file replaced alone.
  explicit FileTransaction(bool keepOriginals = true) : keepOriginals_(keepOriginals) {}
  FileTransaction(const FileTransaction&) = delete;
  FileTransaction& operator=(const FileTransaction&) = delete;
  // Removes every temporary file. A change put in place and not undone stands, and the
  // originals kept for it go.
  ~FileTransaction();

  // Writes bytes to a temporary file beside path, flushed to the disk. False, with nothing of
  // this file left, when it cannot; the files staged before stay staged.
  // likeFile as for ReplaceCheck::Add.
  [[nodiscard]] bool Stage(const std::string& path, std::string_view bytes,
                           FileError* error = nullptr, const std::string* likeFile = nullptr);

  // Puts every staged file in place, in the order staged. When one cannot be, those before it
  // are put back and false is given; *error says what failed and whether all was put back.
  [[nodiscard]] bool Commit(FileError* error = nullptr);

  // After a Commit: puts every original back (a file that did not exist is removed). False when
  // one could not be; *error names it.
  [[nodiscard]] bool Undo(FileError* error = nullptr);

  // After a Commit: the change stands for good and the kept originals go.
  void Finish();

  [[nodiscard]] bool Empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::string target;     // the file itself, its links resolved
    std::string temporary;  // the new content until it is put in place
    std::string original;   // a second name of the original while it can be put back
    bool existed = false;
    bool placed = false;
  };
  bool PutBack(Entry& entry, FileError* error);

  std::vector<Entry> entries_;
  bool keepOriginals_;
  bool committed_ = false;
};

}  // namespace files
