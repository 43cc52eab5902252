// The inputs that once ran one call past the time-out or the engine's heap, at full size. Each
// case runs once, in a child process of its own, so that its peak memory is its own: the figures
// are the call's time as a multiple of the 10 s time-out ("timeouts") and the child's peak
// resident memory in MB ("peak_MB"), with the result's length ("result_len") to show what came
// back.

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "json/json_document.h"
#include "json/script_component.h"
#include "platform/script/script_host.h"

namespace {

struct Outcome {
  double seconds = 0;
  double resultLength = 0;
};

// Runs the set-up and then the timed call in a child; the child writes the outcome to a pipe.
void RunInChild(
    benchmark::State& state, const std::function<Text()>& call,
    const std::function<void()>& setUp = [] {}) {
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("pipe");
      return;
    }
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      setUp();
      const auto start = std::chrono::steady_clock::now();
      const Text result = call();
      const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
      const Outcome outcome{took.count(), static_cast<double>(result.size())};
      (void)!write(fds[1], &outcome, sizeof outcome);
      _exit(0);
    }
    close(fds[1]);
    Outcome outcome;
    const bool read = ::read(fds[0], &outcome, sizeof outcome) == sizeof outcome;
    close(fds[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    if (!read) {
      state.SkipWithError("the child ended without an outcome");
      return;
    }
    state.SetIterationTime(outcome.seconds);
    state.counters["timeouts"] = outcome.seconds / (ScriptHost::kDefaultTimeout / 1000.0);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
    state.counters["result_len"] = outcome.resultLength;
  }
}

Text DeepPath(int depth) {
  Text path = "a";
  for (int i = 1; i < depth; ++i) path += ".a";
  return path;
}

// SetString("a[<index>]","x") then ArraySplice("a",0,1): 10^8 and 2^31-2 now write nothing;
// 9,999,999 is the largest index a path may have.
void BM_LongIndexSplice(benchmark::State& state) {
  const Text path = "a[" + std::to_string(state.range(0)) + "]";
  RunInChild(state, [&] {
    JsonDocument document;
    document.SetString(path, "x");
    return std::to_string(document.ArraySplice("a", 0, 1));
  });
}

// The same array, then the whole document's text.
void BM_LongIndexDocumentText(benchmark::State& state) {
  const Text path = "a[" + std::to_string(state.range(0)) + "]";
  RunInChild(state, [&] {
    JsonDocument document;
    document.SetString(path, "x");
    return document.GetDocumentText();
  });
}

// SetString on a dotted path of n steps.
void BM_DeepPathSetString(benchmark::State& state) {
  const Text path = DeepPath(static_cast<int>(state.range(0)));
  RunInChild(state, [&] {
    JsonDocument document;
    document.SetString(path, "x");
    return document.GetJson(path);
  });
}

// FormatCode of 10 MB of commas, and of n opening braces.
void BM_FormatCommas(benchmark::State& state) {
  const Text code(static_cast<std::size_t>(state.range(0)), ',');
  RunInChild(state, [&] { return ScriptComponent().FormatCode(code); });
}

void BM_FormatBraces(benchmark::State& state) {
  const Text code(static_cast<std::size_t>(state.range(0)), '{');
  RunInChild(state, [&] { return ScriptComponent().FormatCode(code); });
}

// A native join over an array of n places, through Unpack.
void BM_UnpackJoin(benchmark::State& state) {
  const Text code = "var x=[];x.length=" + std::to_string(state.range(0)) + ";x.join('').length";
  RunInChild(state, [&] { return ScriptComponent().Unpack(code); });
}

// Parse of {"k0":1,...,"k<n-1>":1,}: a trailing comma, so the lenient reader; the result is the
// member count, empty when the text was refused. 340,000 members are some 4.07 M characters,
// just within the 4 Mi characters the lenient reader takes; 400,000 are past them.
void BM_ParseTrailingComma(benchmark::State& state) {
  Text text = "{";
  for (std::int64_t i = 0; i < state.range(0); ++i) text += "\"k" + std::to_string(i) + "\":1,";
  text += "}";
  RunInChild(state, [&] {
    JsonDocument document;
    const bool parsed = document.Parse(text);
    return parsed ? std::to_string(document.GetCount("")) : Text();
  });
}

#define BOUNDS_BENCHMARK(name) \
  BENCHMARK(name)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)

BOUNDS_BENCHMARK(BM_LongIndexSplice)->Arg(9999999)->Arg(100000000)->Arg(2147483646);
BOUNDS_BENCHMARK(BM_LongIndexDocumentText)->Arg(9999999)->Arg(100000000);
BOUNDS_BENCHMARK(BM_DeepPathSetString)->Arg(40)->Arg(400)->Arg(1000);
BOUNDS_BENCHMARK(BM_FormatCommas)->Arg(10 * 1000 * 1000);
BOUNDS_BENCHMARK(BM_FormatBraces)->Arg(10000);
BOUNDS_BENCHMARK(BM_UnpackJoin)->Arg(100000000)->Arg(1000000000);
BOUNDS_BENCHMARK(BM_ParseTrailingComma)->Arg(60000)->Arg(100000)->Arg(340000)->Arg(400000);

}  // namespace
