// `list --json` of the command line as it runs between reading the account file and writing
// the output: the file read through the key-value reader, the listed accounts picked and the
// JSON array written, for 1,000 and 10,000 accounts. Ten times the accounts should cost about
// ten times the time; the ratio of the two medians is the figure to read.
#include <benchmark/benchmark.h>

#include <string>

#include "cli/account_listing.h"
#include "cli/accounts.h"

namespace {

// An account file as the client writes it, every account remembered, nicknames with Chinese
// text and a quote, one marked most recent.
std::string AccountFile(int count) {
  std::string file = "\"users\"\n{\n";
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    file += "\t\"" + std::to_string(76561190000000000LL + i) + "\"\n\t{\n";
    file += "\t\t\"AccountName\"\t\t\"account_" + n + "\"\n";
    file += "\t\t\"PersonaName\"\t\t\"玩家 \\\"" + n + "\\\"\"\n";
    file += "\t\t\"RememberPassword\"\t\t\"1\"\n";
    file += std::string("\t\t\"MostRecent\"\t\t\"") + (i == count / 2 ? "1" : "0") + "\"\n";
    file += "\t\t\"Timestamp\"\t\t\"" + std::to_string(1600000000 + i) + "\"\n\t}\n";
  }
  return file + "}\n";
}

void BM_ListJson(benchmark::State& state) {
  const std::string file = AccountFile(static_cast<int>(state.range(0)));
  constexpr std::int64_t kOffset = 8LL * 3600 * 10'000'000;  // UTC+8
  for (auto _ : state) {
    cli::AccountsRead read = cli::ReadAccounts(file);
    if (!read.ok) {
      state.SkipWithError("the file did not read");
      break;
    }
    const std::string json =
        cli::ListJson(cli::ListedAccounts(std::move(read.accounts), false), kOffset);
    benchmark::DoNotOptimize(json.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListJson)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
