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

std::int64_t PlayerDealsOf(int p) {
    std::int64_t deals = 0;
    for (int h = 1; h <= CategoryCount; ++h) deals += ResultantHands[h][p];
    return deals;
}

PlayerFigures PlayerPage(const RunFacts& run, int p) {
    PlayerFigures page{};
    page.Player = p;
    page.Deals = PlayerDealsOf(p);
    page.Wins = Wins[p];
    page.Losses = Losses[p];
    // As the live panel works them out.
    const std::int64_t decided = std::int64_t{Wins[p]} + Losses[p];
    page.WinPercent = decided < 1 || PlayerCount < 2 ? 0 : PercentOf(Wins[p], decided);
    // The figures of an exact run are exact: they have no standard error.
    page.WinPercentError = PlayerCount < 2 || run.Exact ? 0 : WinPercentError(Wins[p], decided);
    page.OddsAgainst = DealsDone < 1 || Wins[p] < 1
                           ? 0
                           : static_cast<double>(Losses[p]) / static_cast<double>(Wins[p]);
    page.Balance = Balance[p];
    page.EquityPercent = run.EquityPercent[p];
    page.EquityDeals = run.EquityDeals[p];
    page.Hole = SetupHands[p];
    for (int h = 1; h <= CategoryCount; ++h) {
        page.Categories[h] = CategoryRow(page.Deals, ResultantHands[h][p], WinningHands[h][p]);
    }
    return page;
}

ComboFigures ComboPage(int p, int q) {
    ComboFigures page{};
    page.Player = p;
    page.Combo = q;
    page.Deals = PlayerDealsOf(p);
    page.Wins = Wins[p];
    page.Losses = Losses[p];
    page.Hole = SetupHands[p];
    for (int h = 1; h <= CategoryCount; ++h) {
        page.Used += ComboResultant[p][q][h];
        page.Won += ComboWinning[p][q][h];
        page.Categories[h] =
            CategoryRow(page.Deals, ComboResultant[p][q][h], ComboWinning[p][q][h]);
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
    figures.DealsDone = DealsDone;
    for (int p = 1; p <= PlayerCount; ++p) {
        figures.PlayerPages.push_back(PlayerPage(run, p));
        for (int q = 1; q <= ComboCount; ++q) figures.ComboPages.push_back(ComboPage(p, q));
    }
    figures.Active = PlayerActive;
    figures.Hole = SetupHands;
    figures.Board = FixedBoard;
    return figures;
}

} // namespace varnix::batch
