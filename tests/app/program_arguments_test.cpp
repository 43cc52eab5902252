// The program's arguments as the system splits its command line, in code page 936, and the form
// they are forwarded in on the client's command line.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/program_arguments.h"
#include "steam/argument_quoting.h"

namespace {

TEST(ProgramArguments, AreTheCommandLinesWordsAfterTheProgramInCodePage936) {
  struct Case {
    const wchar_t* commandLine;
    std::vector<const char*> arguments;  // UTF-8
    const char* forwarded;               // UTF-8
  };
  const Case cases[] = {
      {L"\"C:\\Program Files\\tallowfen.exe\"", {}, ""},
      {L"tallowfen.exe A B", {"A", "B"}, " A B"},
      {L"tallowfen.exe   A\tB  ", {"A", "B"}, " A B"},
      {L"tallowfen.exe \"a b\"", {"a b"}, " \"a b\""},  // the client reads one argument again
      {L"tallowfen.exe \"\"", {""}, " \"\""},
      {L"tallowfen.exe -login \u7532\u4E59", {"-login", "甲乙"}, " -login 甲乙"},
      // A character code page 936 lacks becomes the conversion's default character.
      {L"tallowfen.exe x\u0E01y", {"x?y"}, " x?y"},
      // A letter and the combining mark after it become the precomposed character (A8 A6).
      {L"tallowfen.exe e\u0301", {"é"}, " é"},
  };
  for (const Case& c : cases) {
    std::vector<Text> expected;
    for (const char* argument : c.arguments) expected.push_back(TextFromUtf8(argument));
    const std::vector<Text> arguments = ProgramArgumentsFrom(c.commandLine);
    EXPECT_EQ(arguments, expected) << "command line #" << (&c - cases);
    EXPECT_EQ(steam::JoinArguments(arguments, steam::ArgumentBytes::kCp936),
              TextFromUtf8(c.forwarded))
        << "command line #" << (&c - cases);
  }
}

// The split is skipped only where the system's own split gives the program's path alone.
TEST(ProgramArguments, TheProgramAloneIsToldAsTheSystemSplitsIt) {
  struct Case {
    const wchar_t* commandLine;
    bool alone;
  };
  const Case cases[] = {
      {L"", true},
      {L"tallowfen.exe", true},
      {L"tallowfen.exe ", true},
      {L"tallowfen.exe \t \t", true},
      {L"\"C:\\Program Files\\tallowfen.exe\"", true},
      {L"\"C:\\Program Files\\tallowfen.exe\"  ", true},
      {L"\"C:\\Program Files\\tallowfen.exe", true},  // no closing quote
      {L"\"C:\\Program Files\\tallowfen.exe\"x", false},
      {L"\"a b\" c", false},
      {L"tallowfen.exe a", false},
      {L"tallowfen.exe \"\"", false},
      {L"tallowfen.exe\t-x", false},
      {L"tallow\"fen.exe x\"", false},
      {L"tallowfen.exe \n", false},
      {L" tallowfen.exe", false},
  };
  for (const Case& c : cases) {
    int count = 0;
    LPWSTR* const split = CommandLineToArgvW(c.commandLine, &count);
    ASSERT_NE(split, nullptr);
    LocalFree(split);
    EXPECT_EQ(NamesOnlyTheProgram(c.commandLine), c.alone) << "command line #" << (&c - cases);
    if (c.alone) {
      EXPECT_EQ(count, 1) << "command line #" << (&c - cases);
    }
  }
}

}  // namespace
