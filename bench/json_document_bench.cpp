// The JSON document as the account catalogue uses it: construction, one Parse of the converted
// account file, one GetKeys of the root, five GetText per account, destruction. Documents of 10
// to 10,000 accounts; the cost must grow with the number of accounts and no faster.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "json/json_document.h"
#include "json/setup_script.h"
#include "platform/script/script_host.h"

namespace {

// The converted account file's layout: LF line ends, tabs, one object per account under its
// 17-digit key, the members the Steam client writes.
Text AccountFileJson(int accounts) {
  Text json = "\n{\n";
  for (int i = 0; i < accounts; ++i) {
    const std::string n = std::to_string(i);
    json += "\t\"" + std::to_string(76561190000000000LL + 101 * i) + "\":\n\t{\n";
    json += "\t\t\"AccountName\":\t\t\"account_" + n + "\",\n";
    json += "\t\t\"PersonaName\":\t\t\"Persona " + n + "\",\n";
    json += "\t\t\"RememberPassword\":\t\t\"1\",\n";
    json += "\t\t\"WantsOfflineMode\":\t\t\"0\",\n";
    json += "\t\t\"SkipOfflineModeWarning\":\t\t\"0\",\n";
    json += "\t\t\"AllowAutoLogin\":\t\t\"1\",\n";
    json += "\t\t\"mostrecent\":\t\t\"" + std::string(i == 0 ? "1" : "0") + "\",\n";
    json += "\t\t\"Timestamp\":\t\t\"" + std::to_string(1700000000 + i) + "\"\n";
    json += i + 1 < accounts ? "\t},\n" : "\t}\n";
  }
  json += "}\n";
  return json;
}

constexpr const char* kFields[] = {".AccountName", ".PersonaName", ".RememberPassword",
                                   ".mostrecent", ".Timestamp"};

void BM_CatalogueLoad(benchmark::State& state) {
  const int accounts = static_cast<int>(state.range(0));
  const Text json = AccountFileJson(accounts);
  std::size_t texts = 0;
  for (auto _ : state) {
    JsonDocument document;
    const bool parsed = document.Parse(json);
    benchmark::DoNotOptimize(parsed);
    std::vector<Text> keys;
    document.GetKeys(Text(), keys);
    for (const Text& key : keys) {
      for (const char* field : kFields) {
        Text value = document.GetText(key + field);
        texts += value.size();
        benchmark::DoNotOptimize(value);
      }
    }
    if (keys.size() != static_cast<std::size_t>(accounts)) {
      state.SkipWithError("GetKeys gave the wrong number of accounts");
      break;
    }
  }
  benchmark::DoNotOptimize(texts);
  state.SetComplexityN(accounts);
  state.counters["per_account"] = benchmark::Counter(
      static_cast<double>(accounts),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_CatalogueLoad)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Construction alone: the engine heap and the set-up script (json2.js) it runs.
void BM_Construction(benchmark::State& state) {
  for (auto _ : state) {
    JsonDocument document;
    benchmark::DoNotOptimize(&document);
  }
}
BENCHMARK(BM_Construction)->Unit(benchmark::kMicrosecond);

// One GetText in a loaded document: the same in a small document as in a large one.
void BM_GetText(benchmark::State& state) {
  const int accounts = static_cast<int>(state.range(0));
  JsonDocument document;
  if (!document.Parse(AccountFileJson(accounts))) {
    state.SkipWithError("Parse failed");
    return;
  }
  const Text path = std::to_string(76561190000000000LL + 101 * (accounts / 2)) + ".AccountName";
  for (auto _ : state) {
    Text value = document.GetText(path);
    benchmark::DoNotOptimize(value);
  }
}
BENCHMARK(BM_GetText)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Member names that look like array indices, in descending order. They are listed in the order
// they were written, like any other name; every query that enumerates the members (GetKeys's
// for-in, the stringify behind GetText) runs in native code that the time-out cannot stop, so it
// must stay linear. The bound is the one the document promises: a second for 160,000 names.
Text IndexLikeNamesJson(int names) {
  Text json = "{";
  for (int i = names; i >= 1; --i) {
    json += "\"" + std::to_string(i) + "\":" + std::to_string(i % 10);
    if (i > 1) json += ",";
  }
  json += "}";
  return json;
}

constexpr auto kIndexLikeBound = std::chrono::seconds(1);

template <typename Query>
void IndexLikeNames(benchmark::State& state, Query query) {
  JsonDocument document;
  if (!document.Parse(IndexLikeNamesJson(static_cast<int>(state.range(0))))) {
    state.SkipWithError("Parse failed");
    return;
  }
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const bool answered = query(document);
    const auto took = std::chrono::steady_clock::now() - start;
    if (took > kIndexLikeBound) {
      state.SkipWithError("one query took longer than a second");
      break;
    }
    if (!answered) {
      state.SkipWithError("the query gave the wrong answer");
      break;
    }
  }
  state.SetComplexityN(state.range(0));
}

void BM_IndexLikeNamesGetKeys(benchmark::State& state) {
  const std::size_t names = static_cast<std::size_t>(state.range(0));
  IndexLikeNames(state, [names](JsonDocument& document) {
    std::vector<Text> keys;
    document.GetKeys(Text(), keys);
    return keys.size() == names && keys.front() == std::to_string(names) && keys.back() == "1";
  });
}
BENCHMARK(BM_IndexLikeNamesGetKeys)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

void BM_IndexLikeNamesGetText(benchmark::State& state) {
  const Text first = "{\"" + std::to_string(state.range(0)) + "\":";
  IndexLikeNames(state, [&first](JsonDocument& document) {
    const Text text = document.GetText(Text());
    return text.compare(0, first.size(), first) == 0 && text.ends_with(",\"1\":1}");
  });
}
BENCHMARK(BM_IndexLikeNamesGetText)
    ->Arg(10000)
    ->Arg(40000)
    ->Arg(160000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// The document's JSON functions beside json2.js's own and the engine's own, on the converted
// account file: parse of the text, and stringify of the parsed value. Each engine is set up as
// the document's is, or with only json2.js (the engine's JSON removed first), or bare.
enum class JsonKind { Document, Json2, Engine };

bool SetUpJson(ScriptHost& host, JsonKind kind) {
  switch (kind) {
    case JsonKind::Document:
      return host.AddCode(JsonAsideScript()) && host.AddCode(SetupScript()) &&
             host.AddCode(DocumentJsonScript());
    case JsonKind::Json2:
      return host.ExecuteStatement("JSON = undefined;") && host.AddCode(SetupScript());
    case JsonKind::Engine:
      return true;
  }
  return false;
}

// trailingComma: the same text with a comma after its last member, which only json2.js accepts,
// so the document's parse tries the engine's first and then reads it with json2.js.
void JsonParse(benchmark::State& state, JsonKind kind, bool trailingComma = false) {
  Text json = AccountFileJson(static_cast<int>(state.range(0)));
  if (trailingComma) json.insert(json.size() - 3, ",");
  ScriptHost host;
  if (!SetUpJson(host, kind) ||
      !host.AddCode("function parseOnce__(t) { return JSON.parse(t) !== null; }")) {
    state.SkipWithError("set-up failed");
    return;
  }
  for (auto _ : state) {
    const ScriptValue parsed = host.Run("parseOnce__", {json});
    if (!parsed.AsBoolean()) {
      state.SkipWithError("the text did not parse");
      break;
    }
  }
}

void JsonStringify(benchmark::State& state, JsonKind kind) {
  const Text json = AccountFileJson(static_cast<int>(state.range(0)));
  ScriptHost host;
  if (!SetUpJson(host, kind) ||
      !host.AddCode("var value__ = null; function setValue__(t) { value__ = JSON.parse(t); }"
                    "function stringifyOnce__() { return JSON.stringify(value__).length; }") ||
      (void(host.Run("setValue__", {json})), host.Status() != 0)) {
    state.SkipWithError("set-up failed");
    return;
  }
  for (auto _ : state) {
    const ScriptValue written = host.Run("stringifyOnce__");
    if (written.AsNumber() < static_cast<double>(state.range(0))) {
      state.SkipWithError("nothing was written");
      break;
    }
  }
}

BENCHMARK_CAPTURE(JsonParse, document, JsonKind::Document)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JsonParse, document_trailing_comma, JsonKind::Document, true)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JsonParse, json2_trailing_comma, JsonKind::Json2, true)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JsonParse, json2, JsonKind::Json2)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JsonParse, engine, JsonKind::Engine)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JsonStringify, document, JsonKind::Document)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JsonStringify, json2, JsonKind::Json2)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(JsonStringify, engine, JsonKind::Engine)
    ->Arg(100)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
