#include "analysis/block_spread.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace varnix {
namespace {

double CountOf(const RunTotals& totals, SpreadFigure figure, int p) {
    switch (figure) {
    case SpreadFigure::Wins: return static_cast<double>(totals.Totals.Wins[p]);
    case SpreadFigure::SplitWins: return static_cast<double>(totals.SplitWins[p]);
    case SpreadFigure::PotShares: return static_cast<double>(totals.PotShares[p]) / PotUnits;
    }
    return 0;
}

} // namespace

void AddBlock(BlockSpread& spread, const RunTotals& before, const RunTotals& after) {
    const double deals = static_cast<double>(after.Totals.DealsDone - before.Totals.DealsDone);
    const double n = static_cast<double>(++spread.Blocks);
    const double dealsFromOld = deals - spread.MeanDeals;
    spread.MeanDeals += dealsFromOld / n;
    spread.DealsSquares += dealsFromOld * (deals - spread.MeanDeals);
    for (int f = 0; f < SpreadFigureCount; ++f) {
        const auto figure = static_cast<SpreadFigure>(f);
        for (int p = 1; p <= PlayerMax; ++p) {
            SpreadMoments& moments = spread.Figures[static_cast<std::size_t>(f)][p];
            const double count = CountOf(after, figure, p) - CountOf(before, figure, p);
            const double countFromOld = count - moments.MeanCount;
            moments.MeanCount += countFromOld / n;
            moments.CountSquares += countFromOld * (count - moments.MeanCount);
            moments.DealsProducts += dealsFromOld * (count - moments.MeanCount);
        }
    }
}

double SpreadError(const BlockSpread& spread, SpreadFigure figure, int player) {
    const double n = static_cast<double>(spread.Blocks);
    if (spread.Blocks < 2 || spread.MeanDeals <= 0) return std::numeric_limits<double>::quiet_NaN();
    const SpreadMoments& moments = spread.Figures[static_cast<std::size_t>(figure)][player];
    const double ratio = moments.MeanCount / spread.MeanDeals;
    // The spread of the blocks' counts about what the ratio gives for their deals.
    const double residual = std::max(0.0, moments.CountSquares - 2 * ratio * moments.DealsProducts +
                                              ratio * ratio * spread.DealsSquares);
    const double unplayed = 1 - n / static_cast<double>(std::max(spread.RunBlocks, spread.Blocks));
    return std::sqrt(unplayed * residual / (n - 1) / n) / spread.MeanDeals;
}

} // namespace varnix
