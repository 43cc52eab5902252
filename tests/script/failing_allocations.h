// Running out of memory on purpose: a gate over the engines' allocations on this thread that
// counts them and refuses the chosen one, or every one from it on, for as long as a scope holds it.
#pragma once

#include <cstddef>

#include "platform/script/engine_hooks.h"

struct FailingAllocations {
  std::size_t seen = 0;
  std::size_t failAt = 0;  // 0: refuse none
  bool andAfter = false;

  static bool Gate(void* context) noexcept {
    auto& self = *static_cast<FailingAllocations*>(context);
    ++self.seen;
    if (self.failAt == 0 || self.seen < self.failAt) return true;
    return self.andAfter ? false : self.seen != self.failAt;
  }
};

class GateScope {
 public:
  explicit GateScope(FailingAllocations& allocations) noexcept {
    script_detail::SetAllocationGate(&FailingAllocations::Gate, &allocations);
  }
  ~GateScope() { script_detail::SetAllocationGate(nullptr, nullptr); }
  GateScope(const GateScope&) = delete;
  GateScope& operator=(const GateScope&) = delete;
};
