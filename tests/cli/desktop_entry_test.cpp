// The desktop entry's escapes and its Exec quoting, as text; the native tallowfen's tests run an
// entry through desktop-file-validate and its Exec line through a shell.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/desktop_entry.h"

namespace {

// Just the leading space becomes \s; the space inside "plain text" stays as it is. A backslash
// doubles, and newline, tab and return turn into two-character escapes, so the value stays on one
// line.
TEST(DesktopEntry, StringValuesEscapeWhatALineCannotHold) {
  EXPECT_EQ(cli::DesktopEntryString("plain text"), "plain text");
  EXPECT_EQ(cli::DesktopEntryString(" lead\\back\nnew\ttab\rret"),
            "\\slead\\\\back\\nnew\\ttab\\rret");
}

// Two layers stack here: quoting puts a backslash before $, `, " and \, then the string escape
// doubles that backslash. So $ ends as \\$, and one backslash as four. A percent sign doubles
// without calling for quotes.
TEST(DesktopEntry, ExecQuotesOnlyWhatNeedsIt) {
  const struct {
    std::vector<std::string> argv;
    std::string exec;
  } cases[] = {
      {{"/usr/bin/tallowfen", "switch", "76561198000000001"},
       "/usr/bin/tallowfen switch 76561198000000001"},
      {{"/home/me/My Tools/tallowfen", "switch", "1"}, "\"/home/me/My Tools/tallowfen\" switch 1"},
      {{"/opt/a$b`c\"d", "x"}, "\"/opt/a\\\\$b\\\\`c\\\\\"d\" x"},
      {{"/opt/back\\slash"}, "\"/opt/back\\\\\\\\slash\""},
      {{"/opt/100%", "50%"}, "/opt/100%% 50%%"},
      {{"/opt/it's", ""}, "\"/opt/it's\" \"\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.argv[0]);
    EXPECT_EQ(cli::DesktopEntryExec(c.argv), c.exec);
  }
}

TEST(DesktopEntry, TheWholeEntryNamesTheAccountAndItsSwitch) {
  // The newline in the nickname is expected as a space in Name, not as an escape.
  EXPECT_EQ(cli::DesktopEntry(
                {"alice", "Al\nice", {"/usr/bin/tallowfen", "switch", "76561198000000001"}}),
            "[Desktop Entry]\n"
            "Type=Application\n"
            "Name=Al ice (alice)\n"
            "Comment=Switch the Steam client to alice\n"
            "Exec=/usr/bin/tallowfen switch 76561198000000001\n"
            "Icon=steam\n"
            "Terminal=false\n"
            "Categories=Game;\n");
  // The newlines around Name=bob pin the whole line, so a trailing " (bob)" would fail.
  EXPECT_NE(cli::DesktopEntry({"bob", "", {"/t", "switch", "bob"}}).find("\nName=bob\n"),
            std::string::npos);
}

}  // namespace
