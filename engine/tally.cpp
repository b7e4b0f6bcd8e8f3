#include "engine/tally.h"

namespace varnix {

void TallyDeal(const DealResults& results, Totals& totals) {
    const bool betting = PlayerCount > 1;
    // Each winner's equal part of the pot of PlayerCount units.
    const double share = betting && results.WinnerCount > 0
                             ? static_cast<double>(PlayerCount) / results.WinnerCount
                             : 0;
    for (int p = 1; p <= PlayerMax && PlayerActive[p]; ++p) {
        // The category is the hundreds of the score: a value of 312 counts under 3.
        const int h = results.Scores[p].Value / 100;
        const int q = results.BestCombo[p];
        if (betting) {
            // Counted without branching on the winner: wins and losses are coin tosses.
            const bool won = results.WinnerFlags[p];
            CountUp(totals.Wins[p], won);
            CountUp(totals.Losses[p], !won);
            // With 4 players and 2 winners the share is 2, so a winner moves by -1 + 2 = 1 and a
            // loser by -1.
            const double staked = totals.Balance[p] - 1;
            totals.Balance[p] = won ? staked + share : staked;
            CountUp(totals.WinningHands[h][p], won);
            CountUp(totals.ComboWinning[p][q][h], won);
        }
        CountUp(totals.ResultantHands[h][p]);
        CountUp(totals.ComboResultant[p][q][h]);
    }
}

void TallyPotShares(const DealResults& results, RunTotals& totals) {
    if (PlayerCount < 2) return;
    const std::int64_t share = PotUnits / results.WinnerCount;
    const bool split = results.WinnerCount > 1;
    for (int p = 1; p <= PlayerCount; ++p) {
        if (!results.WinnerFlags[p]) continue;
        totals.PotShares[p] += share;
        totals.SquaredPotShares[p] += share * share;
        totals.SplitWins[p] += split ? 1 : 0;
    }
}

void MergeRunTotals(RunTotals& into, const RunTotals& from) {
    MergeTotals(into.Totals, from.Totals);
    for (int p = 1; p <= PlayerMax; ++p) {
        into.PotShares[p] += from.PotShares[p];
        into.SplitWins[p] += from.SplitWins[p];
        into.SquaredPotShares[p] += from.SquaredPotShares[p];
        const std::vector<std::int64_t>& classes = from.HandClasses[p];
        if (classes.empty()) continue;
        std::int64_t* tally = HandClassTally(into, p);
        for (std::size_t i = 0; i < HandClassCounts; ++i) tally[i] += classes[i];
    }
}

std::int64_t* HandClassTally(RunTotals& totals, int player) {
    std::vector<std::int64_t>& classes = totals.HandClasses[player];
    if (classes.empty()) classes.assign(HandClassCounts, 0);
    return classes.data();
}

void SettleBalances(RunTotals& totals, int players) {
    for (int p = 1; p <= PlayerMax; ++p) {
        double balance = 0;
        if (players > 1 && p <= players) {
            const std::int64_t stakes = totals.Totals.Wins[p] + totals.Totals.Losses[p];
            balance = static_cast<double>(players * totals.PotShares[p]) / PotUnits -
                      static_cast<double>(stakes);
        }
        totals.Totals.Balance[p] = balance;
    }
}

} // namespace varnix
