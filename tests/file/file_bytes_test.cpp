/*
 * Checks that replacing a file's bytes either puts the whole new content in place, keeping an
 * existing file's mode and a symbolic link to it, or reports failure and leaves what was there
 * alone. Every test works in a TempFolder of its own, so none depends on what another left behind.
 * Folder listings look for leftovers: an extra name beside the target fails the comparison. The
 * refusals run through a table of arrange and undo functions. Reading is checked last, for telling
 * a missing file from one that is there but cannot be read.
 */
#include "platform/file/file_bytes.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tests/support/temp_folder_posix.h"

namespace {

using test_support::ReadTextFile;
using test_support::TempFolder;
using test_support::WriteTextFile;

// The mask keeps the permission, set-id and sticky bits and drops the file type, so the result
// compares directly with values such as 0640. When stat fails, the test is marked failed and the
// zeroed info gives 0.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

// directory_iterator lists in no fixed order, so the result can be compared as it is only where a
// single name is expected, as the callers here do.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(ReplaceFileBytes, ReplacesTheWholeFileAndKeepsItsMode) {
  TempFolder folder;
  const std::string path = folder / "registry.vdf";
  // The old content is longer than the new, so a write over it without truncation would leave a
  // tail behind "new".
  WriteTextFile(path, "a much longer old content than the new one");
  ASSERT_EQ(chmod(path.c_str(), 0640), 0);
  files::FileError error;
  ASSERT_TRUE(files::ReplaceFileBytes(path, "new", &error)) << error.message;
  EXPECT_EQ(ReadTextFile(path), "new");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"registry.vdf"});
}

TEST(ReplaceFileBytes, KeepsBitsTheUmaskWouldTake) {
  TempFolder folder;
  const std::string path = folder / "f";
  WriteTextFile(path, "old");
  ASSERT_EQ(chmod(path.c_str(), 0666), 0);
  // Under this umask a file created with 0666 comes out as 0644, so the mode survives only if it
  // is set explicitly. The umask belongs to the whole process and is put back before the ASSERT,
  // which could leave the test early.
  const mode_t previous = umask(022);
  const bool replaced = files::ReplaceFileBytes(path, "new");
  umask(previous);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(ModeOf(path), 0666u);
}

TEST(ReplaceFileBytes, CreatesAMissingFileWithTheUsualMode) {
  TempFolder folder;
  const std::string path = folder / "new.vdf";
  const mode_t previous = umask(022);
  const bool replaced = files::ReplaceFileBytes(path, "x\n");
  umask(previous);
  ASSERT_TRUE(replaced);
  EXPECT_EQ(ReadTextFile(path), "x\n");
  // The usual 0666 for a new file, less the umask's 022, gives 0644.
  EXPECT_EQ(ModeOf(path), 0644u);
}

TEST(ReplaceFileBytes, WritesThroughASymbolicLinkAndKeepsTheLink) {
  TempFolder folder;
  WriteTextFile(folder / "real/registry.vdf", "old");
  // The link's target is relative and so is resolved from the link's own folder, not from the
  // working directory.
  ASSERT_EQ(symlink("real/registry.vdf", (folder / "link.vdf").c_str()), 0);
  ASSERT_TRUE(files::ReplaceFileBytes(folder / "link.vdf", "new"));
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.vdf"));
  EXPECT_EQ(ReadTextFile(folder / "real/registry.vdf"), "new");
}

// Sets or clears the immutable flag; false where the file system or the rights do not allow it.
bool SetImmutable(const std::string& path, bool on) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  if (done) {
    // FS_IOC_SETFLAGS sets the flags as a whole, so the ones just read are passed back with only
    // the immutable bit changed.
    flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
    done = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  }
  close(fd);
  return done;
}

// One way to make a replacement fail. The functions are plain pointers, so the lambdas in the
// table must capture nothing and get both paths as arguments.
struct RefusalCase {
  const char* name;
  // Makes path (holding "original") impossible to replace; false when this system cannot.
  bool (*arrange)(const std::string& folder, const std::string& path);
  // Lifts what arrange did; entries in a read-only folder, or an immutable file, could otherwise
  // not be deleted afterwards.
  bool (*undo)(const std::string& folder, const std::string& path);
};

// The undo for a case that needs none: a file with mode 0444 can still be read, and deleting it
// depends on its folder's mode.
bool Nothing(const std::string&, const std::string&) { return true; }

const RefusalCase kRefusals[] = {
    {"a read-only file",
     [](const std::string&, const std::string& path) { return chmod(path.c_str(), 0444) == 0; },
     Nothing},
    {"a read-only folder",
     [](const std::string& folder, const std::string&) { return chmod(folder.c_str(), 0555) == 0; },
     [](const std::string& folder, const std::string&) {
       return chmod(folder.c_str(), 0755) == 0;
     }},
    {"an immutable file",
     [](const std::string&, const std::string& path) { return SetImmutable(path, true); },
     [](const std::string&, const std::string& path) { return SetImmutable(path, false); }},
};

TEST(ReplaceFileBytes, LeavesAFileThatCannotBeReplacedUntouched) {
  for (const RefusalCase& c : kRefusals) {
    TempFolder root;
    const std::string folder = root / "config";
    const std::string path = folder + "/loginusers.vdf";
    WriteTextFile(path, "original");
    if (!c.arrange(folder, path)) {
      // Only the immutable flag depends on the file system and the process's rights.
      std::cerr << c.name << ": not arranged here, left out\n";
      continue;
    }
    files::FileError error;
    EXPECT_FALSE(files::ReplaceFileBytes(path, "new", &error)) << c.name;
    // The substring is the folder's own path, so a message naming either the folder or the file
    // inside it passes.
    EXPECT_NE(error.message.find(path.substr(0, folder.size())), std::string::npos)
        << c.name << ": " << error.message;
    EXPECT_TRUE(c.undo(folder, path)) << c.name;
    EXPECT_EQ(ReadTextFile(path), "original") << c.name;
    EXPECT_EQ(Names(folder), std::vector<std::string>{"loginusers.vdf"}) << c.name;
  }
}

TEST(ReplaceFileBytes, RefusesAFolderInTheWay) {
  TempFolder folder;
  // The folder in the way is not empty, so the check on "inside" shows that its content survived
  // too.
  std::filesystem::create_directories(folder / "registry.vdf/inside");
  files::FileError error;
  EXPECT_FALSE(files::ReplaceFileBytes(folder / "registry.vdf", "new", &error));
  EXPECT_EQ(error.message, folder / "registry.vdf" + " is not a regular file");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "registry.vdf/inside"));
  EXPECT_EQ(Names(folder.Path()), std::vector<std::string>{"registry.vdf"});
}

TEST(ReplaceFileBytes, RefusesAMissingFolder) {
  TempFolder folder;
  files::FileError error;
  EXPECT_FALSE(files::ReplaceFileBytes(folder / "absent/registry.vdf", "new", &error));
  EXPECT_EQ(error.code, ENOENT) << error.message;
  // The missing parent must not be created as a side effect of the failed write.
  EXPECT_FALSE(std::filesystem::exists(folder / "absent"));
}

TEST(ReadFileBytes, TellsAMissingFileFromOneThatCannotBeRead) {
  TempFolder folder;
  // The explicit length 3 keeps the NUL and the b; built from the bare literal, the string would
  // end after "a".
  WriteTextFile(folder / "f", std::string("a\0b", 3));
  std::string bytes;
  ASSERT_EQ(files::ReadFileBytes(folder / "f", bytes), files::ReadStatus::kRead);
  EXPECT_EQ(bytes, std::string("a\0b", 3));
  EXPECT_EQ(files::ReadFileBytes(folder / "missing", bytes), files::ReadStatus::kMissing);
  files::FileError error;
  EXPECT_EQ(files::ReadFileBytes(folder.Path(), bytes, &error), files::ReadStatus::kFailed);
  EXPECT_EQ(error.message, folder.Path() + " is not a regular file");
}

}  // namespace
