// On Windows each engine allocates from a heap of its own, made with the engine and destroyed with
// it, so that what an engine held goes back to the system when it ends. The heaps are seen from
// outside, as the process lists them.

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/script/engine_heap.h"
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

// Small blocks are kept for reuse by size class: a block keeps its bytes when a new size moves it
// to another class, or between the classes and the system heap, and the new size is all its own.
TEST(EngineHeapTest, ABlockKeepsItsBytesWhereverItsNewSizeTakesIt) {
  struct Case {
    std::size_t from, to;
  };
  const Case cases[] = {{1, 16},    {16, 17},    {40, 24},    {500, 512},  {512, 513},
                        {513, 512}, {4000, 100}, {100, 4000}, {3000, 5000}};
  script_detail::EngineHeap heap;
  const auto byte = [](std::size_t i, std::size_t size) {
    return static_cast<unsigned char>(i * 7 + size);
  };
  for (const Case& c : cases) {
    auto* block = static_cast<unsigned char*>(heap.Allocate(c.from));
    ASSERT_NE(block, nullptr);
    for (std::size_t i = 0; i < c.from; ++i) block[i] = byte(i, c.from);
    auto* other = static_cast<unsigned char*>(heap.Allocate(c.to));  // a neighbour in use
    ASSERT_NE(other, nullptr);
    std::fill(other, other + c.to, 0x5A);
    auto* moved = static_cast<unsigned char*>(heap.Reallocate(block, c.from, c.to));
    ASSERT_NE(moved, nullptr);
    EXPECT_NE(moved, other);
    for (std::size_t i = 0; i < std::min(c.from, c.to); ++i) {
      ASSERT_EQ(moved[i], byte(i, c.from)) << c.from << " to " << c.to << " at " << i;
    }
    std::fill(moved, moved + c.to, 0xA5);
    EXPECT_TRUE(std::all_of(other, other + c.to, [](unsigned char b) { return b == 0x5A; }))
        << c.from << " to " << c.to;
    heap.Release(moved, c.to);
    heap.Release(other, c.to);
  }
}

// A small block given back serves the next request of its class, and only one.
TEST(EngineHeapTest, ASmallBlockGivenBackServesTheNextRequestOfItsClass) {
  script_detail::EngineHeap heap;
  void* first = heap.Allocate(40);
  void* second = heap.Allocate(40);
  ASSERT_NE(first, nullptr);
  EXPECT_NE(first, second);
  heap.Release(first, 40);
  EXPECT_EQ(heap.Allocate(33), first);  // 33 to 48 bytes share a class
  void* third = heap.Allocate(48);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
}

}  // namespace
