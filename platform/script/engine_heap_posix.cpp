/*
 * Passes each request straight to the C library and keeps no record of blocks, so destroying the
 * heap frees none still held.
 */
#include "platform/script/engine_heap.h"

#include <cstdlib>

namespace script_detail {

EngineHeap::EngineHeap() noexcept = default;

EngineHeap::~EngineHeap() = default;

void* EngineHeap::Allocate(std::size_t size) noexcept { return std::malloc(size); }

void* EngineHeap::Reallocate(void* block, std::size_t size) noexcept {
  return std::realloc(block, size);
}

void EngineHeap::Release(void* block) noexcept { std::free(block); }

}  // namespace script_detail
