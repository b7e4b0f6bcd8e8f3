// Where the time of a random deal goes, on one thread: the deal loop of the blocks stopped
// after each of its parts in turn (engine/deal_loop.h), on the same deals, so that each part's
// cost is the difference to the loop stopped before it; then a whole block (seeding its deck,
// counting into the totals at its end) and a whole sampled run on one thread (the runner).
// Every figure is in nanoseconds of processor time per deal, for the setups of the targets.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <string>

#include "bench/bench_setups.h"
#include "bench/cpu_clock.h"
#include "bench/free_threads.h"
#include "engine/deal_blocks.h"
#include "engine/parallel_run.h"

namespace varnix {
namespace {

using Clock = bench::ProcessCpuClock;

constexpr std::array Parts{DealPart::Dealing, DealPart::BoardIndex, DealPart::Players,
                           DealPart::Flushes, DealPart::Winners,    DealPart::Tally};
constexpr std::array PartNames{"dealing", "board_index", "players", "flushes", "winners", "tally"};

// The deals of one block played up to a part, from the deck that the block starts with.
template <DealPart Last>
Clock::duration TimeParts(const BlockSetup& setup, const Deck& start, std::int64_t deals) {
    Deck deck = start;
    deal_loop::BlockCounts counts{};
    const auto begin = Clock::now();
    const std::uint64_t check = PlayDealParts<Last>(setup, deck, deals, counts);
    const auto end = Clock::now();
    benchmark::DoNotOptimize(check);
    benchmark::DoNotOptimize(counts);
    return end - begin;
}

template <std::size_t... I>
void TimeEveryPart(const BlockSetup& setup, const Deck& start, std::int64_t deals,
                   std::array<Clock::duration, Parts.size()>& times, std::index_sequence<I...>) {
    ((times[I] += TimeParts<Parts[I]>(setup, start, deals)), ...);
}

void DealParts(benchmark::State& state, bench::Setup which) {
    bench::Prepare(which);
    const BlockSetup setup = ReadBlockSetup(LiveSetup());
    constexpr std::int64_t Deals = DefaultBlockDeals;
    constexpr int RunBlocks = 4;
    std::array<Clock::duration, Parts.size()> parts{};
    Clock::duration block{}, run{};
    std::int64_t number = 0;
    for (auto _ : state) {
        const Deck start = BlockDeck(setup, 7, number++);
        TimeEveryPart(setup, start, Deals, parts, std::make_index_sequence<Parts.size()>());
        RunTotals totals{};
        const auto blockStart = Clock::now();
        Deck deck = BlockDeck(setup, 7, number);
        PlayBlock(setup, deck, Deals, totals);
        const auto runStart = Clock::now();
        benchmark::DoNotOptimize(totals);
        benchmark::DoNotOptimize(SampledDeals(setup, {1, RunBlocks * Deals, Deals}, number));
        const auto runEnd = Clock::now();
        block += runStart - blockStart;
        run += (runEnd - runStart) / RunBlocks;
    }
    const double deals = static_cast<double>(state.iterations()) * Deals;
    const auto perDeal = [&](Clock::duration time) {
        return std::chrono::duration<double, std::nano>(time).count() / deals;
    };
    double before = 0;
    for (std::size_t i = 0; i < Parts.size(); ++i) {
        const double upTo = perDeal(parts[i]);
        state.counters[PartNames[i]] = upTo - before;
        before = upTo;
    }
    state.counters["block"] = perDeal(block) - before;
    state.counters["runner"] = perDeal(run) - perDeal(block);
    state.counters["deal"] = perDeal(run);
    state.counters["deals/s"] = 1e9 / perDeal(run);
    state.SetLabel("ns per deal");
}

BENCHMARK_CAPTURE(DealParts, ten_players_open, bench::Setup::TenPlayersOpen)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DealParts, two_players_open, bench::Setup::TwoPlayersOpen)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DealParts, two_players_hole_fixed, bench::Setup::TwoPlayersHoleFixed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DealParts, six_players_hero_flop, bench::Setup::SixPlayersHeroAndFlop)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnix
