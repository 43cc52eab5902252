#include "platform/script/engine_hooks.h"

#include <cstddef>

#include "duktape.h"

namespace script_detail {
namespace {

// How much C stack one engine call may use below the point where the host entered it. Duktape's
// own recursion limits (about a thousand levels of calls, JSON nesting or expression nesting)
// would need more than a Windows thread's 1 MB in their worst case, and sanitised builds use
// several times the stack per frame; with this check deep nesting ends as a RangeError instead.
// 384 KB leaves room on a 1 MB thread for the caller and the error path.
constexpr std::ptrdiff_t kStackBudget = 384 * 1024;

// The engine runs on the thread that made its heap; each thread keeps its own base.
thread_local const char* t_stackBase = nullptr;

const char* CurrentFrame() noexcept {
  // The frame address, not a local's: a sanitiser may move locals to a heap-allocated fake stack.
  return static_cast<const char*>(__builtin_frame_address(0));
}

// The most one heap may hold. Far above what any document of the program needs (a 10 MB JSON
// text takes about a tenth of it), and within a 32-bit process's reach.
constexpr std::size_t kHeapLimit = std::size_t{512} * 1024 * 1024;

// Each block carries its size in front, so the account stays exact through realloc and free.
constexpr std::size_t kHeader = alignof(std::max_align_t) > sizeof(std::size_t)
                                    ? alignof(std::max_align_t)
                                    : sizeof(std::size_t);

std::size_t& BlockSize(void* raw) noexcept { return *static_cast<std::size_t*>(raw); }

thread_local AllocationGate t_gate = nullptr;
thread_local void* t_gateContext = nullptr;

bool GateRefuses() noexcept { return t_gate != nullptr && !t_gate(t_gateContext); }

}  // namespace

void SetAllocationGate(AllocationGate gate, void* context) noexcept {
  t_gate = gate;
  t_gateContext = context;
}

void* EngineAlloc(void* udata, std::size_t size) noexcept {
  auto& hooks = *static_cast<HeapHooks*>(udata);
  if (size > kHeapLimit - hooks.allocated || GateRefuses()) return nullptr;
  void* raw = hooks.memory.Allocate(kHeader + size);
  if (raw == nullptr) return nullptr;
  BlockSize(raw) = size;
  hooks.allocated += size;
  return static_cast<char*>(raw) + kHeader;
}

void* EngineRealloc(void* udata, void* block, std::size_t size) noexcept {
  if (block == nullptr) return size == 0 ? nullptr : EngineAlloc(udata, size);
  if (size == 0) {
    EngineFree(udata, block);
    return nullptr;
  }
  auto& hooks = *static_cast<HeapHooks*>(udata);
  void* raw = static_cast<char*>(block) - kHeader;
  const std::size_t old = BlockSize(raw);
  if (size > old && (size - old > kHeapLimit - hooks.allocated || GateRefuses())) return nullptr;
  void* grown = hooks.memory.Reallocate(raw, kHeader + old, kHeader + size);
  if (grown == nullptr) return nullptr;  // the old block stays valid, as Duktape expects
  hooks.allocated = hooks.allocated - old + size;
  BlockSize(grown) = size;
  return static_cast<char*>(grown) + kHeader;
}

bool HeapHasRoomFor(const HeapHooks& hooks, std::size_t bytes) noexcept {
  return hooks.allocated <= kHeapLimit && bytes <= kHeapLimit - hooks.allocated;
}

void EngineFree(void* udata, void* block) noexcept {
  if (block == nullptr) return;
  auto& hooks = *static_cast<HeapHooks*>(udata);
  if (hooks.tearingDown && hooks.memory.ReleasesAllAtOnce()) return;
  void* raw = static_cast<char*>(block) - kHeader;
  const std::size_t size = BlockSize(raw);
  hooks.allocated -= size;
  hooks.memory.Release(raw, kHeader + size);
}

CallScope::CallScope(HeapHooks& hooks, long timeoutMs) noexcept
    : hooks_(hooks),
      savedArmed_(hooks.deadlineArmed),
      savedDeadline_(hooks.deadline),
      savedStackBase_(t_stackBase) {
  if (timeoutMs >= 0) {
    hooks_.deadlineArmed = true;
    hooks_.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  } else {
    hooks_.deadlineArmed = false;
  }
  if (t_stackBase == nullptr) t_stackBase = CurrentFrame();
}

CallScope::~CallScope() {
  hooks_.deadlineArmed = savedArmed_;
  hooks_.deadline = savedDeadline_;
  t_stackBase = savedStackBase_;
}

}  // namespace script_detail

// Called by the bytecode executor every few thousand instructions. Once the deadline has passed it
// keeps answering true; Duktape then checks before every instruction, so the RangeError it throws
// runs through every catch and finally of the script without one of them running.
extern "C" int tallowfen_duk_exec_timeout_check(void* udata) {
  auto* hooks = static_cast<const script_detail::HeapHooks*>(udata);
  if (hooks == nullptr || !hooks->deadlineArmed) return 0;
  return std::chrono::steady_clock::now() >= hooks->deadline ? 1 : 0;
}

// Called by Duktape on entry to calls, the compiler's recursion, JSON and regular expressions.
// Outside a host call (no base recorded) there is nothing to measure against.
extern "C" int tallowfen_duk_native_stack_check(void) {
  using script_detail::t_stackBase;
  if (t_stackBase == nullptr) return 0;
  const std::ptrdiff_t used = t_stackBase - script_detail::CurrentFrame();
  return (used > script_detail::kStackBudget || used < -script_detail::kStackBudget) ? 1 : 0;
}
