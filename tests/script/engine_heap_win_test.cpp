// On Windows each engine allocates from a heap of its own, made with the engine and destroyed with
// it, so that what an engine held goes back to the system when it ends. The heaps are seen from
// outside, as the process lists them.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/script/script_host.h"
#include "tests/script/failing_allocations.h"

namespace {

std::vector<HANDLE> ProcessHeaps() {
  std::vector<HANDLE> heaps(::GetProcessHeaps(0, nullptr));
  heaps.resize(::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
  return heaps;
}

// The heaps in `now` that were not in `before`.
std::vector<HANDLE> NewHeaps(const std::vector<HANDLE>& before, const std::vector<HANDLE>& now) {
  std::vector<HANDLE> added;
  for (HANDLE heap : now) {
    if (std::find(before.begin(), before.end(), heap) == before.end()) added.push_back(heap);
  }
  return added;
}

// The bytes of a heap's blocks in use.
SIZE_T BusyBytes(HANDLE heap) {
  SIZE_T busy = 0;
  PROCESS_HEAP_ENTRY entry{};
  while (::HeapWalk(heap, &entry)) {
    if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0) busy += entry.cbData;
  }
  return busy;
}

TEST(EngineHeapTest, EachEngineHasAHeapOfItsOwnForAsLongAsItLives) {
  const std::vector<HANDLE> before = ProcessHeaps();
  {
    ScriptHost first;
    ASSERT_TRUE(first.IsReady());
    EXPECT_EQ(NewHeaps(before, ProcessHeaps()).size(), 1u);
    {
      ScriptHost second;
      ASSERT_TRUE(second.IsReady());
      EXPECT_EQ(NewHeaps(before, ProcessHeaps()).size(), 2u);
    }
    EXPECT_EQ(NewHeaps(before, ProcessHeaps()).size(), 1u);
    // A reset ends the old engine, heap and all, and makes a new one.
    ASSERT_TRUE(first.Reset());
    EXPECT_EQ(NewHeaps(before, ProcessHeaps()).size(), 1u);
  }
  EXPECT_TRUE(NewHeaps(before, ProcessHeaps()).empty());
}

TEST(EngineHeapTest, TheEnginesValuesLiveInItsOwnHeap) {
  const std::vector<HANDLE> before = ProcessHeaps();
  ScriptHost host;
  ASSERT_TRUE(host.IsReady());
  const std::vector<HANDLE> added = NewHeaps(before, ProcessHeaps());
  ASSERT_EQ(added.size(), 1u);
  const SIZE_T empty = BusyBytes(added.front());
  ASSERT_TRUE(host.AddCode("var kept = new Array(300001).join('x');"));
  EXPECT_GE(BusyBytes(added.front()), empty + 300000);
}

// An engine that could not be made leaves no heap behind, whichever allocation failed.
TEST(EngineHeapTest, AnEngineThatCannotBeMadeLeavesNoHeap) {
  const std::vector<HANDLE> before = ProcessHeaps();
  for (const std::size_t failAt : {1u, 2u, 50u}) {
    SCOPED_TRACE(testing::Message() << "from allocation " << failAt << " on");
    FailingAllocations failing;
    failing.failAt = failAt;
    failing.andAfter = true;
    {
      GateScope gate(failing);
      ScriptHost host;
      EXPECT_FALSE(host.IsReady());
    }
    EXPECT_TRUE(NewHeaps(before, ProcessHeaps()).empty());
  }
}

}  // namespace
