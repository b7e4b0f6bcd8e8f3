// Deals per second of the fast engine and of the literal evaluator, single thread, for three
// typical setups, and the speed-up of the one over the other measured in the same run: the
// fast engine as the sampled runs play it (PlayBlock), and deal by deal as the trials screen
// plays it (PlayDeal without a screen); and what the tally of the hands by suit class adds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <initializer_list>

#include "bench/bench_setups.h"
#include "bench/free_threads.h"
#include "engine/best_hands.h"
#include "engine/deal.h"
#include "engine/deal_blocks.h"
#include "engine/hand_strength.h"

namespace varnix {
namespace {

using bench::Prepare;
using bench::Setup;

// The evaluator that a deal of a benchmark plays with.
enum class Evaluator { Literal, Fast };

void Deals(benchmark::State& state, Setup setup, Evaluator evaluator) {
    Prepare(setup);
    for (auto _ : state) {
        benchmark::DoNotOptimize(evaluator == Evaluator::Literal ? PlayDealLiteral() : PlayDeal());
    }
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = deals");
}

// Batches of literal deals, of block deals and of single fast deals in turn, so that all run
// under the same conditions.
void Speedup(benchmark::State& state, Setup setup) {
    using Clock = std::chrono::steady_clock;
    constexpr int LiteralBatch = 20;
    constexpr int FastBatch = 2000;
    Prepare(setup);
    const BlockSetup blocks = ReadBlockSetup(LiveSetup());
    Deck deck = BlockDeck(blocks, 7, 0);
    RunTotals totals{};
    Clock::duration literalTime{}, blockTime{}, singleTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < LiteralBatch; ++i) benchmark::DoNotOptimize(PlayDealLiteral());
        const auto literalEnd = Clock::now();
        PlayBlock(blocks, deck, FastBatch, totals);
        benchmark::DoNotOptimize(totals);
        const auto blockEnd = Clock::now();
        for (int i = 0; i < FastBatch; ++i) benchmark::DoNotOptimize(PlayDeal());
        const auto end = Clock::now();
        literalTime += literalEnd - start;
        blockTime += blockEnd - literalEnd;
        singleTime += end - blockEnd;
        if (DealsDone > DealsLimit / 2) ClearTotals();
        if (totals.Totals.DealsDone > DealsLimit / 2) totals = {};
    }
    const auto rate = [&](Clock::duration time, int batch) {
        return static_cast<double>(state.iterations()) * batch /
               std::chrono::duration<double>(time).count();
    };
    const double literalRate = rate(literalTime, LiteralBatch);
    const double fastRate = rate(blockTime, FastBatch);
    const double singleRate = rate(singleTime, FastBatch);
    state.counters["literal_deals/s"] = literalRate;
    state.counters["fast_deals/s"] = fastRate;
    state.counters["speedup"] = fastRate / literalRate;
    state.counters["deal_by_deal/s"] = singleRate;
    state.counters["speedup_deal_by_deal"] = singleRate / literalRate;
}

// Blocks of deals with the hands of every open player tallied by suit class (the hands report)
// and without, in turn, so that both run under the same conditions: what the tally costs.
void HandClassTally(benchmark::State& state, Setup setup) {
    using Clock = std::chrono::steady_clock;
    constexpr int Batch = 20000;
    Prepare(setup);
    const BlockSetup plain = ReadBlockSetup(LiveSetup());
    BlockSetup tallied = plain;
    for (int p = 1; p <= plain.Players; ++p) {
        if (SetupHands[p][1].Rank == 0) tallied.ClassPlayers |= 1u << (p - 1);
    }
    Deck deck = BlockDeck(plain, 7, 0);
    RunTotals totals{};
    Clock::duration plainTime{}, talliedTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        PlayBlock(plain, deck, Batch, totals);
        const auto middle = Clock::now();
        PlayBlock(tallied, deck, Batch, totals);
        const auto end = Clock::now();
        benchmark::DoNotOptimize(totals);
        plainTime += middle - start;
        talliedTime += end - middle;
        if (totals.Totals.DealsDone > DealsLimit / 2) totals = {};
    }
    const auto rate = [&](Clock::duration time) {
        return static_cast<double>(state.iterations()) * Batch /
               std::chrono::duration<double>(time).count();
    };
    state.counters["plain_deals/s"] = rate(plainTime);
    state.counters["tallied_deals/s"] = rate(talliedTime);
    state.counters["tallied_share"] = rate(talliedTime) / rate(plainTime);
}

// The three shuffle passes of the literal deals on their own.
void ThreeShuffles(benchmark::State& state) {
    Prepare(Setup::TenPlayersOpen);
    for (auto _ : state) {
        ShuffleThreeTimes(GameDeck);
        benchmark::DoNotOptimize(DeckCards);
    }
    state.SetItemsProcessed(state.iterations());
}

// Drawing the 35 open cards of a ten-player deal, as the fast deals do.
void DrawOpenCardsOfTenPlayers(benchmark::State& state) {
    Prepare(Setup::TenPlayersOpen);
    const int open = OpenCardCount();
    for (auto _ : state) {
        DrawOpenCards(GameDeck, open);
        benchmark::DoNotOptimize(DeckCards);
    }
    state.SetItemsProcessed(state.iterations());
}

// The fast evaluation of one dealt ten-player deal on its own, deal by deal.
void EvaluateTenPlayers(benchmark::State& state) {
    Prepare(Setup::TenPlayersOpen);
    DrawOpenCards(GameDeck, OpenCardCount());
    DealResults results{};
    results.WorkHands = SetupHands;
    DealHoleCards(GameDeck, results);
    DealBoardCards(GameDeck, results);
    for (auto _ : state) {
        EvaluateDeal(results);
        benchmark::DoNotOptimize(results);
    }
    state.SetItemsProcessed(state.iterations());
}

// Building the evaluator's tables, as start-up does once.
void BuildStrengthTables(benchmark::State& state) {
    static StrengthTables tables;
    for (auto _ : state) {
        FillStrengthTables(tables);
        benchmark::DoNotOptimize(tables);
    }
}

BENCHMARK_CAPTURE(Deals, ten_players_open_literal, Setup::TenPlayersOpen, Evaluator::Literal);
BENCHMARK_CAPTURE(Deals, ten_players_open_fast, Setup::TenPlayersOpen, Evaluator::Fast);
BENCHMARK_CAPTURE(Deals, two_players_hole_fixed_literal, Setup::TwoPlayersHoleFixed,
                  Evaluator::Literal);
BENCHMARK_CAPTURE(Deals, two_players_hole_fixed_fast, Setup::TwoPlayersHoleFixed, Evaluator::Fast);
BENCHMARK_CAPTURE(Deals, six_players_hero_flop_literal, Setup::SixPlayersHeroAndFlop,
                  Evaluator::Literal);
BENCHMARK_CAPTURE(Deals, six_players_hero_flop_fast, Setup::SixPlayersHeroAndFlop, Evaluator::Fast);
BENCHMARK_CAPTURE(Speedup, ten_players_open, Setup::TenPlayersOpen);
BENCHMARK_CAPTURE(Speedup, two_players_hole_fixed, Setup::TwoPlayersHoleFixed);
BENCHMARK_CAPTURE(Speedup, six_players_hero_flop, Setup::SixPlayersHeroAndFlop);
BENCHMARK_CAPTURE(HandClassTally, ten_players_open, Setup::TenPlayersOpen);
BENCHMARK_CAPTURE(HandClassTally, six_players_hero_flop, Setup::SixPlayersHeroAndFlop);
BENCHMARK(ThreeShuffles);
BENCHMARK(DrawOpenCardsOfTenPlayers);
BENCHMARK(EvaluateTenPlayers);
BENCHMARK(BuildStrengthTables)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnix
