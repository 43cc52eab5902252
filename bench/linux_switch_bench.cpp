// What the native tallowfen adds to the Linux client's own shut-down and start: the fake client
// asked to exit by its launcher alone, against a whole switch that ends it, writes the files
// and starts it again; and a switch with no client to end. Throwaway homes only.
#include <benchmark/benchmark.h>
#include <signal.h>

#include <chrono>
#include <filesystem>

#include "steam/linux/detached_start.h"
#include "steam/linux/linux_processes.h"
#include "tests/cli/linux_program.h"

namespace {

struct Home {
  linux_test::SteamHome home;
  std::string folder = home.Home() + "/.local/share/Steam";
  std::string registry = home.Home() + "/.steam/registry.vdf";
  std::string canonical;
  Home() {
    home.InstallClient(folder, registry);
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
    const linux_test::ProgramRun run = linux_test::RunTallowfen(h.home, {"switch", "bob"});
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
    const linux_test::ProgramRun run = linux_test::RunTallowfen(h.home, {"switch", "bob"});
    state.PauseTiming();
    if (run.exitCode != 0) state.SkipWithError(run.err.c_str());
    static_cast<void>(linux_test::SteamHome::AwaitStarts(h.folder, 1));
    h.EndClient();
    state.ResumeTiming();
  }
}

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

}  // namespace
