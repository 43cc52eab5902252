// The completions the program prints, run in bash, zsh and fish against a throwaway home with
// the fake client's accounts, and the man page it prints, read by groff for warnings.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/cli/linux_program.h"

namespace {

using linux_test::RunProgram;
using linux_test::RunTallowfen;
using linux_test::SteamHome;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    // fish gives "word<TAB>description".
    line = line.substr(0, line.find('\t'));
    if (!line.empty()) lines.push_back(line);
  }
  std::sort(lines.begin(), lines.end());
  return lines;
}

// The words on the line; the last is the one being completed.
std::string Complete(const SteamHome& home, const std::string& shell, const std::string& script,
                     const std::vector<std::string>& words) {
  if (shell == "bash") {
    std::string array;
    for (const std::string& word : words) array += " '" + word + "'";
    const std::string program = "source '" + script + "'; COMP_WORDS=(" + array +
                                "); COMP_CWORD=" + std::to_string(words.size() - 1) +
                                "; _tallowfen; printf '%s\\n' \"${COMPREPLY[@]}\"";
    return RunProgram(home, {"/bin/bash", "--norc", "--noprofile", "-c", program}).out;
  }
  if (shell == "zsh") {
    // Outside a completion widget, compadd and _files are stand-ins that print what they would
    // offer (compadd keeps the words that start with PREFIX, as the real one does).
    std::string array;
    for (const std::string& word : words) array += " '" + word + "'";
    const std::string program =
        "compadd() { while [[ $# -gt 0 && $1 != -- ]]; do shift; done; shift; local w; "
        "for w in \"$@\"; do [[ $w == ${PREFIX}* ]] && print -r -- $w; done; :; }; "
        "compdef() { :; }; _files() { print -r -- '<folders>'; }; "
        "source '" +
        script + "'; words=(" + array + "); CURRENT=" + std::to_string(words.size()) +
        "; PREFIX='" + words.back() + "'; _tallowfen";
    return RunProgram(home, {"/usr/bin/zsh", "-f", "-c", program}).out;
  }
  std::string line;
  for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
  return RunProgram(home, {"/usr/bin/fish", "--no-config", "-c",
                           "source '" + script + "'; complete -C '" + line + "'"})
      .out;
}

TEST(LinuxCompletion, CommandsOptionsAndAccountsInEveryShell) {
  SteamHome home;
  const std::string folder = home.Home() + "/.local/share/Steam";
  home.InstallClient(folder, home.Home() + "/.steam/registry.vdf");
  // The scripts ask the program on the PATH for the accounts, as an installed one would.
  linux_test::CopyProgram(linux_test::ProgramPath(), home / "bin/tallowfen");

  const struct {
    std::vector<std::string> words;
    std::vector<std::string> offered;  // every one of these
    std::vector<std::string> absent;   // none of these
  } cases[] = {
      {{"tallowfen", ""},
       {"completion", "help", "list", "new", "shortcut", "switch"},
       {"complete-accounts", "alice"}},
      {{"tallowfen", "sw"}, {"switch"}, {"shortcut", "list"}},
      {{"tallowfen", "switch", ""},
       {"76561198000000001", "76561198000000002", "alice", "bob"},
       {"list", "--force"}},
      {{"tallowfen", "shortcut", "b"}, {"bob"}, {"alice"}},
      {{"tallowfen", "switch", "bob", "--f"}, {"--force"}, {"--json", "--all"}},
      {{"tallowfen", "list", "--"}, {"--all", "--json", "--steam-dir"}, {"--force", "--menu"}},
      {{"tallowfen", "shortcut", "--m"}, {"--menu"}, {"--man"}},
      {{"tallowfen", "completion", ""}, {"bash", "fish", "zsh"}, {"alice"}},
      {{"tallowfen", "help", "sh"}, {"shortcut"}, {"switch"}},
      {{"tallowfen", "switch", "bob", ""}, {}, {"alice", "bob"}},
  };
  for (const std::string shell : {"bash", "zsh", "fish"}) {
    SCOPED_TRACE(shell);
    const linux_test::ProgramRun printed = RunTallowfen(home, {"completion", shell});
    ASSERT_EQ(printed.exitCode, 0) << printed.err;
    const std::string script = home / ("completion." + shell);
    test_support::WriteTextFile(script, printed.out);
    for (const auto& c : cases) {
      SCOPED_TRACE(c.words[1] + " " + c.words.back());
      const std::vector<std::string> offered = Lines(Complete(home, shell, script, c.words));
      for (const std::string& word : c.offered) {
        EXPECT_TRUE(std::find(offered.begin(), offered.end(), word) != offered.end())
            << word << " missing from " << ::testing::PrintToString(offered);
      }
      for (const std::string& word : c.absent) {
        EXPECT_TRUE(std::find(offered.begin(), offered.end(), word) == offered.end())
            << word << " offered in " << ::testing::PrintToString(offered);
      }
    }
  }
}

// The man page as man(1) would format it: no warning from groff, and every command and option
// of the help in it.
TEST(LinuxManPage, GroffReadsItWithoutAWarning) {
  SteamHome home;
  const linux_test::ProgramRun printed = RunTallowfen(home, {"--man"});
  ASSERT_EQ(printed.exitCode, 0) << printed.err;
  const std::string page = home / "tallowfen.1";
  test_support::WriteTextFile(page, printed.out);
  const linux_test::ProgramRun checked =
      RunProgram(home, {"/usr/bin/groff", "-man", "-ww", "-z", page});
  EXPECT_EQ(checked.exitCode, 0);
  EXPECT_EQ(checked.err, "");
  const linux_test::ProgramRun text =
      RunProgram(home, {"/usr/bin/groff", "-man", "-Tutf8", "-P-c", "-P-b", "-P-u", page});
  for (const char* part : {"NAME", "SYNOPSIS", "EXIT STATUS", "tallowfen switch ACCOUNT",
                           "--steam-dir DIR", "--wait [SECONDS]", "--menu", "given 20 s"}) {
    EXPECT_NE(text.out.find(part), std::string::npos) << part << "\n" << text.out;
  }
}

}  // namespace
