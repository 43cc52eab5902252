// How long each step of start-up takes, measured inside the program, for the start-up benchmark.
// Nothing is recorded unless the environment variable TALLOWFEN_STARTUP_PHASES names a file;
// then the marks go to that file once the window is up, as the performance counter stood (the
// counter is one clock for every process, so the benchmark lines them up with its own).
#pragma once

namespace win32 {

// The moment a step ends. `name` is a literal: it is kept, not copied.
void MarkStartupPhase(const char* name) noexcept;

// Adds the time from construction to destruction to the span `name`, for work that happens
// inside another step (and is taken out of it by the reader).
class StartupSpan {
 public:
  explicit StartupSpan(const char* name) noexcept;
  ~StartupSpan();
  StartupSpan(const StartupSpan&) = delete;
  StartupSpan& operator=(const StartupSpan&) = delete;

 private:
  const char* name_;
  long long start_;
};

// Writes the marks and spans, once; later calls do nothing.
void WriteStartupPhases() noexcept;

}  // namespace win32
