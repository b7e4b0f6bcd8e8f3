// What the machine gives the deal loop at best, in nanoseconds: a word of the deal generator,
// a bounded draw as the dealing makes it, a load that waits for the one before it from a
// working set that fits the first-level cache, the second level, the last level or none, and a
// multiplication that waits for the one before it. The deal loop's parts are measured against
// these (bench/deal_parts_bench.cpp).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "engine/deck.h"
#include "engine/random.h"

namespace varnix {
namespace {

// Words of xoshiro256**, one after the other.
void RandomWord(benchmark::State& state) {
    RandomGenerator random{};
    SeedRandom(random, 1);
    std::uint64_t sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) sum += NextWord(random);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

// The open cards of a ten-player deal (35 draws from 52 cards down to 18), per draw.
void BoundedDraw(benchmark::State& state) {
    Deck deck{};
    BuildDeck(deck, 1);
    for (auto _ : state) {
        for (int i = 0; i < 100; ++i) DrawOpenCards(deck, 35);
        benchmark::DoNotOptimize(deck);
    }
    state.SetItemsProcessed(state.iterations() * 100 * 35);
}

// Loads that each wait for the one before: a walk through one cycle over a random order of the
// cache lines of a working set of `state.range(0)` bytes.
void DependentLoad(benchmark::State& state) {
    constexpr std::size_t Line = 64 / sizeof(std::uint64_t);
    const std::size_t lines = static_cast<std::size_t>(state.range(0)) / 64;
    std::vector<std::uint64_t> next(lines * Line);
    std::vector<std::uint64_t> order(lines);
    std::iota(order.begin(), order.end(), 0);
    RandomGenerator random{};
    SeedRandom(random, 3);
    for (std::size_t i = lines - 1; i > 0; --i) {
        std::swap(order[i], order[NextWord(random) % (i + 1)]);
    }
    for (std::size_t i = 0; i < lines; ++i) {
        next[order[i] * Line] = order[(i + 1) % lines] * Line;
    }
    std::uint64_t at = 0;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) at = next[at];
        benchmark::DoNotOptimize(at);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

// 64-bit products, each of the one before; and the high halves of 128-bit products, as the
// bounded draws take them.
void DependentMultiply(benchmark::State& state) {
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            x *= 0xD1B54A32D192ED03u;
            benchmark::DoNotOptimize(x);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

void DependentWideMultiply(benchmark::State& state) {
    __extension__ using Wide = unsigned __int128;
    std::uint64_t x = 0x9E3779B97F4A7C15u;
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i) {
            x = static_cast<std::uint64_t>((static_cast<Wide>(x) * 0xD1B54A32D192ED03u) >> 64) | 1;
            benchmark::DoNotOptimize(x);
        }
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

BENCHMARK(RandomWord);
BENCHMARK(BoundedDraw);
BENCHMARK(DependentLoad)
    ->Arg(16 << 10)
    ->Arg(512 << 10)
    ->Arg(8 << 20)
    ->Arg(256 << 20)
    ->ArgName("bytes");
BENCHMARK(DependentMultiply);
BENCHMARK(DependentWideMultiply);

} // namespace
} // namespace varnix
