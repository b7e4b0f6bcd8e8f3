// The number format on the figures of a live panel: percentages, odds and balances.
#include <benchmark/benchmark.h>

#include "numbers/number_format.h"

namespace {

void BM_FormatPercent(benchmark::State& state) {
    double value = 12.3456789;
    for (auto _ : state) {
        auto text = varnix::FormatReal(value, 6, 2);
        benchmark::DoNotOptimize(text);
        // The step gives each pass a new number; after some 876,500 passes it exceeds 100 and
        // gains a digit.
        value += 0.0001;
    }
}
BENCHMARK(BM_FormatPercent);

void BM_FormatOdds(benchmark::State& state) {
    double value = 666666665.6666;
    for (auto _ : state) {
        auto text = varnix::FormatReal(value, 12, 2);
        benchmark::DoNotOptimize(text);
        // The quarter in the step varies the fraction too: .6666, .9166, .1666, .4166, then .6666
        // again.
        value += 1.25;
    }
}
BENCHMARK(BM_FormatOdds);

void BM_FormatBalance(benchmark::State& state) {
    double value = -1234567.5;
    for (auto _ : state) {
        auto text = varnix::FormatReal(value, 12, 0);
        benchmark::DoNotOptimize(text);
        // A whole step keeps the fraction at exactly .5 while the amount moves further below zero.
        value -= 3.0;
    }
}
BENCHMARK(BM_FormatBalance);

void BM_FormatInteger(benchmark::State& state) {
    std::int64_t value = 1234567;
    for (auto _ : state) {
        auto text = varnix::FormatInteger(value, 10);
        benchmark::DoNotOptimize(text);
        // Seven digits become eight after 8,765,433 passes, so a long run times both lengths.
        ++value;
    }
}
BENCHMARK(BM_FormatInteger);

} // namespace
