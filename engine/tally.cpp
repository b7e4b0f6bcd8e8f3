#include "engine/tally.h"

namespace varnix {

void TallyDeal(const DealResults& results, Totals& totals) {
    const bool betting = PlayerCount > 1;
    // Each winner's equal part of the pot of PlayerCount units.
    const double share = betting ? static_cast<double>(PlayerCount) / results.WinnerCount : 0;
    for (int p = 1; p <= PlayerMax && PlayerActive[p]; ++p) {
        const int h = results.Scores[p].Value / 100;
        const int q = results.BestCombo[p];
        if (betting) {
            if (results.WinnerFlags[p]) {
                CountUp(totals.Wins[p]);
                totals.Balance[p] = (totals.Balance[p] - 1) + share;
                CountUp(totals.WinningHands[h][p]);
                CountUp(totals.ComboWinning[p][q][h]);
            } else {
                CountUp(totals.Losses[p]);
                totals.Balance[p] = totals.Balance[p] - 1;
            }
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

} // namespace varnix
