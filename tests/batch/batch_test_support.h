// Helpers of the varnix-batch tests: the whole program run in the test's process, with its
// output caught, and totals compared field by field.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "batch/batch_main.h"
#include "batch/batch_options.h"
#include "engine/game_data.h"
#include "engine/parallel_run.h"

namespace varnix::batch::test {

struct BatchResult {
    int Exit;
    std::string Out;
    std::string Err;
};

// varnix-batch with these arguments; the progress line is off (standard error is no
// terminal here), the text reports use the suit symbols.
inline BatchResult RunBatch(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"varnix-batch"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::ostringstream out, err;
    const BatchStreams streams{out, err, false, 0, true};
    const int exit = BatchMain(static_cast<int>(argv.size()), argv.data(), streams);
    return {exit, out.str(), err.str()};
}

// Every counter and balance of two totals, with the first difference named.
inline ::testing::AssertionResult SameTotals(const Totals& a, const Totals& b) {
    auto differ = [](const std::string& what) {
        return ::testing::AssertionFailure() << what << " differs";
    };
    if (a.DealsDone != b.DealsDone) return differ("DealsDone");
    for (int p = 1; p <= PlayerMax; ++p) {
        const std::string player = " of player " + std::to_string(p);
        if (a.Wins[p] != b.Wins[p]) return differ("Wins" + player);
        if (a.Losses[p] != b.Losses[p]) return differ("Losses" + player);
        if (a.Balance[p] != b.Balance[p]) return differ("Balance" + player);
        for (int h = 1; h <= CategoryCount; ++h) {
            const std::string cell = player + ", category " + std::to_string(h);
            if (a.WinningHands[h][p] != b.WinningHands[h][p]) return differ("WinningHands" + cell);
            if (a.ResultantHands[h][p] != b.ResultantHands[h][p]) {
                return differ("ResultantHands" + cell);
            }
            for (int q = 1; q <= ComboCount; ++q) {
                const std::string combo = cell + ", combo " + std::to_string(q);
                if (a.ComboWinning[p][q][h] != b.ComboWinning[p][q][h]) {
                    return differ("ComboWinning" + combo);
                }
                if (a.ComboResultant[p][q][h] != b.ComboResultant[p][q][h]) {
                    return differ("ComboResultant" + combo);
                }
            }
        }
    }
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult SameRunTotals(const RunTotals& a, const RunTotals& b) {
    if (auto same = SameTotals(a.Totals, b.Totals); !same) return same;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (a.PotShares[p] != b.PotShares[p]) {
            return ::testing::AssertionFailure() << "PotShares of player " << p << " differs";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace varnix::batch::test
