// 10,000 river spots of two fixed hands (42 deals each, exact) in one call of varnix-batch,
// written as JSON Lines and as text: the start-up of one invocation paid once.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "batch/batch_main.h"

namespace varnix {
namespace {

// 10,000 spots: two hands and four community cards drawn from a fixed stream.
std::string RiverSpots() {
    constexpr const char* Ranks = "23456789TJQKA";
    constexpr const char* Suits = "hdcs";
    std::uint64_t state = 20270104;
    std::string spots;
    for (int spot = 0; spot < 10000; ++spot) {
        std::array<int, 52> deck{};
        for (int c = 0; c < 52; ++c) deck[static_cast<std::size_t>(c)] = c;
        std::string cards[10];
        for (int i = 0; i < 10; ++i) {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            const auto j = static_cast<std::size_t>(i) + (state >> 33) % (52 - i);
            std::swap(deck[static_cast<std::size_t>(i)], deck[j]);
            const int code = deck[static_cast<std::size_t>(i)];
            cards[i] = {Ranks[code % 13], Suits[code / 13]};
        }
        spots += cards[0] + cards[1] + cards[2] + " " + cards[3] + cards[4] + cards[5] + " -b \"" +
                 cards[6] + " " + cards[7] + " " + cards[8] + " " + cards[9] + "\"\n";
    }
    return spots;
}

void TenThousandRiverSpots(benchmark::State& state, const char* format) {
    const std::string spots = RiverSpots();
    const std::vector<const char*> argv{"varnix-batch", "--spots", "-", "--exact", "-f", format};
    for (auto _ : state) {
        std::istringstream in(spots);
        std::ostringstream out, err;
        const batch::BatchStreams streams{out, err, false, 0, true, &in};
        if (batch::BatchMain(static_cast<int>(argv.size()), argv.data(), streams) != 0) {
            state.SkipWithError("a spot failed");
        }
        benchmark::DoNotOptimize(out.str().size());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    state.SetLabel("items = spots");
}

BENCHMARK_CAPTURE(TenThousandRiverSpots, json, "json")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(TenThousandRiverSpots, text, "text")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace varnix
