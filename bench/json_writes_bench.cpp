// Writes by path into one growing document: SetString of n new members "k<i>.v", each making
// its container object on the way, then the laid-out text of the result. Neither cost per
// member may grow with the document.

#include <benchmark/benchmark.h>

#include <string>

#include "json/json_document.h"

namespace {

void BM_SetStringNewMembers(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    {
      JsonDocument document;
      state.ResumeTiming();
      for (int i = 0; i < members; ++i) {
        document.SetString("k" + std::to_string(i) + ".v", "value");
      }
      state.PauseTiming();
      if (document.GetCount("") != members) {
        state.SkipWithError("SetString did not make every member");
      }
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * members);
  state.counters["per_write"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * members,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SetStringNewMembers)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The laid-out text of the document those writes make.
void BM_LaidOutDocumentText(benchmark::State& state) {
  const int members = static_cast<int>(state.range(0));
  JsonDocument document;
  for (int i = 0; i < members; ++i) document.SetString("k" + std::to_string(i) + ".v", "value");
  std::size_t bytes = 0;
  for (auto _ : state) {
    const Text text = document.GetDocumentText(true);
    if (text.empty()) state.SkipWithError("no laid-out text");
    bytes = text.size();
  }
  state.SetItemsProcessed(state.iterations() * members);
  state.counters["bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_LaidOutDocumentText)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
