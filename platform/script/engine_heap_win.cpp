#include "platform/script/engine_heap.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace script_detail {
namespace {

// The engine makes and drops small blocks by the hundred thousand (a string and its buffer for
// every string it parses), and a call into the system heap for each costs more than the work
// itself under Wine. Small blocks given back are kept in a list per size class and handed out
// again; they stay part of the heap, so destroying it still gives everything back at once.
constexpr std::size_t kStep = 16;
constexpr std::size_t kClasses = 32;
constexpr std::size_t kLargestReused = kStep * kClasses;

// Sizes 1 to 16 are class 0, 17 to 32 class 1, and so on.
std::size_t ClassOf(std::size_t size) noexcept { return (size - 1) / kStep; }

bool Reused(std::size_t size) noexcept { return size <= kLargestReused; }

}  // namespace

// An engine runs on one thread at a time, so its heap takes no lock. It starts small and grows
// as the engine asks; blocks past the heap's own size limit get their own pages from the system.
EngineHeap::EngineHeap() noexcept : handle_(::HeapCreate(HEAP_NO_SERIALIZE, 0, 0)) {}

EngineHeap::~EngineHeap() {
  if (handle_ != nullptr) ::HeapDestroy(handle_);
}

void* EngineHeap::Allocate(std::size_t size) noexcept {
  if (handle_ == nullptr) return nullptr;
  if (!Reused(size)) return ::HeapAlloc(handle_, 0, size);
  void*& first = reusable_[ClassOf(size)];
  if (first != nullptr) {
    void* block = first;
    std::memcpy(&first, block, sizeof first);  // the next one in the list
    return block;
  }
  return ::HeapAlloc(handle_, 0, (ClassOf(size) + 1) * kStep);
}

void* EngineHeap::Reallocate(void* block, std::size_t oldSize, std::size_t size) noexcept {
  if (handle_ == nullptr) return nullptr;
  if (!Reused(oldSize) && !Reused(size)) return ::HeapReAlloc(handle_, 0, block, size);
  if (Reused(oldSize) && Reused(size) && ClassOf(oldSize) == ClassOf(size)) return block;
  void* moved = Allocate(size);
  if (moved == nullptr) return nullptr;
  std::memcpy(moved, block, std::min(oldSize, size));
  Release(block, oldSize);
  return moved;
}

void EngineHeap::Release(void* block, std::size_t size) noexcept {
  if (handle_ == nullptr) return;
  if (!Reused(size)) {
    ::HeapFree(handle_, 0, block);
    return;
  }
  void*& first = reusable_[ClassOf(size)];
  std::memcpy(block, &first, sizeof first);
  first = block;
}

bool EngineHeap::ReleasesAllAtOnce() const noexcept { return handle_ != nullptr; }

}  // namespace script_detail
