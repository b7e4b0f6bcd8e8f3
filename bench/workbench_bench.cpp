// Deals per second of the trials workbench's own runs (RunTrials, headless, ten players,
// nothing fixed) in display modes 1 and 4, against the bare engine's deals without a screen,
// measured in turn in the same run so that both see the same conditions; and display mode 4
// on 1, 2, 4 and every hardware thread against linear scaling.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

#include "bench/free_threads.h"
#include "console/beep.h"
#include "engine/deal.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "engine/parallel_run.h"
#include "engine/setup.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "workbench/live_panels.h"
#include "workbench/parallel_trials.h"
#include "workbench/run_control.h"
#include "workbench/run_state.h"
#include "workbench/trials_refresh.h"
#include "workbench/trials_workbench.h"

namespace varnix {
namespace {

using Clock = std::chrono::steady_clock;

// A terminal that keeps the shown cells as a real one would, on the real clock and sleeping
// for real, with no key waiting during a run and a key at once when the limit message asks
// for one.
class BenchTerminal final : public platform::Terminal {
public:
    void Present() override { Shown = platform::Screen.Cells; }
    bool KeyReady() override { return false; }
    platform::KeyStroke NextKey() override { return {'k', 0}; }
    void Sound(int) override {}
    void NoSound() override {}
    void Sleep(int milliseconds) override {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    std::int64_t Milliseconds() override {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   Clock::now().time_since_epoch())
            .count();
    }
    int Colours() override { return 16; }
    void Restore() noexcept override {}

    platform::ScreenImage Shown;
};

BenchTerminal Terminal;

void PrepareTable() {
    platform::UseTerminal(Terminal);
    platform::ResetScreen();
    SoundOn = false;
    ResetDefaults();
    ResetWorkbench();
    FixedSeed = 20240601;
    BuildDeck();
    CountPlayers();
    BuildTrialsScreen();
    RefreshAll();
}

// One run of the workbench that stops at the deal limit after `deals` deals.
void WorkbenchRun(int deals) {
    if (DealsDone > DealsLimit / 2) ClearTotals();
    DealsTarget = DealsDone + deals;
    RunTrials();
}

// The same number of deals by the engine alone, without a screen.
void BareDeals(int deals) {
    if (DealsDone > DealsLimit / 2) ClearTotals();
    DealsTarget = DealsDone + deals;
    for (int i = 0; i < deals; ++i) benchmark::DoNotOptimize(PlayDeal());
}

void WorkbenchAgainstEngine(benchmark::State& state, DisplayModes mode) {
    constexpr int Batch = 2000;
    PrepareTable();
    DisplayMode = mode;
    TrialsThreads = 0; // deal by deal, against the engine on one thread
    Clock::duration bareTime{}, workbenchTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        BareDeals(Batch);
        const auto middle = Clock::now();
        WorkbenchRun(Batch);
        const auto end = Clock::now();
        bareTime += middle - start;
        workbenchTime += end - middle;
    }
    const auto rate = [&](Clock::duration time) {
        return static_cast<double>(state.iterations()) * Batch /
               std::chrono::duration<double>(time).count();
    };
    state.counters["engine_deals/s"] = rate(bareTime);
    state.counters["workbench_deals/s"] = rate(workbenchTime);
    state.counters["share_of_engine"] = rate(workbenchTime) / rate(bareTime);
    platform::UseDetachedTerminal();
}

// Every thread count plays as many deals per thread, so that each measurement keeps every
// thread busy for the same time (about a third of a second).
constexpr std::int64_t DealsPerThread = 1 << 19;

double SecondsOf(Clock::duration time) {
    return std::chrono::duration<double>(time).count();
}

// A display mode 4 run on `threads` threads.
double ModeFourDealsPerSecond(int threads) {
    TrialsThreads = threads;
    const auto start = Clock::now();
    WorkbenchRun(static_cast<int>(DealsPerThread * threads));
    return static_cast<double>(DealsPerThread * threads) / SecondsOf(Clock::now() - start);
}

// The sampled run of varnix-batch on the same setup and threads.
double BatchDealsPerSecond(int threads) {
    SyncHoleCards();
    SyncBoardCards();
    CountPlayers();
    const std::int64_t deals = DealsPerThread * threads;
    const auto start = Clock::now();
    benchmark::DoNotOptimize(
        SampledDeals(ReadBlockSetup(LiveSetup()), {threads, deals, DefaultBlockDeals}, 7));
    return static_cast<double>(deals) / SecondsOf(Clock::now() - start);
}

// Display mode 4 on 1, 2, 4 and every hardware thread, measured in turns so that all see the
// same machine: efficiency_T is rate(T) / (T * rate(1)), against linear scaling from the run
// on one thread; machine_T the same for the threads that share nothing, what the cores can
// give (on a virtual machine, or with cores that slow down when all of them work, well below
// 1); runner_T the run's rate against theirs; of_batch_T the run's rate against varnix-batch's
// sampled run on as many threads; speedup_all the run on every thread against the run on one.
void DisplayModeFourScaling(benchmark::State& state) {
    PrepareTable();
    DisplayMode = DisplayModes::EveryFiftieth;
    const std::vector<int> counts{1, 2, 4, HardwareThreads()};
    std::vector<double> rates(counts.size()), free(counts.size()), batch(counts.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            rates[i] += ModeFourDealsPerSecond(counts[i]);
            free[i] += FreeThreadsDealsPerSecond(counts[i], DealsPerThread);
            batch[i] += BatchDealsPerSecond(counts[i]);
        }
    }
    const auto iterations = static_cast<double>(state.iterations());
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const std::string t = std::to_string(counts[i]);
        state.counters["deals/s_" + t] = rates[i] / iterations;
        state.counters["of_batch_" + t] = rates[i] / batch[i];
        if (i == 0) continue;
        state.counters["efficiency_" + t] = rates[i] / (counts[i] * rates[0]);
        state.counters["machine_" + t] = free[i] / (counts[i] * free[0]);
        state.counters["runner_" + t] = rates[i] / free[i];
    }
    state.counters["speedup_all"] = rates.back() / rates.front();
    state.counters["hardware_threads"] = HardwareThreads();
    platform::UseDetachedTerminal();
}

BENCHMARK_CAPTURE(WorkbenchAgainstEngine, display_mode_1, DisplayModes::DealtCards)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorkbenchAgainstEngine, display_mode_4, DisplayModes::EveryFiftieth)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DisplayModeFourScaling)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnix
