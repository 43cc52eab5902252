// Ctrl+C and Ctrl+Break held back while a step that must finish or be undone runs: the console
// program's counterpart of the signals the POSIX side holds during the same step.
#pragma once

namespace win32 {

// While it lives, Ctrl+C and Ctrl+Break do not end the program; one that came meanwhile ends it
// when the object goes, as it would have at once.
class InterruptsHeld {
 public:
  InterruptsHeld() noexcept;
  ~InterruptsHeld();
  InterruptsHeld(const InterruptsHeld&) = delete;
  InterruptsHeld& operator=(const InterruptsHeld&) = delete;
};

}  // namespace win32
