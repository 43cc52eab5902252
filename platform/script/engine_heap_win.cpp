#include "platform/script/engine_heap.h"

#include <windows.h>

namespace script_detail {

// An engine runs on one thread at a time, so its heap takes no lock. It starts small and grows
// as the engine asks; blocks past the heap's own size limit get their own pages from the system.
EngineHeap::EngineHeap() noexcept : handle_(::HeapCreate(HEAP_NO_SERIALIZE, 0, 0)) {}

EngineHeap::~EngineHeap() {
  if (handle_ != nullptr) ::HeapDestroy(handle_);
}

void* EngineHeap::Allocate(std::size_t size) noexcept {
  return handle_ != nullptr ? ::HeapAlloc(handle_, 0, size) : nullptr;
}

void* EngineHeap::Reallocate(void* block, std::size_t size) noexcept {
  return handle_ != nullptr ? ::HeapReAlloc(handle_, 0, block, size) : nullptr;
}

void EngineHeap::Release(void* block) noexcept {
  if (handle_ != nullptr) ::HeapFree(handle_, 0, block);
}

bool EngineHeap::ReleasesAllAtOnce() const noexcept { return handle_ != nullptr; }

}  // namespace script_detail
