// The memory one engine heap's blocks come from. On Windows each engine gets a private Win32
// heap, destroyed with the engine: everything the engine held goes back to the system at once,
// instead of staying behind as free space in the process heap, where the program's own
// allocations made meanwhile keep it from being released. Elsewhere the blocks come from malloc.
#pragma once

#include <cstddef>

namespace script_detail {

class EngineHeap {
 public:
  EngineHeap() noexcept;
  ~EngineHeap();
  EngineHeap(const EngineHeap&) = delete;
  EngineHeap& operator=(const EngineHeap&) = delete;

  // The usual contract of malloc, realloc and free: nullptr when there is no room (and, for
  // Reallocate, the old block left as it was); size is never 0. A block's size as it was asked
  // for comes back with it.
  [[nodiscard]] void* Allocate(std::size_t size) noexcept;
  [[nodiscard]] void* Reallocate(void* block, std::size_t oldSize, std::size_t size) noexcept;
  void Release(void* block, std::size_t size) noexcept;
  // Whether destroying this heap gives back every block it still holds, so that releasing each
  // one first is wasted work.
  [[nodiscard]] bool ReleasesAllAtOnce() const noexcept;

 private:
  // Windows: the heap's handle, nullptr if it could not be made (every allocation then fails,
  // so the engine is not created), and the small blocks given back, kept for reuse by size
  // class (in 16-byte steps up to 512 bytes). Unused elsewhere.
  [[maybe_unused]] void* handle_ = nullptr;
  [[maybe_unused]] void* reusable_[32] = {};
};

}  // namespace script_detail
