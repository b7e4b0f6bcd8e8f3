// What the machine's cores give the deals, whatever the runner does: threads that share
// nothing at all, each with its own decks and totals, no blocks handed out, no merge, no
// screen. The scaling benchmarks measure it in turns with their runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "analysis/block_setup.h"
#include "analysis/model_setup.h"
#include "engine/deal_blocks.h"
#include "engine/game_data.h"
#include "engine/parallel_run.h"

namespace varnix {

// The setup value of the live model that a benchmark set up and synchronised.
inline DealSetup LiveSetup() {
    return *SetupOfModel({PlayerActive, SetupHands, FixedBoard, {}});
}

// A sampled run of the blocks' setup, as varnix-batch plays it.
inline RunTotals SampledDeals(const BlockSetup& setup, RunPlan plan, std::uint64_t seed) {
    plan.Players = setup.Players;
    return SampleRun(setup, plan, seed, {});
}

// Deals per second of `threads` threads that each play `dealsPerThread` deals of the current
// setup, block after block as a sampled run plays them, with nothing shared but the setup.
inline double FreeThreadsDealsPerSecond(int threads, std::int64_t dealsPerThread) {
    const BlockSetup setup = ReadBlockSetup(LiveSetup());
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([t, dealsPerThread, &setup] {
                struct alignas(64) Own {
                    RunTotals Totals;
                } own{};
                for (std::int64_t first = 0; first < dealsPerThread; first += DefaultBlockDeals) {
                    Deck deck = BlockDeck(setup, 7, (t + 1) * dealsPerThread + first);
                    PlayBlock(setup, deck, std::min(DefaultBlockDeals, dealsPerThread - first),
                              own.Totals);
                }
                benchmark::DoNotOptimize(own.Totals);
            });
        }
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return static_cast<double>(dealsPerThread * threads) / seconds.count();
}

} // namespace varnix
