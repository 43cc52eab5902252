#include "platform/script/engine_heap.h"

#include <cstdlib>

namespace script_detail {

EngineHeap::EngineHeap() noexcept = default;

EngineHeap::~EngineHeap() = default;

void* EngineHeap::Allocate(std::size_t size) noexcept { return std::malloc(size); }

void* EngineHeap::Reallocate(void* block, std::size_t, std::size_t size) noexcept {
  return std::realloc(block, size);
}

void EngineHeap::Release(void* block, std::size_t) noexcept { std::free(block); }

// Blocks come from malloc, which has no heap of the engine's own to give back at once.
bool EngineHeap::ReleasesAllAtOnce() const noexcept { return false; }

}  // namespace script_detail
