#include "batch/report_figures.h"

#include <cmath>

#include "engine/game_data.h"

namespace varnix::batch {

double PercentOf(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    return static_cast<double>(a) / static_cast<double>(b) * 100;
}

double OddsAgainst(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0 || a == b) return 0;
    return static_cast<double>(b - a) / static_cast<double>(a);
}

double WinPercentError(std::int64_t wins, std::int64_t deals) {
    if (deals <= 0) return 0;
    const double p = static_cast<double>(wins) / static_cast<double>(deals);
    return 100 * std::sqrt(p * (1 - p) / static_cast<double>(deals));
}

namespace {

CategoryFigures CategoryRow(std::int64_t deals, std::int64_t resultant, std::int64_t winning) {
    return {resultant,
            PercentOf(resultant, deals),
            OddsAgainst(resultant, deals),
            winning,
            PercentOf(winning, deals),
            PercentOf(winning, resultant),
            OddsAgainst(winning, resultant)};
}

std::int64_t PlayerDealsOf(const WideTotals& totals, int p) {
    std::int64_t deals = 0;
    for (int h = 1; h <= CategoryCount; ++h) deals += totals.ResultantHands[h][p];
    return deals;
}

PlayerFigures PlayerPage(const RunFacts& run, int p) {
    const WideTotals& totals = run.Totals;
    const std::int64_t wins = totals.Wins[p], losses = totals.Losses[p];
    PlayerFigures page{};
    page.Player = p;
    page.Deals = PlayerDealsOf(totals, p);
    page.Wins = wins;
    page.Losses = losses;
    // As the live panel works them out.
    const std::int64_t decided = wins + losses;
    page.WinPercent = decided < 1 || PlayerCount < 2 ? 0 : PercentOf(wins, decided);
    // The figures of an exact run are exact: they have no standard error.
    page.WinPercentError = PlayerCount < 2 || run.Exact ? 0 : WinPercentError(wins, decided);
    page.OddsAgainst = totals.DealsDone < 1 || wins < 1
                           ? 0
                           : static_cast<double>(losses) / static_cast<double>(wins);
    page.Balance = totals.Balance[p];
    page.EquityPercent = run.EquityPercent[p];
    page.EquityDeals = run.EquityDeals[p];
    // The ties are this run's: a results file keeps none. A win alone takes the whole pot; the
    // rest of the run's pot shares came from split pots.
    const RunTotals& played = run.Played;
    page.SplitWins = played.SplitWins[p];
    page.WinsAlone = played.Totals.Wins[p] - page.SplitWins;
    page.TieDeals = played.Totals.Wins[p] + played.Totals.Losses[p];
    page.SplitShare =
        static_cast<double>(played.PotShares[p] - page.WinsAlone * PotUnits) / PotUnits;
    page.TiePercent = PercentOf(page.SplitWins, page.TieDeals);
    page.Hole = SetupHands[p];
    for (int h = 1; h <= CategoryCount; ++h) {
        page.Categories[h] =
            CategoryRow(page.Deals, totals.ResultantHands[h][p], totals.WinningHands[h][p]);
    }
    return page;
}

ComboFigures ComboPage(const WideTotals& totals, int p, int q) {
    ComboFigures page{};
    page.Player = p;
    page.Combo = q;
    page.Deals = PlayerDealsOf(totals, p);
    page.Wins = totals.Wins[p];
    page.Losses = totals.Losses[p];
    page.Hole = SetupHands[p];
    for (int h = 1; h <= CategoryCount; ++h) {
        page.Used += totals.ComboResultant[p][q][h];
        page.Won += totals.ComboWinning[p][q][h];
        page.Categories[h] =
            CategoryRow(page.Deals, totals.ComboResultant[p][q][h], totals.ComboWinning[p][q][h]);
    }
    page.UsedPercent = PercentOf(page.Used, page.Deals);
    page.WonPercent = PercentOf(page.Won, page.Wins);
    return page;
}

} // namespace

ReportFigures GatherReportFigures(const RunFacts& run) {
    ReportFigures figures{};
    figures.Run = run;
    figures.Players = PlayerCount;
    figures.DealsDone = run.Totals.DealsDone;
    for (int p = 1; p <= PlayerCount; ++p) {
        figures.PlayerPages.push_back(PlayerPage(run, p));
        for (int q = 1; q <= ComboCount; ++q) {
            figures.ComboPages.push_back(ComboPage(run.Totals, p, q));
        }
    }
    figures.Active = PlayerActive;
    figures.Hole = SetupHands;
    figures.Board = FixedBoard;
    return figures;
}

} // namespace varnix::batch
