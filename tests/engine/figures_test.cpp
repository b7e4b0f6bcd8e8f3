// The figures of the totals that the live panels, the report pages and varnix-batch show.
#include "engine/figures.h"

#include <gtest/gtest.h>

namespace varnix {
namespace {

TEST(Figures, PercentAndOddsAreZeroWithoutACountOrDivisor) {
    EXPECT_EQ(PercentOf(0, 10), 0);
    EXPECT_EQ(PercentOf(10, 0), 0);
    EXPECT_EQ(OddsAgainst(0, 10), 0);
    EXPECT_EQ(OddsAgainst(10, 0), 0);
    EXPECT_EQ(OddsAgainst(10, 10), 0);
    EXPECT_DOUBLE_EQ(PercentOf(1, 32), 3.125);
    EXPECT_DOUBLE_EQ(OddsAgainst(1, 1000000), 999999);
    // Exactly at the limit of two decimals, not beyond it.
    EXPECT_EQ(OddsAgainst(100, 10099), 99.99);
}

TEST(Figures, WinPercentageAndOddsAgainstWinning) {
    const struct {
        std::int64_t Wins, Losses, Deals;
        int Players;
        double Percent, Odds;
    } cases[] = {
        {3, 7, 10, 2, 30, 7.0 / 3}, {7, 0, 7, 3, 100, 0}, {0, 5, 5, 2, 0, 0}, // no win: no odds
        {0, 0, 5, 1, 0, 0},   // one player wins and loses nothing
        {2, 3, 5, 1, 0, 1.5}, // nor has he a percentage, whatever a file holds
        {0, 0, 0, 10, 0, 0},  // no deals
        {4, 4, 0, 2, 50, 0},  // odds need deals
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(WinPercentage(c.Wins, c.Losses, c.Players), c.Percent) << c.Wins;
        EXPECT_DOUBLE_EQ(OddsAgainstWinning(c.Wins, c.Losses, c.Deals), c.Odds) << c.Wins;
    }
}

} // namespace
} // namespace varnix
