// Defaults, clearing the totals, counting players and card texts.
#include <gtest/gtest.h>

#include <string>

#include "engine/card_text.h"
#include "tests/engine/engine_test_support.h"

namespace varnix {
namespace {

// Every value gets a setting other than its default before the call, so a table that ResetDefaults
// left alone would show up below. The fixed hand and board are there for the same reason: they
// give the comparisons with empty card tables something to have been cleared.
TEST(Setup, ResetDefaultsGivesTheStartUpState) {
    test::ResetEngine();
    Wins[3] = 5;
    Balance[2] = -4.5;
    ComboResultant[7][2][9] = 1;
    DealsDone = 17;
    DealsTarget = 40;
    PlayerActive[6] = false;
    test::FixHole(1, "As Kd 2c");
    test::FixBoard("Ah -- -- -- 7h");
    test::Synchronise();

    ResetDefaults();

    EXPECT_EQ(DealsDone, 0);
    EXPECT_EQ(Wins[3], 0);
    EXPECT_EQ(Balance[2], 0.0);
    EXPECT_EQ(ComboResultant[7][2][9], 0);
    // The limit and the target start equal, and 2,000,000,000 still fits a signed 32-bit integer,
    // whose maximum is 2,147,483,647.
    EXPECT_EQ(DealsMax, 2000000000);
    EXPECT_EQ(DealsTarget, 2000000000);
    for (bool active : PlayerActive) EXPECT_TRUE(active);
    EXPECT_EQ(CardSlots, decltype(CardSlots){});
    EXPECT_EQ(FixedBoard, decltype(FixedBoard){});
    EXPECT_EQ(SetupHands, decltype(SetupHands){});
    EXPECT_EQ(WorkHands, decltype(GameResults.WorkHands){});
}

// Results go back to zero, while the target, the reserved counts and the cards of the setup must
// survive: clearing between runs may not undo what was entered for them.
TEST(Setup, ClearTotalsKeepsTargetReservedCountsAndSetup) {
    test::ResetEngine();
    test::FixHole(2, "Qs -- --");
    test::Synchronise();
    DealsDone = 300;
    DealsTarget = 1000;
    Wins[1] = Losses[2] = 7;
    Balance[1] = 3;
    WinningHands[4][1] = ResultantHands[4][1] = ComboWinning[1][3][4] = 2;
    WinPercent[1] = 50;
    LossOdds[2] = 1.5;
    ReservedCounts[4] = 99;

    ClearTotals();

    EXPECT_EQ(GameTotals.DealsDone, 0);
    EXPECT_EQ(DealsDone, 0);
    EXPECT_EQ(Wins[1] + Losses[2] + WinningHands[4][1] + ResultantHands[4][1], 0);
    EXPECT_EQ(ComboWinning[1][3][4], 0);
    EXPECT_EQ(Balance[1], 0.0);
    EXPECT_EQ(WinPercent[1], 0.0);
    EXPECT_EQ(LossOdds[2], 0.0);
    EXPECT_EQ(DealsTarget, 1000);
    EXPECT_EQ(ReservedCounts[4], 99);
    EXPECT_EQ(SetupHands[2][1].Rank, RankQueen);
}

// The result is the length of the unbroken run from player 1, not the number of active players:
// "xxxx.xxxxx" has nine active ones but counts 4, and a gap at player 1 gives 0.
TEST(Setup, CountPlayersStopsAtTheFirstInactivePlayer) {
    struct Case {
        const char* active; // one letter per player, x = active
        int expected;
    };
    for (const Case& c : {Case{"xxxx.xxxxx", 4}, Case{"xxxxxxxxxx", 10}, Case{"x.........", 1},
                          Case{".xxxxxxxxx", 0}, Case{"xxxxxxxxx.", 9}}) {
        // Players count from 1 and letters from 0. Each case writes all players, so nothing
        // carries over from the case before.
        for (int p = 1; p <= PlayerMax; ++p) PlayerActive[p] = c.active[p - 1] == 'x';
        CountPlayers();
        EXPECT_EQ(PlayerCount, c.expected) << c.active;
    }
}

TEST(CardText, WritesRanksAndSuitGlyphs) {
    struct Case {
        int rank, suit;
        const char* rankText;
        std::string suitText;
    };
    // Both texts start as a mark that no case expects, so the first case passes only if CardText
    // writes them.
    RankText.assign(1, '?');
    SuitText.assign(1, '?');
    // Rank codes lie one below the card's number, so 8 gives "9" and 9 gives "10"; code 0 is a
    // blank for rank and suit alike.
    for (const Case& c :
         {Case{9, 5, "10", "\x05"}, Case{0, 0, " ", " "}, Case{1, 3, "2", "\x03"},
          Case{8, 4, "9", "\x04"}, Case{10, 6, "J", "\x06"}, Case{11, 3, "Q", "\x03"},
          Case{12, 4, "K", "\x04"}, Case{13, 6, "A", "\x06"}}) {
        CardText(static_cast<std::uint8_t>(c.rank), static_cast<std::uint8_t>(c.suit));
        EXPECT_EQ(RankText, c.rankText) << c.rank;
        EXPECT_EQ(SuitText, c.suitText) << c.suit;
    }
    // The texts still hold the last case of the loop, rank 13 and suit 6, so "A" and "\x06" are
    // what must stay.
    CardText(14, 7); // outside the codes: both texts stay
    EXPECT_EQ(RankText, "A");
    EXPECT_EQ(SuitText, "\x06");
    CardText(200, 2);
    EXPECT_EQ(RankText, "A");
    EXPECT_EQ(SuitText, "\x06");
}

} // namespace
} // namespace varnix
