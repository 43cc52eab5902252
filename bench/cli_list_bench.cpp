// `list --json` of the command line as it runs between reading the account file and writing
// the output: the file read through the key-value reader, the listed accounts picked and the
// JSON array made in the pieces the command writes, for 1,000, 10,000 and 100,000 accounts. Ten
// times the accounts should cost about ten times the time; the ratio of the two medians is the
// figure to read.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/account_file.h"
#include "cli/account_listing.h"
#include "cli/accounts.h"

namespace {

void BM_ListJson(benchmark::State& state) {
  const std::string file = bench_files::AccountFile(static_cast<int>(state.range(0)));
  constexpr std::int64_t kOffset = 8LL * 3600 * 10'000'000;  // UTC+8
  for (auto _ : state) {
    cli::AccountsRead read = cli::ReadAccounts(file);
    if (!read.ok) {
      state.SkipWithError("the file did not read");
      break;
    }
    // As the command writes it: in pieces, each handed on as it is made.
    std::size_t written = 0;
    cli::WriteListJson(cli::ListedAccounts(std::move(read.accounts), false), kOffset,
                       [&written](std::string_view piece) {
                         benchmark::DoNotOptimize(piece.data());
                         written += piece.size();
                       });
    benchmark::DoNotOptimize(written);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ListJson)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
