// The parallel runner and the exact enumeration of varnix-batch: deals per second against the
// number of threads (1, 2, 4 and every hardware thread), how close that comes to linear
// scaling, the time of the exact runs of two players with fixed hole cards, of a hand against
// an open hand and against a range, and the random deals of a range.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "analysis/exact_enumeration.h"
#include "batch/batch_options.h"
#include "batch/batch_setup.h"
#include "bench/free_threads.h"
#include "engine/deal.h"
#include "engine/deck.h"
#include "engine/parallel_run.h"
#include "engine/setup.h"

namespace varnix {
namespace {

Card C(int rank, int suit) {
    return {static_cast<std::uint8_t>(rank), static_cast<std::uint8_t>(suit), 0, MarkSet};
}

// The hole cards of a benchmark's setup: all open, or three fixed for players 1 and 2.
enum class HoleCards : std::uint8_t { Open, TwoHandsFixed };

void Prepare(int players, HoleCards hole) {
    ResetDefaults();
    if (hole == HoleCards::TwoHandsFixed) {
        CardSlots[HoleSlot(1, 1)].Card = C(RankAce, SuitSpades);
        CardSlots[HoleSlot(1, 2)].Card = C(RankKing, SuitSpades);
        CardSlots[HoleSlot(1, 3)].Card = C(7, SuitHearts);
        CardSlots[HoleSlot(2, 1)].Card = C(RankQueen, SuitDiamonds);
        CardSlots[HoleSlot(2, 2)].Card = C(RankQueen, SuitClubs);
        CardSlots[HoleSlot(2, 3)].Card = C(4, SuitClubs);
    }
    for (int p = 1; p <= PlayerMax; ++p) PlayerActive[p] = p <= players;
    BuildDeck(GameDeck, 20240601);
    SyncHoleCards();
    SyncBoardCards();
    CountPlayers();
}

// Every thread plays as many deals as the single thread does, so that each measurement keeps
// every thread busy for the same time (about a second).
constexpr std::int64_t DealsPerThread = 1 << 20;

double DealsPerSecond(int threads) {
    const std::int64_t deals = DealsPerThread * threads;
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(
        SampledDeals(ReadBlockSetup(LiveSetup()), {threads, deals, DefaultBlockDeals}, 7));
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return static_cast<double>(deals) / seconds.count();
}

// Ten players and no card fixed, the most work per deal, and two players with no card fixed.
void SampledRun(benchmark::State& state) {
    const int players = static_cast<int>(state.range(1));
    Prepare(players, HoleCards::Open);
    const int threads = static_cast<int>(state.range(0));
    const std::int64_t deals = DealsPerThread * threads;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SampledDeals(ReadBlockSetup(LiveSetup()), {threads, deals, DefaultBlockDeals}, 7));
    }
    state.SetItemsProcessed(state.iterations() * deals);
    state.SetLabel("items = deals, " + std::to_string(players) + " players");
}

// Deals per second of each thread count, measured in turns so that all see the same machine:
// efficiency_T is rate(T) / (T * rate(1)), against linear scaling; machine_T the same for the
// threads that share nothing, which is what the cores can give (on a virtual machine, or with
// cores that slow down when all of them work, it is well below 1); runner_T is the runner's
// rate against theirs.
void Scaling(benchmark::State& state) {
    Prepare(10, HoleCards::Open);
    std::vector<int> counts{1, 2, 4, HardwareThreads()};
    std::vector<double> rates(counts.size()), free(counts.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < counts.size(); ++i) {
            rates[i] += DealsPerSecond(counts[i]);
            free[i] += FreeThreadsDealsPerSecond(counts[i], DealsPerThread);
        }
    }
    for (std::size_t i = 1; i < counts.size(); ++i) {
        const std::string t = std::to_string(counts[i]);
        state.counters["efficiency_" + t] = rates[i] / (counts[i] * rates[0]);
        state.counters["machine_" + t] = free[i] / (counts[i] * free[0]);
        state.counters["runner_" + t] = rates[i] / free[i];
    }
    state.counters["hardware_threads"] = HardwareThreads();
}

void ExactTwoPlayers(benchmark::State& state) {
    Prepare(2, HoleCards::TwoHandsFixed);
    const int threads = static_cast<int>(state.range(0));
    const DealSetup setup = LiveSetup();
    for (auto _ : state) {
        const ExactEnumeration enumeration(setup);
        benchmark::DoNotOptimize(varnix::ExactRun(enumeration, threads, {}));
    }
    state.SetItemsProcessed(state.iterations() * 1370754);
    state.SetLabel("items = boards");
}

// The setup of a varnix-batch command line.
DealSetup PrepareBatch(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"varnix-batch"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const Outcome<batch::CommandLine> line =
        batch::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!line || line->What != batch::CommandLine::Action::Run) {
        throw std::logic_error("a benchmark's command line is refused");
    }
    return batch::PrepareSetup(line->Options).Setup;
}

// The exact runs of a fixed hand against one open hand on a flop (13.7 million deals) and
// against a range with no community card fixed, on every hardware thread.
void ExactRun(benchmark::State& state, std::vector<std::string> args) {
    const DealSetup setup = PrepareBatch(args);
    const auto deals = ExactDealCount(setup).Deals.value_or(0);
    for (auto _ : state) {
        const ExactEnumeration enumeration(setup);
        benchmark::DoNotOptimize(varnix::ExactRun(enumeration, HardwareThreads(), {}));
    }
    state.SetItemsProcessed(state.iterations() * deals);
    state.SetLabel("items = deals");
}

// Random deals of a fixed hand against a range, on one thread: the range dealer against the
// dealer of open cards (SampledRun/1/2).
void SampledRange(benchmark::State& state) {
    const DealSetup setup = PrepareBatch({"AhKhQd", "AA*,KK*", "-n", "0"});
    const std::int64_t deals = DealsPerThread;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            SampledDeals(ReadBlockSetup(setup), {1, deals, DefaultBlockDeals}, 7));
    }
    state.SetItemsProcessed(state.iterations() * deals);
    state.SetLabel("items = deals, 2 players");
}

void ThreadCounts(benchmark::internal::Benchmark* benchmark) {
    for (int threads : {1, 2, 4, HardwareThreads()}) benchmark->Args({threads, 10});
    benchmark->Args({1, 2});
}

BENCHMARK(SampledRun)->Apply(ThreadCounts)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Scaling)->Iterations(3)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(ExactTwoPlayers)
    ->Arg(1)
    ->Arg(HardwareThreads())
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactRun, hand_against_open_hand_on_a_flop,
                  std::vector<std::string>{"AsKs7h", "-", "-b", "Kh 9c 2d"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ExactRun, hand_against_a_range, std::vector<std::string>{"AhKhQd", "AA*,KK*"})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(SampledRange)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnix
