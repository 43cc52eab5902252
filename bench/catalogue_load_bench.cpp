// The catalogue's whole way from the account file's bytes to the list's entries, per account,
// for growing files, both the benchmark's own file and one as current clients write it; beside it,
// as the floor, the same bytes made into JSON text and parsed once by the engine's own JSON.parse
// in an engine made for it, with nothing read back.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "catalogue/account_list.h"
#include "catalogue/catalogue_from_bytes.h"
#include "platform/script/script_host.h"
#include "tests/support/account_files.h"
#include "tests/support/current_client_file.h"

namespace {

// An account file as the client writes it; the last account is the most recent one, so the
// labels are filled once, as at a real start.
ByteSet AccountFile(int accounts) {
  std::vector<account_files::Entry> entries;
  for (int i = 0; i < accounts; ++i) {
    const std::string n = std::to_string(i);
    entries.push_back(account_files::Account(
        std::to_string(76561190000000000LL + i), "account_" + n, "昵称 " + n,
        i % 4 == 3 ? "0" : "1", i == accounts - 1 ? "1" : "0", std::to_string(1525000000 + i)));
  }
  return account_files::Bytes(account_files::File(entries));
}

// The same number of accounts as a current client writes them: `MostRecent` matches no read of
// the window's, so nothing is selected and the labels keep their captions.
ByteSet CurrentClientFile(int accounts) {
  std::vector<account_files::Entry> entries;
  for (int i = 0; i < accounts; ++i) {
    entries.push_back(account_files::CurrentClientAccount(
        std::to_string(76561190000000000LL + i), "account_" + std::to_string(i),
        account_files::CurrentClientPersona(i), i % 4 == 3 ? "0" : "1",
        i == accounts - 1 ? "1" : "0", std::to_string(1525000000 + i)));
  }
  return account_files::Bytes(account_files::File(entries));
}

class MemoryList final : public catalogue::ListView {
 public:
  void AddItem(const Text& item) override { items.push_back(item); }
  int ItemCount() const override { return static_cast<int>(items.size()); }
  int CurrentItem() const override { return current; }
  void CurrentItem(int index) override { current = index; }
  Text ItemText(int index) const override {
    return index >= 1 && index <= ItemCount() ? items[index - 1] : Text();
  }
  std::vector<Text> items;
  int current = 0;
};

class MemoryLabel final : public catalogue::LabelView {
 public:
  void SetText(const Text& t) override { text = t; }
  Text text;
};

void PerAccount(benchmark::State& state) {
  state.counters["per_account"] = benchmark::Counter(
      static_cast<double>(state.range(0)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void FileToListEntries(benchmark::State& state, const ByteSet& file) {
  for (auto _ : state) {
    const catalogue::CatalogueLoad load = catalogue::CatalogueFromFileBytes(file);
    MemoryList list;
    MemoryLabel nickname;
    MemoryLabel lastLogin;
    catalogue::FillAccountList(load.records, {list, nickname, lastLogin});
    if (!load.parsed || list.items.empty()) state.SkipWithError("the file did not load");
    benchmark::DoNotOptimize(list.items.data());
  }
  PerAccount(state);
}

void BM_CatalogueFileToListEntries(benchmark::State& state) {
  FileToListEntries(state, AccountFile(static_cast<int>(state.range(0))));
}

void BM_CatalogueCurrentClientFile(benchmark::State& state) {
  FileToListEntries(state, CurrentClientFile(static_cast<int>(state.range(0))));
}

// The engine is made inside the loop, as the catalogue makes one for each load: a floor that
// kept one engine for every iteration would leave out a cost that the real way cannot.
void BM_FloorJsonParseOnce(benchmark::State& state) {
  const ByteSet file = AccountFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ScriptHost host;
    if (!host.AddCode("function parseOnce(t) { return JSON.parse(t) !== null; }")) {
      state.SkipWithError("no engine");
      break;
    }
    const ScriptValue parsed = host.Run("parseOnce", {catalogue::JsonTextFromFileBytes(file)});
    if (!parsed.AsBoolean()) state.SkipWithError("JSON.parse rejected the text");
    benchmark::DoNotOptimize(parsed.boolean);
  }
  PerAccount(state);
}

BENCHMARK(BM_CatalogueFileToListEntries)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CatalogueCurrentClientFile)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorJsonParseOnce)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
