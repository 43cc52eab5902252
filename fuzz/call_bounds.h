// Every call a harness makes into our code runs under a watch: the input fails
// when one call takes longer than twice the time-out it runs under, or when
// what the process holds grows by more than the engine heap's ceiling while it
// runs. The engine stops its own work at the time-out and refuses to grow its
// heap past the ceiling, so either one is a step of ours (or a native loop of
// the engine's) that nothing bounds.
//
// What the process holds is counted by the sanitiser's allocation hooks, which
// see every block the process allocates and frees, the engine's included.
#pragma once

#include <sanitizer/allocator_interface.h>

#include <chrono>
#include <cstddef>
#include <cstdio>
#include <utility>

#include "fuzz/fuzz_check.h"
#include "platform/script/script_host.h"

namespace fuzz {

// The engine heap's ceiling (platform/script/engine_hooks.cpp).
constexpr std::size_t kHeapCeiling = std::size_t{512} * 1024 * 1024;

// Bytes held now, and the most held since the last Watch began.
struct HeldBytes {
  std::size_t now = 0;
  std::size_t peak = 0;
};

inline HeldBytes& Held() noexcept {
  static HeldBytes held;
  return held;
}

inline void OnAllocate(const volatile void* /*block*/, std::size_t size) noexcept {
  HeldBytes& held = Held();
  held.now += size;
  if (held.now > held.peak) held.peak = held.now;
}

inline void OnFree(const volatile void* block) noexcept {
  HeldBytes& held = Held();
  // The size comes from the allocator; a block allocated before the hooks were
  // in place may be larger than what is counted, so the count never goes below
  // zero.
  const std::size_t size = __sanitizer_get_allocated_size(const_cast<const void*>(block));
  held.now = size < held.now ? held.now - size : 0;
}

inline void InstallAllocationHooks() noexcept {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree) != 0;
  FUZZ_CHECK(installed);
}

// Runs call() and checks its time and its growth; gives what call() gives.
// `what` names the call in the report.
template <typename Call>
decltype(auto) Watch(const char* what, Call&& call, long timeoutMs = ScriptHost::kDefaultTimeout) {
  InstallAllocationHooks();
  HeldBytes& held = Held();
  held.peak = held.now;
  // Checked when the call has returned (or thrown, which none of ours does).
  struct Check {
    const char* name;
    long limitMs;
    std::size_t heldBefore;
    std::chrono::steady_clock::time_point began;
    ~Check() {
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now() - began)
                            .count();
      const std::size_t grew = Held().peak - heldBefore;
      if (took > 2 * limitMs || grew > kHeapCeiling) {
        std::fprintf(stderr, "%s took %lld ms (time-out %ld ms) and grew by %zu bytes\n", name,
                     static_cast<long long>(took), limitMs, grew);
        FUZZ_CHECK(took <= 2 * limitMs && grew <= kHeapCeiling);
      }
    }
  } check{what, timeoutMs, held.now, std::chrono::steady_clock::now()};
  return std::forward<Call>(call)();
}

}  // namespace fuzz

// One watched call: FUZZ_BOUNDED(document.Parse(text)).
#define FUZZ_BOUNDED(call) ::fuzz::Watch(#call, [&]() -> decltype(auto) { return call; })
