// FormatCode as the JSON document's laid-out text uses it: mode 0, style 1, on the compact JSON
// text of a converted account file of about 10 KB, 100 KB and 1 MB. The cost must grow with the
// text's length and no faster (compare the 1 MB and 100 KB times).

#include <benchmark/benchmark.h>

#include <string>

#include "json/script_component.h"

namespace {

// What JSON.stringify gives of the converted account file: one object per account under its
// 17-digit key, the members the Steam client writes, no blanks. Accounts are added until the
// text holds at least `bytes`.
Text CompactAccountJson(std::size_t bytes) {
  Text json = "{";
  for (int i = 0; json.size() < bytes; ++i) {
    const std::string n = std::to_string(i);
    if (i > 0) json += ",";
    json += "\"" + std::to_string(76561190000000000LL + 101 * i) + "\":{";
    json += "\"AccountName\":\"account_" + n + "\",";
    json += "\"PersonaName\":\"Persona " + n + "\",";
    json += "\"RememberPassword\":\"1\",";
    json += "\"WantsOfflineMode\":\"0\",";
    json += "\"SkipOfflineModeWarning\":\"0\",";
    json += "\"AllowAutoLogin\":\"1\",";
    json += "\"mostrecent\":\"" + std::string(i == 0 ? "1" : "0") + "\",";
    json += "\"Timestamp\":\"" + std::to_string(1700000000 + i) + "\"}";
  }
  json += "}";
  return json;
}

void BM_FormatCodeAccountJson(benchmark::State& state) {
  const Text json = CompactAccountJson(static_cast<std::size_t>(state.range(0)));
  ScriptComponent component;
  for (auto _ : state) {
    Text laidOut = component.FormatCode(json);
    if (laidOut.size() <= json.size()) {
      state.SkipWithError("FormatCode gave no laid-out text");
      break;
    }
    benchmark::DoNotOptimize(laidOut);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(json.size()));
  state.SetComplexityN(static_cast<int64_t>(json.size()));
}
BENCHMARK(BM_FormatCodeAccountJson)
    ->Arg(10 * 1024)
    ->Arg(100 * 1024)
    ->Arg(1024 * 1024)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace
