#include "batch/report_figures.h"

#include <limits>

#include "engine/figures.h"

namespace varnix::batch {
namespace {

// The values stand in the field order of CategoryFigures. With 1000 deals, 200 resultant and 50
// winning hands, the percentages are 20, 5 and 25.
CategoryFigures CategoryRow(std::int64_t deals, std::int64_t resultant, std::int64_t winning) {
    return {resultant,
            PercentOf(resultant, deals),
            OddsAgainst(resultant, deals),
            winning,
            PercentOf(winning, deals),
            PercentOf(winning, resultant),
            OddsAgainst(winning, resultant)};
}

// The deals are the sum of the player's category counts: 120, 60 and 20 make 200.
std::int64_t PlayerDealsOf(const WideTotals& totals, int p) {
    std::int64_t deals = 0;
    for (int h = 1; h <= CategoryCount; ++h) deals += totals.ResultantHands[h][p];
    return deals;
}

FiveCardHand HoleOf(const DealSetup& setup, int p) {
    FiveCardHand hole{};
    for (int k = 1; k <= 3; ++k) hole[k] = setup.Hole[p][static_cast<std::size_t>(k - 1)];
    return hole;
}

// The standard errors and intervals of the player's figures. Those of an exact run are
// exact: no error, and the figure itself for its interval; those of a stopped one (an
// estimate) come from the spread between the blocks it played. With one player nothing is won.
void SetErrors(const RunFacts& run, int players, PlayerFigures& page) {
    const std::int64_t decided = page.Wins + page.Losses;
    if (players < 2) {
        constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
        page.WinInterval = page.TieInterval = page.EquityInterval = {NaN, NaN};
        return;
    }
    if (run.Exact && !run.Estimate) {
        page.WinInterval = {page.WinPercent, page.WinPercent};
        page.TieInterval = {page.TiePercent, page.TiePercent};
        page.EquityInterval = {page.EquityPercent, page.EquityPercent};
        return;
    }
    const RunTotals& played = run.Played;
    const int p = page.Player;
    if (run.Estimate) {
        // A sample of the blocks of an exact run: the errors of the spread between them.
        const auto spread = [&](SpreadFigure figure) {
            return 100 * SpreadError(run.Spread, figure, p);
        };
        page.WinPercentError = spread(SpreadFigure::Wins);
        page.TiePercentError = spread(SpreadFigure::SplitWins);
        page.EquityPercentError = spread(SpreadFigure::PotShares);
    } else {
        page.WinPercentError = WinPercentError(page.Wins, decided);
        page.TiePercentError = WinPercentError(page.SplitWins, page.TieDeals);
        page.EquityPercentError = EquityPercentError(
            played.PotShares[p], played.SquaredPotShares[p], page.TieDeals, page.EquityDeals);
    }
    page.WinInterval = ShareInterval(page.WinPercent, page.WinPercentError, decided);
    page.TieInterval = ShareInterval(page.TiePercent, page.TiePercentError, page.TieDeals);
    page.EquityInterval =
        ShareInterval(page.EquityPercent, page.EquityPercentError, page.EquityDeals);
}

PlayerFigures PlayerPage(const DealSetup& setup, const RunFacts& run, int p) {
    const int players = setup.Players;
    const WideTotals& totals = run.Totals;
    const std::int64_t wins = totals.Wins[p], losses = totals.Losses[p];
    PlayerFigures page{};
    page.Player = p;
    page.Deals = PlayerDealsOf(totals, p);
    page.Wins = wins;
    page.Losses = losses;
    page.WinPercent = WinPercentage(wins, losses, players);
    page.OddsAgainst = OddsAgainstWinning(wins, losses, totals.DealsDone);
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
    page.TiesKnown = page.TieDeals != 0;
    SetErrors(run, players, page);
    page.Hole = HoleOf(setup, p);
    for (int h = 1; h <= CategoryCount; ++h) {
        page.Categories[h] =
            CategoryRow(page.Deals, totals.ResultantHands[h][p], totals.WinningHands[h][p]);
    }
    return page;
}

ComboFigures ComboPage(const DealSetup& setup, const WideTotals& totals, int p, int q) {
    ComboFigures page{};
    page.Player = p;
    page.Combo = q;
    page.Deals = PlayerDealsOf(totals, p);
    page.Wins = totals.Wins[p];
    page.Losses = totals.Losses[p];
    page.Hole = HoleOf(setup, p);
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

std::optional<std::uint64_t> ReportedSeed(const RunFacts& run) {
    if ((run.Exact && !run.Estimate) || (run.RunDeals == 0 && !run.Part)) return std::nullopt;
    return run.Seed;
}

ReportFigures GatherReportFigures(const DealSetup& setup, const RunFacts& run) {
    ReportFigures figures{};
    figures.Run = run;
    figures.Players = setup.Players;
    figures.DealsDone = run.Totals.DealsDone;
    for (int p = 1; p <= setup.Players; ++p) {
        figures.PlayerPages.push_back(PlayerPage(setup, run, p));
        for (int q = 1; q <= ComboCount; ++q) {
            figures.ComboPages.push_back(ComboPage(setup, run.Totals, p, q));
        }
    }
    for (int p = 1; p <= PlayerMax; ++p) {
        figures.Active[p] = p <= setup.Players;
        figures.Hole[p] = HoleOf(setup, p);
    }
    figures.Board = setup.Board;
    figures.HandPages = HandFiguresOf(setup, run);
    if (setup.Ranking) {
        figures.RankingFile = setup.Ranking->File;
        figures.RankingDigest = setup.Ranking->Digest;
    }
    return figures;
}

} // namespace varnix::batch
