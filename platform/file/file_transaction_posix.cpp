// Each new content goes to a temporary file beside its file, flushed; each original gets a
// second name (a hard link, so it costs no space and no write) before anything is renamed, so
// that putting it back is one rename that needs no space either. Renames within a folder are
// atomic: at every moment each path holds a whole file, old or new.
//
// A file or folder that carries no write permission at all is left alone even when the system
// would let this process write it anyway (as it lets root): someone marked it so on purpose.
#include "platform/file/file_transaction.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <memory>
#include <set>

#include "platform/file/file_error_posix.h"

namespace files {
namespace {

constexpr mode_t kAnyWrite = S_IWUSR | S_IWGRP | S_IWOTH;

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file the path names: a symbolic link is followed to the file it points to, so that the
// link stays a link. A path that does not exist yet is its own target.
bool ResolveTarget(const std::string& path, std::string& target, FileError* error) {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) {
    if (errno != ENOENT) return Fail(error, path, "cannot be examined", errno);
    target = path;
    return true;
  }
  if (!S_ISLNK(info.st_mode)) {
    target = path;
    return true;
  }
  char resolved[PATH_MAX];
  if (realpath(path.c_str(), resolved) == nullptr) {
    return Fail(error, path, "is a symbolic link that cannot be followed", errno);
  }
  target = resolved;
  return true;
}

// A name beside target that nothing else uses: NAME.KIND-PID-N.
std::string SideName(const std::string& target, const char* kind) {
  static std::atomic<unsigned> counter{0};
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  return target + "." + kind + "-" + std::to_string(getpid()) + "-" +
         std::to_string((ticks + counter.fetch_add(1)) % 1000000007ULL);
}

UniqueFd CreateTemporary(const std::string& target, mode_t mode, std::string& name) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = SideName(target, "tmp");
    UniqueFd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd || errno != EEXIST) return fd;
  }
  return UniqueFd();
}

// What a new file must carry to stand in for the one at target: the original's mode, owner and
// group; for a file that does not exist yet, its folder's owner and group when this process
// runs as root, so that root never leaves a user with a file of root's.
struct Standing {
  bool existed = false;
  mode_t mode = 0666;
  uid_t owner = static_cast<uid_t>(-1);
  gid_t group = static_cast<gid_t>(-1);
  bool forceMode = false;  // the mode is set whatever the umask leaves
};

bool Examine(const std::string& target, Standing& standing, FileError* error,
             const std::string* likeFile) {
  const std::string folder = FolderOf(target);
  struct stat folderInfo {};
  if (stat(folder.c_str(), &folderInfo) != 0) {
    return Fail(error, folder, "cannot be examined", errno);
  }
  if (!S_ISDIR(folderInfo.st_mode)) return Fail(error, folder, "is not a folder", ENOTDIR);
  if ((folderInfo.st_mode & kAnyWrite) == 0 || access(folder.c_str(), W_OK) != 0) {
    return Fail(error, folder, "is a read-only folder", EACCES);
  }
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return Fail(error, target, "is not a regular file", 0);
    if ((info.st_mode & kAnyWrite) == 0 || access(target.c_str(), W_OK) != 0) {
      return Fail(error, target, "is read-only", EACCES);
    }
    standing = {true, static_cast<mode_t>(info.st_mode & 07777), info.st_uid, info.st_gid};
  } else if (errno != ENOENT) {
    return Fail(error, target, "cannot be examined", errno);
  } else {
    standing = {};
  }
  if (likeFile) {
    struct stat like {};
    if (stat(likeFile->c_str(), &like) != 0)
      return Fail(error, *likeFile, "cannot be examined", errno);
    standing.mode = like.st_mode & 07777;
    standing.owner = like.st_uid;
    standing.group = like.st_gid;
    standing.forceMode = true;
    return true;
  }
  if (standing.existed) return true;
  if (geteuid() == 0) {
    standing.owner = folderInfo.st_uid;
    standing.group = folderInfo.st_gid;
  }
  return true;
}

// A temporary file beside target that already carries what the new file must.
UniqueFd CreateStandingIn(const std::string& target, const Standing& standing, std::string& name,
                          FileError* error) {
  UniqueFd fd = CreateTemporary(target, standing.mode, name);
  if (!fd) {
    Fail(error, FolderOf(target), "cannot hold a temporary file", errno);
    return fd;
  }
  const char* what = nullptr;
  if ((standing.owner != static_cast<uid_t>(-1) || standing.group != static_cast<gid_t>(-1)) &&
      fchown(fd.get(), standing.owner, standing.group) != 0) {
    what = "cannot keep its owner and group";
  } else if ((standing.existed || standing.forceMode) && fchmod(fd.get(), standing.mode) != 0) {
    // The umask may have taken bits the original had.
    what = "cannot keep its permissions";
  }
  if (what) {
    const int code = errno;
    fd.Reset();
    unlink(name.c_str());
    Fail(error, target, what, code);
  }
  return fd;
}

void FlushFolder(const std::string& folder) {
  const UniqueFd fd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd) fsync(fd.get());
}

bool ProcessGone(const std::string& pidText) {
  char* end = nullptr;
  const long pid = std::strtol(pidText.c_str(), &end, 10);
  if (end == pidText.c_str() || *end != '-' || pid <= 0 || pid > INT_MAX) return false;
  return kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

ReplaceCheck::~ReplaceCheck() {
  for (const std::string& temporary : temporaries_) unlink(temporary.c_str());
}

bool ReplaceCheck::Add(const std::string& path, std::size_t size, FileError* error,
                       const std::string* likeFile) {
  // The temporary files made for the check are gone again before a signal can end the process.
  if (!held_) held_.emplace();
  std::string target;
  if (!ResolveTarget(path, target, error)) return false;
  Standing standing;
  if (!Examine(target, standing, error, likeFile)) return false;
  std::string temporary;
  UniqueFd fd = CreateStandingIn(target, standing, temporary, error);
  if (!fd) return false;
  temporaries_.push_back(temporary);
  // The disk is asked for the space itself, so that a disk too full for the new file is found
  // now rather than halfway through the change.
  const int code = size == 0 ? 0 : posix_fallocate(fd.get(), 0, static_cast<off_t>(size));
  if (code != 0 && code != EOPNOTSUPP && code != EINVAL) {
    return Fail(error, target, "cannot be written", code);
  }
  return true;
}

void RemoveLeftoverTemporaries(const std::string& path) {
  std::string target;
  if (!ResolveTarget(path, target, nullptr)) return;
  const std::string folder = FolderOf(target);
  const std::string name = NameOf(target);
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string other = entry->d_name;
    for (const char* kind : {".tmp-", ".undo-"}) {
      const std::string prefix = name + kind;
      if (other.size() > prefix.size() && other.compare(0, prefix.size(), prefix) == 0 &&
          ProcessGone(other.substr(prefix.size()))) {
        unlink((folder + "/" + other).c_str());
      }
    }
  }
}

FileTransaction::~FileTransaction() {
  for (const Entry& entry : entries_) {
    if (!entry.placed && !entry.temporary.empty()) unlink(entry.temporary.c_str());
  }
  Finish();
}

bool FileTransaction::Stage(const std::string& path, std::string_view bytes, FileError* error,
                            const std::string* likeFile) {
  Entry entry;
  if (!ResolveTarget(path, entry.target, error)) return false;
  Standing standing;
  if (!Examine(entry.target, standing, error, likeFile)) return false;
  entry.existed = standing.existed;
  UniqueFd fd = CreateStandingIn(entry.target, standing, entry.temporary, error);
  if (!fd) return false;
  const auto abandon = [&](const char* what) {
    const int code = errno;
    fd.Reset();
    unlink(entry.temporary.c_str());
    return Fail(error, entry.target, what, code);
  };
  if (WriteAllTo(fd.get(), bytes) != 0) return abandon("cannot be written");
  if (fsync(fd.get()) != 0) return abandon("cannot be flushed to the disk");
  if (!fd.Close()) return abandon("cannot be written");
  entries_.push_back(std::move(entry));
  return true;
}

bool FileTransaction::PutBack(Entry& entry, FileError* error) {
  if (!entry.placed) return true;
  if (entry.existed && entry.original.empty()) {
    return Fail(error, entry.target, "cannot be put back (its original was not kept)", 0);
  }
  const bool done = entry.existed ? rename(entry.original.c_str(), entry.target.c_str()) == 0
                                  : unlink(entry.target.c_str()) == 0;
  if (!done) return Fail(error, entry.target, "cannot be put back", errno);
  entry.placed = false;
  entry.original.clear();
  return true;
}

bool FileTransaction::Commit(FileError* error) {
  const SignalsHeld held;
  // First a second name for every original: until all have one, nothing has changed.
  for (Entry& entry : entries_) {
    if (!entry.existed || !keepOriginals_) continue;
    entry.original = SideName(entry.target, "undo");
    if (link(entry.target.c_str(), entry.original.c_str()) != 0) {
      const int code = errno;
      for (Entry& made : entries_) {
        if (!made.original.empty()) unlink(made.original.c_str());
        made.original.clear();
      }
      return Fail(error, entry.target, "cannot keep its original while it is replaced", code);
    }
  }
  std::set<std::string> folders;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& entry = entries_[i];
    if (rename(entry.temporary.c_str(), entry.target.c_str()) == 0) {
      entry.placed = true;
      folders.insert(FolderOf(entry.target));
      continue;
    }
    const int code = errno;
    Fail(error, entry.target, "cannot be replaced", code);
    bool allBack = true;
    for (std::size_t j = i; j-- > 0;) allBack = PutBack(entries_[j], nullptr) && allBack;
    if (error) {
      error->message += allBack ? "; every file changed before it was put back"
                                : "; a file changed before it could not be put back";
    }
    for (const std::string& folder : folders) FlushFolder(folder);
    return false;
  }
  for (const std::string& folder : folders) FlushFolder(folder);
  committed_ = true;
  return true;
}

bool FileTransaction::Undo(FileError* error) {
  const SignalsHeld held;
  bool allBack = true;
  std::set<std::string> folders;
  for (std::size_t j = entries_.size(); j-- > 0;) {
    folders.insert(FolderOf(entries_[j].target));
    allBack = PutBack(entries_[j], allBack ? error : nullptr) && allBack;
  }
  for (const std::string& folder : folders) FlushFolder(folder);
  committed_ = false;
  return allBack;
}

void FileTransaction::Finish() {
  for (Entry& entry : entries_) {
    if (!entry.original.empty()) unlink(entry.original.c_str());
    entry.original.clear();
  }
}

SignalsHeld::SignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&held, signal);
  pthread_sigmask(SIG_BLOCK, &held, &saved_);
}

SignalsHeld::~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

}  // namespace files
