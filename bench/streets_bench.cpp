// The street report: every flop of two fixed hands on an empty board, each with
// its 903 turns and rivers (13.7 million deals), on one thread and on every
// hardware thread; and every flop of a hand against an open hand, each played
// by random deals.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "analysis/card_list.h"
#include "analysis/street_analysis.h"
#include "engine/parallel_run.h"

namespace varnix {
namespace {

DealSetup TwoPlayers(const char* first, const char* second) {
    SetupDraft draft;
    draft.Players = 2;
    const char* hands[] = {first, second};
    for (int p = 1; p <= 2; ++p) {
        std::string bad;
        draft.Seats[p].Origin = "hand " + std::to_string(p);
        const auto cards = ParseCardList(hands[p - 1], bad);
        for (std::size_t k = 0; k < cards->size(); ++k) draft.Seats[p].Cards[k] = (*cards)[k];
    }
    return *BuildDealSetup(draft);
}

void Streets(benchmark::State& state, const char* second) {
    const DealSetup setup = TwoPlayers("As Ks 7h", second);
    RunRequest request;
    request.Mode = RunMode::Exact;
    request.Threads = static_cast<int>(state.range(0));
    request.Seed = 1;
    std::int64_t deals = 0;
    for (auto _ : state) {
        const auto analysis = AnalyseStreet(setup, request);
        deals += analysis->Totals.Totals.DealsDone;
        state.counters["sampled_boards"] = static_cast<double>(analysis->SampledBoards);
    }
    state.SetItemsProcessed(deals);
    state.SetLabel("items = deals");
}

void StreetsOfTwoFixedHands(benchmark::State& state) {
    Streets(state, "8h 8d 2c");
}

void StreetsAgainstAnOpenHand(benchmark::State& state) {
    Streets(state, "- - -");
}

BENCHMARK(StreetsOfTwoFixedHands)
    ->Arg(1)
    ->Arg(HardwareThreads())
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(StreetsAgainstAnOpenHand)
    ->Arg(HardwareThreads())
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
} // namespace
} // namespace varnix
