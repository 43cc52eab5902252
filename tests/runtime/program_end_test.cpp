/*
 * Checks in a child process that EndProgram exits with code 0 after the atexit handler has written
 * its line to stderr.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "runtime/end_program.h"

namespace {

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
