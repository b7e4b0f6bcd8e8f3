// Deals per second of the trials workbench's own runs (RunTrials, headless, ten players,
// nothing fixed) in display modes 1 and 4, against the bare engine's deals without a screen,
// measured in turn in the same run so that both see the same conditions.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "console/beep.h"
#include "engine/deal.h"
#include "engine/deck.h"
#include "engine/engine_hooks.h"
#include "engine/game_data.h"
#include "engine/setup.h"
#include "platform/screen.h"
#include "platform/terminal.h"
#include "workbench/live_panels.h"
#include "workbench/run_control.h"
#include "workbench/trials_screen.h"
#include "workbench/workbench_hooks.h"

namespace varnix {
namespace {

using Clock = std::chrono::steady_clock;

// A terminal that keeps the shown cells as a real one would, on the real clock, with no key
// waiting during a run and a key at once when the limit message asks for one.
class BenchTerminal final : public platform::Terminal {
public:
    void Present() override { Shown = platform::Screen.Cells; }
    bool KeyReady() override { return false; }
    platform::KeyStroke NextKey() override { return {'k', 0}; }
    void Sound(int) override {}
    void NoSound() override {}
    void Sleep(int) override {}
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
    InstallWorkbenchHooks();
    ResetDefaults();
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
    const EngineHooks hooks = ScreenHooks;
    ScreenHooks = {};
    if (DealsDone > DealsLimit / 2) ClearTotals();
    DealsTarget = DealsDone + deals;
    for (int i = 0; i < deals; ++i) benchmark::DoNotOptimize(PlayDeal());
    ScreenHooks = hooks;
}

void WorkbenchAgainstEngine(benchmark::State& state, std::uint8_t mode) {
    constexpr int Batch = 2000;
    PrepareTable();
    DisplayMode = mode;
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

BENCHMARK_CAPTURE(WorkbenchAgainstEngine, display_mode_1, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WorkbenchAgainstEngine, display_mode_4, 4)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnix
