// The two hooks the configured Duktape calls back into: the execution time-out check and the
// native stack check. The host arms them around every engine call it makes.
#pragma once

#include <chrono>
#include <cstddef>

#include "platform/script/engine_heap.h"

namespace script_detail {

// One per heap, passed to Duktape as the heap's user data: the time-out of the running call, the
// heap's allocation account and the memory its blocks come from. It outlives the Duktape heap.
struct HeapHooks {
  bool deadlineArmed = false;
  std::chrono::steady_clock::time_point deadline{};
  std::size_t allocated = 0;
  // Set as the heap is destroyed: where the memory goes back to the system as a whole right
  // after, the engine's block-by-block frees are skipped (and stay counted, so that code run
  // during the tear-down still meets the ceiling).
  bool tearingDown = false;
  EngineHeap memory;
};

// Duktape's allocation functions over the hooks' EngineHeap, refusing past a fixed total so that a
// script that grows a string or an array without end gets an error instead of ending the process.
void* EngineAlloc(void* udata, std::size_t size) noexcept;
void* EngineRealloc(void* udata, void* block, std::size_t size) noexcept;
void EngineFree(void* udata, void* block) noexcept;

// Whether `bytes` more fit under the heap's ceiling beside what the heap holds now. Work the host
// does outside the heap on the heap's behalf (converting a result's text) is counted against the
// same ceiling, so one call never holds more than the ceiling allows in and out of the engine.
[[nodiscard]] bool HeapHasRoomFor(const HeapHooks& hooks, std::size_t bytes) noexcept;

// Running out of memory on demand, so that tests can reach every failing allocation: while a gate
// is set on a thread, each allocation and each growing reallocation of the heaps used on that
// thread asks it first, and fails when it answers false. nullptr removes the gate.
using AllocationGate = bool (*)(void* context) noexcept;
void SetAllocationGate(AllocationGate gate, void* context) noexcept;

// Arms the time-out (timeoutMs < 0: none) and the stack budget for one call; the previous
// arming comes back when the scope ends, so a call made from inside a call keeps the outer one.
class CallScope {
 public:
  CallScope(HeapHooks& hooks, long timeoutMs) noexcept;
  ~CallScope();
  CallScope(const CallScope&) = delete;
  CallScope& operator=(const CallScope&) = delete;

 private:
  HeapHooks& hooks_;
  bool savedArmed_;
  std::chrono::steady_clock::time_point savedDeadline_;
  const char* savedStackBase_;
};

}  // namespace script_detail
