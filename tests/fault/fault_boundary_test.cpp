// The guards in a test build: running out of memory gives the fallback quietly, any other
// exception ends the process with its message.
#include "platform/fault/fault_boundary.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Runs one guard twice with the same counting fallback. The count is read after each call because
// the result alone would not show a guard that runs its fallback early and then drops it: it must
// be 0 after "body" and 1 after the bad_alloc.
template <typename Guard>
void ExpectGuardGivesFallbackOnlyOnFailure(Guard guard) {
  int fallbacks = 0;
  const auto fallback = [&] {
    ++fallbacks;
    return std::string("fallback");
  };
  EXPECT_EQ(guard(fallback, [] { return std::string("body"); }), "body");
  EXPECT_EQ(fallbacks, 0);
  EXPECT_EQ(guard(fallback, []() -> std::string { throw std::bad_alloc(); }), "fallback");
  EXPECT_EQ(fallbacks, 1);
}

// Each guard is wrapped in a generic lambda, since a function template cannot itself be passed as
// an argument.
TEST(FaultBoundary, EachGuardGivesTheBodysResultOrOnBadAllocTheFallback) {
  ExpectGuardGivesFallbackOnlyOnFailure(
      [](auto&& fallback, auto&& body) { return fault::GuardOperation(fallback, body); });
  ExpectGuardGivesFallbackOnlyOnFailure(
      [](auto&& fallback, auto&& body) { return fault::GuardWindowProcedure(fallback, body); });
  ExpectGuardGivesFallbackOnlyOnFailure(
      [](auto&& fallback, auto&& body) { return fault::GuardEngineCall(fallback, body); });
}

// The fallback may also be a plain value instead of a callable: 7 comes from the body, -1 from the
// one that throws.
TEST(FaultBoundary, AFallbackValueStandsForTheResult) {
  EXPECT_EQ(fault::GuardOperation(-1, [] { return 7; }), 7);
  EXPECT_EQ(fault::GuardOperation(-1, []() -> int { throw std::bad_alloc(); }), -1);
}

// With no fallback given, the bad_alloc ends the first body after step 1 and goes no further, so
// the second guard still runs and steps becomes {1, 2}.
TEST(FaultBoundary, ABodyThatGivesNothingStopsAtItsBadAlloc) {
  std::vector<int> steps;
  fault::GuardOperation([&] {
    steps.push_back(1);
    throw std::bad_alloc();
  });
  fault::GuardWindowProcedure([&] { steps.push_back(2); });
  EXPECT_EQ(steps, (std::vector<int>{1, 2}));
}

using FaultBoundaryDeathTest = ::testing::Test;

// The int 42 carries no what() text, so a fixed phrase stands in the message.
TEST_F(FaultBoundaryDeathTest, AnyOtherExceptionAbortsWithItsMessage) {
  EXPECT_DEATH(fault::GuardOperation(0, []() -> int { throw std::out_of_range("index 9 of 3"); }),
               "fault at operation: index 9 of 3");
  EXPECT_DEATH(fault::GuardWindowProcedure([] { throw std::logic_error("broken invariant"); }),
               "fault at window procedure: broken invariant");
  EXPECT_DEATH(fault::GuardEngineCall(0, []() -> int { throw 42; }),
               "fault at script engine call: an exception of a type that is no std::exception");
}

}  // namespace
