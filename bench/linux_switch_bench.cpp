// What the native tallowfen adds to the Linux client's own shut-down and start: the fake client
// asked to exit by its launcher alone, against a whole switch that ends it, writes the files
// and starts it again; and a switch with no client to end. Then list, switch and new with no
// client to end, on account files of 1,000 to 100,000 accounts: each should grow with the file
// and no faster, and a switch should cost a small multiple of a list on the same file.
// TALLOWFEN_BENCH_PROGRAM names another build of tallowfen to measure instead of this one.
// Throwaway homes only.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

#include "bench/account_file.h"
#include "steam/linux/detached_start.h"
#include "steam/linux/linux_processes.h"
#include "tests/cli/linux_program.h"

namespace {

linux_test::ProgramRun Run(const linux_test::SteamHome& home, std::vector<std::string> arguments) {
  const char* other = std::getenv("TALLOWFEN_BENCH_PROGRAM");
  arguments.insert(arguments.begin(), other ? other : linux_test::ProgramPath());
  return linux_test::RunProgram(home, arguments);
}

struct Home {
  linux_test::SteamHome home;
  std::string folder = home.Home() + "/.local/share/Steam";
  std::string registry = home.Home() + "/.steam/registry.vdf";
  std::string canonical;
  explicit Home(const std::string& loginUsers = linux_test::kLoginUsers) {
    home.InstallClient(folder, registry, loginUsers);
    test_support::WriteTextFile(registry, linux_test::kRegistry);
    canonical = std::filesystem::canonical(folder).string();
  }
  void EndClient() {
    steam::SignalClientProcesses(canonical, SIGKILL);
    static_cast<void>(steam::AwaitNoClientProcess(canonical, std::chrono::seconds(5),
                                                  std::chrono::milliseconds(1)));
    std::filesystem::remove(folder + "/fake/calls");
  }
};

// The client's own part: its launcher's -shutdown, until no process of it is left.
void BM_ClientShutdownAlone(benchmark::State& state) {
  Home h;
  for (auto _ : state) {
    state.PauseTiming();
    if (!h.home.StartClientIn(h.folder)) state.SkipWithError("the fake client did not start");
    state.ResumeTiming();
    static_cast<void>(steam::StartDetached({h.folder + "/steam.sh", "-shutdown"}, h.folder));
    static_cast<void>(steam::AwaitNoClientProcess(h.canonical, std::chrono::seconds(20),
                                                  std::chrono::milliseconds(1)));
    state.PauseTiming();
    h.EndClient();
    state.ResumeTiming();
  }
}

// A whole switch from the running client to the new one started.
void BM_SwitchEndingTheClient(benchmark::State& state) {
  Home h;
  for (auto _ : state) {
    state.PauseTiming();
    if (!h.home.StartClientIn(h.folder)) state.SkipWithError("the fake client did not start");
    state.ResumeTiming();
    const linux_test::ProgramRun run = Run(h.home, {"switch", "bob"});
    state.PauseTiming();
    if (run.exitCode != 0) state.SkipWithError(run.err.c_str());
    static_cast<void>(linux_test::SteamHome::AwaitStarts(h.folder, 2));
    h.EndClient();
    state.ResumeTiming();
  }
}

// The tool alone: read, write, start, with no client to end.
void BM_SwitchWithNoClient(benchmark::State& state) {
  Home h;
  for (auto _ : state) {
    const linux_test::ProgramRun run = Run(h.home, {"switch", "bob"});
    state.PauseTiming();
    if (run.exitCode != 0) state.SkipWithError(run.err.c_str());
    static_cast<void>(linux_test::SteamHome::AwaitStarts(h.folder, 1));
    h.EndClient();
    state.ResumeTiming();
  }
}

// One command on a file of state.range(0) accounts, with no client to end; a switch or new
// starts the fake client, which is ended again outside the timing.
void RunOnAccounts(benchmark::State& state, const std::vector<std::string>& arguments,
                   bool starts) {
  const int count = static_cast<int>(state.range(0));
  Home h(bench_files::AccountFile(count));
  for (auto _ : state) {
    const linux_test::ProgramRun run = Run(h.home, arguments);
    state.PauseTiming();
    if (run.exitCode != 0) state.SkipWithError(run.err.c_str());
    if (starts) {
      static_cast<void>(linux_test::SteamHome::AwaitStarts(h.folder, 1));
      h.EndClient();
    }
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * count);
}

void BM_ListOnAccounts(benchmark::State& state) { RunOnAccounts(state, {"list", "--json"}, false); }
void BM_SwitchOnAccounts(benchmark::State& state) {
  RunOnAccounts(state, {"switch", bench_files::AccountName(1)}, true);
}
void BM_NewOnAccounts(benchmark::State& state) { RunOnAccounts(state, {"new", "newcomer"}, true); }

BENCHMARK(BM_ClientShutdownAlone)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15)
    ->Repetitions(3);
BENCHMARK(BM_SwitchEndingTheClient)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15)
    ->Repetitions(3);
BENCHMARK(BM_SwitchWithNoClient)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(15)
    ->Repetitions(3);

// TALLOWFEN_BENCH_ACCOUNTS caps the sizes, for a build whose switch is too slow for the largest.
void AccountSizes(benchmark::internal::Benchmark* b) {
  const char* cap = std::getenv("TALLOWFEN_BENCH_ACCOUNTS");
  const long most = cap ? std::atol(cap) : 100000;
  for (long count = 1000; count <= most; count *= 10) b->Arg(count);
}
BENCHMARK(BM_ListOnAccounts)
    ->Apply(AccountSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SwitchOnAccounts)
    ->Apply(AccountSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_NewOnAccounts)
    ->Apply(AccountSizes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace
