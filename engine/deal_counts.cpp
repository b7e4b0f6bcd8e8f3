#include "engine/deal_counts.h"

namespace varnix {

void AddDealCounts(const DealCounts& counts, int players, std::int64_t deals, RunTotals& run) {
    WideTotals& totals = run.Totals;
    totals.DealsDone += deals;
    const bool betting = players > 1;
    for (int p = 1; p <= players; ++p) {
        for (int q = 1; q <= ComboCount; ++q) {
            for (int h = 1; h <= CategoryCount; ++h) {
                const std::int64_t lost = counts.Hands[p - 1][q - 1][h][0];
                const std::int64_t won = counts.Hands[p - 1][q - 1][h][1];
                totals.ResultantHands[h][p] += lost + won;
                totals.ComboResultant[p][q][h] += lost + won;
                if (!betting) continue;
                totals.Wins[p] += won;
                totals.Losses[p] += lost;
                totals.WinningHands[h][p] += won;
                totals.ComboWinning[p][q][h] += won;
            }
        }
        for (int winners = 1; winners <= PlayerMax; ++winners) {
            const std::int64_t wins = counts.Wins[p - 1][winners];
            const std::int64_t share = PotUnits / winners;
            run.PotShares[p] += wins * share;
            run.SquaredPotShares[p] += wins * share * share;
            if (winners > 1) run.SplitWins[p] += wins;
        }
    }
}

} // namespace varnix
