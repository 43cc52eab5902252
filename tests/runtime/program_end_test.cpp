#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runtime/end_program.h"
#include "app/runtime/forwarded_arguments.h"

namespace {

TEST(JoinForwardedArguments, PutsOneBlankBeforeEachArgumentAndQuotesNothing) {
  const struct {
    std::vector<Text> arguments;
    Text joined;
  } cases[] = {
      {{}, ""},
      {{"A", "B"}, " A B"},
      {{"-login", "two words"}, " -login two words"},
      {{""}, " "},
  };
  for (const auto& c : cases) EXPECT_EQ(JoinForwardedArguments(c.arguments), c.joined);
}

void SayCleanUpRan() { std::fputs("registered clean-up ran\n", stderr); }

TEST(EndProgramDeathTest, ExitsWithZeroAfterTheRegisteredCleanUp) {
  EXPECT_EXIT(
      {
        std::atexit(SayCleanUpRan);
        EndProgram();
      },
      testing::ExitedWithCode(0), "registered clean-up ran");
}

}  // namespace
