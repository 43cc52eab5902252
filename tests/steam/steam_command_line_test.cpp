// The line the client is started with, and which program file is started.
#include "steam/steam_command_line.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/text/codepage.h"
#include "steam/client_program.h"

namespace {

// The program's closing quote is followed by one blank, and each argument then brings a blank of
// its own. That is why no arguments leave a trailing blank and "-x" stands after two. The expected
// texts pin this spacing exactly, so trimming or joining with single blanks would fail nearly
// every row.
TEST(SteamCommandLine, QuotesTheProgramAndAppendsEachArgumentAfterABlank) {
  const struct {
    const char* name;
    const char16_t* steamExe;
    // These are bytes in code page 936, while the program path is already UTF-16. Only the
    // arguments need decoding: BC D7 D2 D2 must arrive as U+7532 U+4E59, and the path's Hangul
    // must never pass through that code page.
    std::vector<Text> arguments;
    const char16_t* expected;
  } cases[] = {
      {"no arguments end in the blank after the quote",
       u"C:\\Steam\\steam.exe",
       {},
       u"\"C:\\Steam\\steam.exe\" "},
      {"the first argument follows two blanks",
       u"C:\\Steam\\steam.exe",
       {"-x", "-y"},
       u"\"C:\\Steam\\steam.exe\"  -x -y"},
      {"an argument with a blank keeps it, in quotes",
       u"C:\\Steam\\steam.exe",
       {"-x", "a b"},
       u"\"C:\\Steam\\steam.exe\"  -x \"a b\""},
      {"a path with blanks and a character code page 936 lacks stays as it is",
       u"D:\\\uC2A4\uD300 \u6E38\u620F\\steam.exe",
       {"-silent"},
       u"\"D:\\\uC2A4\uD300 \u6E38\u620F\\steam.exe\"  -silent"},
      {"arguments in code page 936 arrive as their characters",
       u"C:\\s.exe",
       {"-login", "\xBC\xD7\xD2\xD2"},
       u"\"C:\\s.exe\"  -login \u7532\u4E59"},
      {"an empty program still gives its quotes", u"", {"-x"}, u"\"\"  -x"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(steam::SteamCommandLine(c.steamExe, c.arguments), c.expected) << c.name;
  }
}

// A rooted value takes only the drive or share from the folder: "\Steam\steam.exe" with
// "D:\Games\Steam" gives "D:\Steam\steam.exe", without "Games". In "c:steam.exe" the drive is
// matched without regard to case, and the rest is then read in the folder.
TEST(ClientProgramPath, ReadsARelativeValueAgainstTheClientsFolderNeverTheCurrentOne) {
  const struct {
    const char* name;
    const char16_t* steamExe;
    const char16_t* steamPath;
    // Empty means there is no path to start, either because the value was empty or because
    // resolving it would need a current directory, as for "E:steam.exe" beside a folder on C:.
    const char16_t* expected;
  } cases[] = {
      {"a full path stands", u"C:\\Steam\\steam.exe", u"D:\\Other", u"C:\\Steam\\steam.exe"},
      {"with forward slashes too", u"c:/program files/steam/steam.exe", u"",
       u"c:/program files/steam/steam.exe"},
      {"a share stands", u"\\\\server\\share\\steam.exe", u"C:\\Steam",
       u"\\\\server\\share\\steam.exe"},
      {"empty stays empty", u"", u"C:\\Steam", u""},
      {"a file name is read in the folder", u"steam.exe", u"C:\\Steam", u"C:\\Steam\\steam.exe"},
      {"a relative path too", u"bin\\steam.exe", u"c:/program files/steam",
       u"c:/program files/steam\\bin\\steam.exe"},
      {"a folder ending in a separator gets no second one", u"steam.exe", u"C:\\Steam\\",
       u"C:\\Steam\\steam.exe"},
      {"a path from the root is on the folder's drive", u"\\Steam\\steam.exe", u"D:\\Games\\Steam",
       u"D:\\Steam\\steam.exe"},
      {"or on the folder's share", u"\\steam.exe", u"\\\\server\\share\\Steam",
       u"\\\\server\\share\\steam.exe"},
      {"a drive without a root, the folder's drive", u"c:steam.exe", u"C:\\Steam",
       u"C:\\Steam\\steam.exe"},
      {"a drive without a root, another drive: nothing", u"E:steam.exe", u"C:\\Steam", u""},
      {"no full folder to read it against: nothing", u"steam.exe", u"Steam", u""},
      {"no folder at all: nothing", u"steam.exe", u"", u""},
  };
  for (const auto& c : cases) {
    // EXPECT lets the remaining rows run after a mismatch, and the row's name tells which one
    // failed.
    EXPECT_EQ(steam::ClientProgramPath(c.steamExe, c.steamPath), c.expected) << c.name;
  }
}

}  // namespace
