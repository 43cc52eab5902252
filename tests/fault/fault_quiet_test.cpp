// The guards as the program users run links them: a fault ends in the fallback, as running out
// of memory does, and the program goes on.
#include "platform/fault/fault_boundary.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(QuietFaultReport, AFaultGivesTheFallbackAndTheProgramGoesOn) {
  EXPECT_EQ(fault::GuardOperation(std::string("empty"),
                                  []() -> std::string { throw std::out_of_range("index"); }),
            "empty");
  bool cleanedUp = false;
  fault::GuardWindowProcedure([&] { cleanedUp = true; }, [] { throw 42; });
  EXPECT_TRUE(cleanedUp);
  EXPECT_EQ(fault::GuardEngineCall(-1, []() -> int { throw std::logic_error("invariant"); }), -1);
}

}  // namespace
