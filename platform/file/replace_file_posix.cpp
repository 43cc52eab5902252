// A file is replaced by writing a temporary file beside it, flushing it to the disk, renaming it
// over the original and flushing the folder, so that at every moment the path holds either the
// whole old file or the whole new one. The new file keeps the old one's permission bits. A file
// or folder that carries no write permission at all is left alone even when the system would let
// this process write it anyway (as it lets root): someone marked it so on purpose.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <string>

#include "platform/file/file_bytes.h"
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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A new file beside target, under a name nothing else uses, created with mode (less the umask).
UniqueFd CreateTemporary(const std::string& target, mode_t mode, std::string& name) {
  static std::atomic<unsigned> counter{0};
  const auto ticks =
      static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
  for (int attempt = 0; attempt < 100; ++attempt) {
    name = target + ".tmp-" + std::to_string(getpid()) + "-" +
           std::to_string((ticks + counter.fetch_add(1)) % 1000000007ULL);
    UniqueFd fd(open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (fd || errno != EEXIST) return fd;
  }
  return UniqueFd();
}

}  // namespace

bool ReplaceFileBytes(const std::string& path, std::string_view bytes, FileError* error) {
  std::string target;
  if (!ResolveTarget(path, target, error)) return false;
  const std::string folder = FolderOf(target);

  struct stat folderInfo {};
  if (stat(folder.c_str(), &folderInfo) != 0)
    return Fail(error, folder, "cannot be examined", errno);
  if (!S_ISDIR(folderInfo.st_mode)) return Fail(error, folder, "is not a folder", ENOTDIR);
  if ((folderInfo.st_mode & kAnyWrite) == 0 || access(folder.c_str(), W_OK) != 0) {
    return Fail(error, folder, "is a read-only folder", EACCES);
  }

  mode_t mode = 0666;
  bool existed = false;
  struct stat info {};
  if (stat(target.c_str(), &info) == 0) {
    if (!S_ISREG(info.st_mode)) return Fail(error, target, "is not a regular file", 0);
    if ((info.st_mode & kAnyWrite) == 0 || access(target.c_str(), W_OK) != 0) {
      return Fail(error, target, "is read-only", EACCES);
    }
    mode = info.st_mode & 07777;
    existed = true;
  } else if (errno != ENOENT) {
    return Fail(error, target, "cannot be examined", errno);
  }

  std::string temporary;
  UniqueFd fd = CreateTemporary(target, mode, temporary);
  if (!fd) return Fail(error, folder, "cannot hold a temporary file", errno);
  const auto abandon = [&](const char* what) {
    const int code = errno;
    fd.Reset();
    unlink(temporary.c_str());
    return Fail(error, target, what, code);
  };
  // The umask may have taken bits the original had.
  if (existed && fchmod(fd.get(), mode) != 0) return abandon("cannot keep its permissions");
  if (!WriteAll(fd.get(), bytes)) return abandon("cannot be written");
  if (fsync(fd.get()) != 0) return abandon("cannot be flushed to the disk");
  if (!fd.Close()) return abandon("cannot be written");
  if (rename(temporary.c_str(), target.c_str()) != 0) return abandon("cannot be replaced");

  // The rename is done; flushing the folder makes it last. A system that cannot flush a folder
  // still holds the whole new file, so a failure here changes nothing of the result.
  const UniqueFd folderFd(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folderFd) fsync(folderFd.get());
  return true;
}

}  // namespace files
