// A pause that keeps the window alive: the thread's messages are dispatched while it lasts, so
// the window paints and its controls answer. The switch uses it to give an ended client time to
// go away.
#pragma once

#include <cstdint>

namespace ui {

void WaitDispatchingMessages(std::uint32_t milliseconds) noexcept;

}  // namespace ui
