// What the machine's cores give the deals, whatever the runner does: threads that share
// nothing at all, each with its own deck and totals, no rounds, no merge, no screen. The
// scaling benchmarks measure it in turns with their runs.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "engine/deal.h"
#include "engine/deck.h"
#include "engine/parallel_run.h"

namespace varnix {

// std::thread::hardware_concurrency, at least 1: the largest thread count of the scaling
// benchmarks.
inline int HardwareThreads() {
    return std::max(1u, std::thread::hardware_concurrency());
}

// Deals per second of `threads` threads that each play `dealsPerThread` deals of the current
// setup from a copy of GameDeck.
inline double FreeThreadsDealsPerSecond(int threads, std::int64_t dealsPerThread) {
    const auto start = std::chrono::steady_clock::now();
    {
        std::vector<std::jthread> workers;
        for (int t = 0; t < threads; ++t) {
            workers.emplace_back([t, dealsPerThread] {
                struct alignas(64) Own {
                    varnix::Deck Deck;
                    DealResults Results;
                    varnix::Totals Totals;
                } own{GameDeck, {}, {}};
                SeedRandom(own.Deck.Random, StreamSeed(7, t));
                for (std::int64_t i = 0; i < dealsPerThread; ++i) {
                    PlayDealOn(own.Deck, own.Results, own.Totals);
                }
                benchmark::DoNotOptimize(own.Totals);
            });
        }
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    return static_cast<double>(dealsPerThread * threads) / seconds.count();
}

} // namespace varnix
