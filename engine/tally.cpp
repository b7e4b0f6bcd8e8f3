#include "engine/tally.h"

namespace varnix {

void TallyDeal(const DealResults& results, Totals& totals) {
    const bool betting = PlayerCount > 1;
    // Each winner's equal part of the pot of PlayerCount units.
    const double share = betting && results.WinnerCount > 0
                             ? static_cast<double>(PlayerCount) / results.WinnerCount
                             : 0;
    for (int p = 1; p <= PlayerMax && PlayerActive[p]; ++p) {
        const int h = results.Scores[p].Value / 100;
        const int q = results.BestCombo[p];
        if (betting) {
            // Counted without branching on the winner: wins and losses are coin tosses.
            const bool won = results.WinnerFlags[p];
            CountUp(totals.Wins[p], won);
            CountUp(totals.Losses[p], !won);
            const double staked = totals.Balance[p] - 1;
            totals.Balance[p] = won ? staked + share : staked;
            CountUp(totals.WinningHands[h][p], won);
            CountUp(totals.ComboWinning[p][q][h], won);
        }
        CountUp(totals.ResultantHands[h][p]);
        CountUp(totals.ComboResultant[p][q][h]);
    }
}

void MergeTotals(Totals& into, const Totals& from) {
    CountUp(into.DealsDone, from.DealsDone);
    for (int p = 1; p <= PlayerMax; ++p) {
        CountUp(into.Wins[p], from.Wins[p]);
        CountUp(into.Losses[p], from.Losses[p]);
        into.Balance[p] += from.Balance[p];
        for (int h = 1; h <= CategoryCount; ++h) {
            CountUp(into.WinningHands[h][p], from.WinningHands[h][p]);
            CountUp(into.ResultantHands[h][p], from.ResultantHands[h][p]);
            for (int q = 1; q <= ComboCount; ++q) {
                CountUp(into.ComboWinning[p][q][h], from.ComboWinning[p][q][h]);
                CountUp(into.ComboResultant[p][q][h], from.ComboResultant[p][q][h]);
            }
        }
    }
}

void TallyPotShares(const DealResults& results, RunTotals& totals) {
    if (PlayerCount < 2) return;
    const std::int64_t share = PotUnits / results.WinnerCount;
    for (int p = 1; p <= PlayerCount; ++p) {
        if (results.WinnerFlags[p]) totals.PotShares[p] += share;
    }
}

void MergeRunTotals(RunTotals& into, const RunTotals& from) {
    MergeTotals(into.Totals, from.Totals);
    for (int p = 1; p <= PlayerMax; ++p) into.PotShares[p] += from.PotShares[p];
}

void SettleBalances(RunTotals& totals) {
    const int players = PlayerCount;
    for (int p = 1; p <= PlayerMax; ++p) {
        double balance = 0;
        if (players > 1 && p <= players) {
            const auto stakes = std::int64_t{totals.Totals.Wins[p]} + totals.Totals.Losses[p];
            balance = static_cast<double>(players * totals.PotShares[p]) / PotUnits -
                      static_cast<double>(stakes);
        }
        totals.Totals.Balance[p] = balance;
    }
}

} // namespace varnix
