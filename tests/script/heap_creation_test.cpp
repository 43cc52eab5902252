// Running out of memory while the engine heap is made: whichever allocation fails, the host is
// either not ready, with every call failing, or ready and whole. The process never ends.

#include <gtest/gtest.h>

#include <cstddef>

#include "platform/script/script_host.h"
#include "tests/script/failing_allocations.h"

namespace {

std::size_t AllocationsOfCreation() {
  FailingAllocations counting;
  GateScope gate(counting);
  ScriptHost host;
  EXPECT_TRUE(host.IsReady());
  return counting.seen;
}

// A host that says it is ready runs code; one that does not fails every call with an error.
void ExpectWholeOrRefusing(ScriptHost& host) {
  if (host.IsReady()) {
    EXPECT_EQ(host.Eval("var o = {a: [1, 2]}; JSON.stringify(o) + typeof Math.max").AsText(),
              "{\"a\":[1,2]}function");
    return;
  }
  EXPECT_FALSE(host.AddCode("var x = 1;"));
  EXPECT_NE(host.Error().Number, 0);
  EXPECT_EQ(host.Eval("1 + 1").kind, ScriptValueKind::Empty);
  EXPECT_EQ(host.Run("f").kind, ScriptValueKind::Empty);
}

TEST(HeapCreationTest, EveryFailingAllocationGivesAHostThatIsWholeOrRefuses) {
  const std::size_t total = AllocationsOfCreation();
  ASSERT_GT(total, 100u);
  std::size_t refused = 0;
  for (const bool andAfter : {false, true}) {
    for (std::size_t n = 1; n <= total; ++n) {
      SCOPED_TRACE(testing::Message() << "allocation " << n << " of " << total
                                      << (andAfter ? " and every one after it" : "") << " fails");
      FailingAllocations failing;
      failing.failAt = n;
      failing.andAfter = andAfter;
      script_detail::SetAllocationGate(&FailingAllocations::Gate, &failing);
      {
        ScriptHost failed;
        script_detail::SetAllocationGate(nullptr, nullptr);
        if (andAfter) {
          EXPECT_FALSE(failed.IsReady());
        }
        if (!failed.IsReady()) ++refused;
        ExpectWholeOrRefusing(failed);
      }
      if (HasFailure()) return;
    }
  }
  EXPECT_GE(refused, total);  // at least every creation that could not allocate at all
}

// Reset makes a new heap: out of memory there, it says so and the host refuses calls.
TEST(HeapCreationTest, ResetThatCannotAllocateLeavesAHostThatRefuses) {
  ScriptHost host;
  ASSERT_TRUE(host.AddCode("var kept = 1;"));
  FailingAllocations failing;
  failing.failAt = 1;
  failing.andAfter = true;
  {
    GateScope gate(failing);
    EXPECT_FALSE(host.Reset());
  }
  EXPECT_FALSE(host.IsReady());
  ExpectWholeOrRefusing(host);
  EXPECT_TRUE(host.Reset());
  EXPECT_TRUE(host.IsReady());
  EXPECT_EQ(host.Eval("typeof kept").AsText(), "undefined");
}

}  // namespace
