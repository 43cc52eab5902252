/*
 * Collects named start-up times in a fixed, process-wide recorder and writes them out as text
 * once. Marks hold the counter's value at one moment, while spans hold elapsed counts summed by
 * name. Both go through the same switch, an environment variable looked up on first use and
 * remembered, so a run without it takes no times and creates no file. Entries keep the name
 * pointer alone, so a name must stay valid until the writing is done.
 */
#include "platform/win32/startup_phases.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "platform/win32/handles.h"

namespace win32 {
namespace {

constexpr wchar_t kVariable[] = L"TALLOWFEN_STARTUP_PHASES";

struct Entry {
  const char* name = nullptr;
  long long value = 0;
};

// Fixed room, no allocation: recording must cost nothing worth measuring.
struct Recorder {
  bool checked = false;
  bool enabled = false;
  bool written = false;
  std::array<Entry, 16> marks{};
  std::size_t markCount = 0;
  std::array<Entry, 8> spans{};
  std::size_t spanCount = 0;
};

Recorder& TheRecorder() noexcept {
  static Recorder recorder;
  return recorder;
}

bool Enabled() noexcept {
  Recorder& recorder = TheRecorder();
  if (!recorder.checked) {
    // With no buffer the call returns the size needed, so any result above 0 means the variable is
    // set.
    recorder.checked = true;
    recorder.enabled = ::GetEnvironmentVariableW(kVariable, nullptr, 0) > 0;
  }
  return recorder.enabled;
}

long long Now() noexcept {
  LARGE_INTEGER counter{};
  ::QueryPerformanceCounter(&counter);
  return counter.QuadPart;
}

}  // namespace

void MarkStartupPhase(const char* name) noexcept {
  if (!Enabled()) return;
  Recorder& recorder = TheRecorder();
  if (recorder.markCount == recorder.marks.size()) return;
  recorder.marks[recorder.markCount++] = Entry{name, Now()};
}

StartupSpan::StartupSpan(const char* name) noexcept : name_(name), start_(Enabled() ? Now() : 0) {}

StartupSpan::~StartupSpan() {
  if (!Enabled()) return;
  const long long elapsed = Now() - start_;
  Recorder& recorder = TheRecorder();
  for (std::size_t i = 0; i < recorder.spanCount; ++i) {
    // Names are compared by text, since equal literals may have different addresses: two "fonts"
    // spans of 300 and 200 counts end up as one of 500.
    if (std::strcmp(recorder.spans[i].name, name_) == 0) {
      recorder.spans[i].value += elapsed;
      return;
    }
  }
  // With eight names held, a ninth is dropped, but the eight go on adding up.
  if (recorder.spanCount < recorder.spans.size())
    recorder.spans[recorder.spanCount++] = Entry{name_, elapsed};
}

// One line per entry: "frequency <counts a second>", "mark <name> <counter>", "span <name>
// <counts>".
void WriteStartupPhases() noexcept {
  if (!Enabled()) return;
  Recorder& recorder = TheRecorder();
  if (recorder.written) return;
  recorder.written = true;

  wchar_t path[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableW(kVariable, path, MAX_PATH);
  // A path that doesn't fit yields the size it needs, so a length of MAX_PATH or more means the
  // buffer holds no usable path.
  if (length == 0 || length >= MAX_PATH) return;
  const UniqueFileHandle file(::CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                            FILE_ATTRIBUTE_NORMAL, nullptr));
  if (!file) return;

  LARGE_INTEGER frequency{};
  ::QueryPerformanceFrequency(&frequency);
  std::array<char, 2048> text{};
  int used = std::snprintf(text.data(), text.size(), "frequency %lld\n", frequency.QuadPart);
  const auto append = [&](const char* kind, const Entry& entry) {
    // snprintf returns the length it wanted, so used can pass the buffer's size; the subtraction
    // below would then wrap around.
    if (used < 0 || static_cast<std::size_t>(used) >= text.size()) return;
    used += std::snprintf(text.data() + used, text.size() - static_cast<std::size_t>(used),
                          "%s %s %lld\n", kind, entry.name, entry.value);
  };
  for (std::size_t i = 0; i < recorder.markCount; ++i) append("mark", recorder.marks[i]);
  for (std::size_t i = 0; i < recorder.spanCount; ++i) append("span", recorder.spans[i]);
  if (used <= 0) return;
  // A cut text ends in a terminator that isn't written: used at 2100 gives 2047 bytes.
  const DWORD size =
      static_cast<DWORD>(std::min<std::size_t>(static_cast<std::size_t>(used), text.size() - 1));
  DWORD written = 0;
  ::WriteFile(file.get(), text.data(), size, &written, nullptr);
}

}  // namespace win32
