#include "steam/steam_command_line.h"

#include <gtest/gtest.h>

namespace {

struct Case {
  const char* name;
  Text steamExe;
  Text forwarded;
  Text expected;
};

// The forwarded text is what the start-up builds: a blank before each argument.
const Case kCases[] = {
    {"no arguments end in the blank after the quote", "C:\\Steam\\steam.exe", "",
     "\"C:\\Steam\\steam.exe\" "},
    {"the first argument follows two blanks", "C:\\Steam\\steam.exe", " -x -y",
     "\"C:\\Steam\\steam.exe\"  -x -y"},
    {"a path with blanks and double-byte characters stays as it is",
     "D:\\\xD3\xCE\xCF\xB7 Files\\Steam\\steam.exe", " -silent",
     "\"D:\\\xD3\xCE\xCF\xB7 Files\\Steam\\steam.exe\"  -silent"},
    {"an empty program still gives its quotes", "", " -x", "\"\"  -x"},
};

TEST(SteamCommandLine, QuotesTheProgramAndAppendsTheForwardedArguments) {
  for (const Case& c : kCases) {
    EXPECT_EQ(steam::SteamCommandLine(c.steamExe, c.forwarded), c.expected) << c.name;
  }
}

}  // namespace
