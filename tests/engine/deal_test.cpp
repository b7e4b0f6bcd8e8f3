// The deal and its totals: balances, single players, the deal limit, fixed boards, what each
// detail of a deal leaves in the slots and names, counters that wrap, and merging totals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/deal.h"
#include "engine/tally.h"
#include "tests/engine/engine_test_support.h"

namespace varnix {
namespace {

using test::FixBoard;
using test::FixHole;

// Plays deals on the engine's global state and checks what they leave in the totals, the slots and
// the deck. Each test starts from the same reset, sets the number of players, fixes cards where
// the outcome must be known, and synchronises before playing so that setup and deck agree with
// those cards. PlayDeal returns true for a deal played and false once DealsDone has reached
// DealsTarget. Indexes start at 1: WinningHands and ResultantHands take category then player, the
// combo tables take player, combo, category. The merging test keeps its own decks and totals
// instead.
class Deal : public ::testing::Test {
protected:
    void SetUp() override { test::ResetEngine(77); }
};

// A hand is two of the three hole cards with three of the board. Player 1 makes A A K K 9 and
// player 2 only 7 7 A K 9, so each counter has one known value.
TEST_F(Deal, OneWinnerTakesTheOtherPlayersUnit) {
    test::UsePlayers(2);
    FixHole(1, "As Ks 2d");
    FixHole(2, "7h 7d 3c");
    FixBoard("Ac Kd 9h 4s 5c");
    test::Synchronise();
    ASSERT_TRUE(PlayDeal());

    // A value is 100 times the category plus a rank: 3 for two pairs, and 13 for the ace, which
    // counts above the king's 12.
    EXPECT_EQ(Scores[1].Value, 313); // aces and kings
    EXPECT_EQ(WinnerCount, 1);
    EXPECT_EQ(Wins[1], 1);
    EXPECT_EQ(Losses[2], 1);
    EXPECT_EQ(Wins[2] + Losses[1], 0);
    EXPECT_EQ(Balance[1], 1.0);
    EXPECT_EQ(Balance[2], -1.0);
    EXPECT_EQ(WinningHands[3][1], 1);
    // Combo 1 is the first and second hole card, here As Ks. Combo 2 would be the first and third,
    // combo 3 the second and third.
    EXPECT_EQ(ComboWinning[1][1][3], 1);
    EXPECT_EQ(ResultantHands[3][1], 1);
    EXPECT_EQ(ResultantHands[2][2], 1);
    EXPECT_EQ(ComboResultant[2][1][2], 1); // 7h 7d
}

TEST_F(Deal, TwoWinnersShareThePot) {
    test::UsePlayers(3);
    FixHole(1, "9h Th 2c");
    FixHole(2, "9d Td 3c");
    FixHole(3, "2h 3h 4d");
    FixBoard("6c 7s 8d Kc Ks");
    test::Synchronise();
    ASSERT_TRUE(PlayDeal());

    EXPECT_EQ(Scores[1].Value, 509);
    EXPECT_EQ(Scores[2].Value, 509);
    EXPECT_EQ(WinnerCount, 2);
    // Among tied winners the lowest player number is the best player, while WinnerCount and Wins
    // still credit both.
    EXPECT_EQ(BestPlayer, 1);
    EXPECT_EQ(Wins[1], 1);
    EXPECT_EQ(Wins[2], 1);
    EXPECT_EQ(Losses[3], 1);
    // Each of the three players stakes one unit, so the two winners take 1.5 each and are 0.5 up
    // after their own stake.
    EXPECT_EQ(Balance[1], 0.5);
    EXPECT_EQ(Balance[2], 0.5);
    EXPECT_EQ(Balance[3], -1.0);
}

TEST_F(Deal, OnePlayerCountsOnlyResultantHands) {
    test::UsePlayers(1);
    test::Synchronise();
    for (int d = 0; d < 100; ++d) ASSERT_TRUE(PlayDeal());
    int resultant = 0, combos = 0;
    for (int h = 1; h <= CategoryCount; ++h) {
        resultant += ResultantHands[h][1];
        for (int q = 1; q <= ComboCount; ++q) combos += ComboResultant[1][q][h];
        EXPECT_EQ(WinningHands[h][1], 0);
    }
    // A deal adds one to a single category and a single combo cell, so 100 deals must sum to 100
    // in both tables. Wins, losses and balance stay at zero because there is no opponent.
    EXPECT_EQ(resultant, 100);
    EXPECT_EQ(combos, 100);
    EXPECT_EQ(Wins[1], 0);
    EXPECT_EQ(Losses[1], 0);
    EXPECT_EQ(Balance[1], 0.0);
    EXPECT_EQ(DealsDone, 100);
}

TEST_F(Deal, AtTheLimitNoDealIsPlayed) {
    test::UsePlayers(4);
    test::Synchronise();
    DealsTarget = 10;
    DealsDone = 10;
    // The copy shows that a refused deal stops before the shuffle: the card order must be the same
    // afterwards, not just the counters.
    const Deck deck = GameDeck;
    EXPECT_FALSE(PlayDeal());
    EXPECT_FALSE(PlayDealLiteral());
    EXPECT_EQ(DealsDone, 10);
    EXPECT_EQ(GameDeck.Cards, deck.Cards);
    for (int p = 1; p <= 4; ++p) EXPECT_EQ(Losses[p] + Wins[p], 0);

    // Raising the target lets exactly the difference through.
    DealsTarget = 12;
    EXPECT_TRUE(PlayDeal());
    EXPECT_TRUE(PlayDeal());
    EXPECT_FALSE(PlayDeal());
    EXPECT_EQ(DealsDone, 12);
}

TEST_F(Deal, AFixedBoardIsTheBoardOfEveryDeal) {
    test::UsePlayers(5);
    FixHole(2, "Qs Qh --");
    FixBoard("Ah Kh 7c 7d 2s");
    test::Synchronise();
    for (int d = 0; d < 50; ++d) {
        ASSERT_TRUE(PlayDeal());
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(GameResults.Board[c], FixedBoard[c]);
            EXPECT_EQ(CardSlots[BoardSlot + c].Card, FixedBoard[c]);
            EXPECT_EQ(FixedBoard[c].BoardMark, MarkSet);
        }
        // Five players need 15 hole cards and two are fixed, so 13 come from the deck and the next
        // position is 14. A fixed board card taken from the deck would push this higher.
        EXPECT_EQ(DealPos, 1 + 5 * 3 - 2); // only the open hole cards were dealt
    }
}

TEST_F(Deal, EveryCardDealsInOrderIntoTheSlotsAndNamesTheHands) {
    test::UsePlayers(3);
    FixHole(2, "-- Jc --");
    FixBoard("-- 5d -- -- --");
    test::Synchronise();
    ASSERT_TRUE(PlayDeal(DealDetail::EveryCard));

    // Hole cards first, players and positions in order, then the open community cards.
    const std::vector<int> dealtSlots = {1, 2, 3, 4, 6, 7, 8, 9, 31, 33, 34, 35};
    // Slots 5 and 32 are absent from the list because they hold the fixed Jc (player 2, card 2)
    // and 5d (board card 2). The list counts from 0 and the deck from 1, hence the + 1.
    for (std::size_t i = 0; i < dealtSlots.size(); ++i) {
        const int slot = dealtSlots[i];
        Card dealt = DeckCards[static_cast<int>(i) + 1];
        // Cards in the deck carry no board mark; it is set as they land on the board, so the
        // expected copy needs it before the comparison.
        if (slot > BoardSlot) dealt.BoardMark = MarkSet;
        EXPECT_EQ(CardSlots[slot].Card, dealt) << slot;
    }
    EXPECT_EQ(CardSlots[5].Card, SetupHands[2][2]);
    EXPECT_EQ(CardSlots[BoardSlot + 2].Card, FixedBoard[2]);
    for (int p = 1; p <= 3; ++p) {
        // Dividing by 100 drops the rank and leaves the category, which is the index of the label:
        // 509 gives 5.
        EXPECT_EQ(HandNames[p], CategoryLabels[Scores[p].Value / 100]) << p;
        // Both hole cards and all three board cards of the best hand stand in the slots.
        int marked = 0;
        for (int s : {HoleSlot(p, 1), HoleSlot(p, 2), HoleSlot(p, 3), 31, 32, 33, 34, 35}) {
            // The comparison includes the marks, so a best hand whose cards had lost or gained a
            // mark on the way would count fewer than five.
            for (const Card& card : WorkHands[p]) marked += CardSlots[s].Card == card ? 1 : 0;
        }
        EXPECT_EQ(marked, 5) << p;
    }
    EXPECT_EQ(HandNames[4], "");
}

TEST_F(Deal, OtherDetailsLeaveTheHoleSlotsAndNames) {
    test::UsePlayers(10);
    test::Synchronise();
    // A text that no deal would produce tells a name left alone from one written again with the
    // same label.
    HandNames[1] = "unchanged";
    for (DealDetail detail : {DealDetail::BestHands, DealDetail::TotalsOnly}) {
        ASSERT_TRUE(PlayDeal(detail));
        // The hole slots must still be empty after both details, although the board slots are
        // filled each time.
        for (int s = 1; s <= 30; ++s) EXPECT_EQ(CardSlots[s].Card, Card{});
        for (int c = 1; c <= 5; ++c) EXPECT_EQ(CardSlots[BoardSlot + c].Card, GameResults.Board[c]);
        EXPECT_EQ(HandNames[1], "unchanged");
        EXPECT_EQ(GameResults.BestHandsKept, detail == DealDetail::BestHands);
    }
}

TEST_F(Deal, TotalsStayConsistent) {
    test::UsePlayers(7);
    FixHole(1, "Ah Ad --");
    test::Synchronise();
    for (int d = 0; d < 3000; ++d) ASSERT_TRUE(PlayDeal());

    double balance = 0;
    int wins = 0;
    for (int p = 1; p <= 7; ++p) {
        balance += Balance[p];
        wins += Wins[p];
        // With several players, everybody either wins or loses a deal, and a shared pot counts as
        // a win for each sharer.
        EXPECT_EQ(Wins[p] + Losses[p], 3000);
        int won = 0, resulted = 0;
        for (int h = 1; h <= CategoryCount; ++h) {
            int comboWon = 0, comboResulted = 0;
            for (int q = 1; q <= ComboCount; ++q) {
                comboWon += ComboWinning[p][q][h];
                comboResulted += ComboResultant[p][q][h];
            }
            // The combo tables split the category tables further, so adding up the three combos
            // must give back the category count exactly.
            EXPECT_EQ(comboWon, WinningHands[h][p]) << p << " " << h;
            EXPECT_EQ(comboResulted, ResultantHands[h][p]) << p << " " << h;
            won += WinningHands[h][p];
            resulted += ResultantHands[h][p];
        }
        EXPECT_EQ(won, Wins[p]);
        EXPECT_EQ(resulted, 3000);
    }
    EXPECT_GE(wins, 3000); // a shared win counts for every winner
    // What the winners gain the losers pay, so the sum is zero. The tolerance is there because
    // shares such as 7 / 3 have no exact binary form.
    EXPECT_NEAR(balance, 0.0, 1e-9);
    EXPECT_GT(Balance[1], 0.0); // a pair of aces wins more than its share against six hands
}

TEST_F(Deal, CountersWrapInsteadOfOverflowing) {
    test::UsePlayers(2);
    FixHole(1, "As Ks 2d");
    FixHole(2, "7h 7d 3c");
    FixBoard("Ac Kd 9h 4s 5c");
    test::Synchronise();
    constexpr std::int32_t Max = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t Min = std::numeric_limits<std::int32_t>::min();
    // These are the counters that player 1's two pairs from combo 1 will raise, so one deal takes
    // each from the largest value to the smallest.
    Wins[1] = Losses[2] = WinningHands[3][1] = ResultantHands[3][1] = Max;
    ComboWinning[1][1][3] = ComboResultant[1][1][3] = Max;
    // One below the target leaves room for exactly one deal, which brings DealsDone to the largest
    // value without wrapping.
    DealsDone = Max - 1;
    DealsTarget = Max;
    ASSERT_TRUE(PlayDeal());
    EXPECT_EQ(DealsDone, Max);
    EXPECT_EQ(Wins[1], Min);
    EXPECT_EQ(Losses[2], Min);
    EXPECT_EQ(WinningHands[3][1], Min);
    EXPECT_EQ(ResultantHands[3][1], Min);
    EXPECT_EQ(ComboWinning[1][1][3], Min);
    EXPECT_EQ(ComboResultant[1][1][3], Min);
    EXPECT_FALSE(PlayDeal()); // DealsDone can never pass the largest target
}

TEST_F(Deal, TotalsOfSeparateInstancesMerge) {
    test::UsePlayers(4);
    test::Synchronise();
    Deck first{}, second{};
    BuildDeck(first, 1);
    BuildDeck(second, 2);
    DealResults results{};
    Totals a{}, b{};
    // Both runs write to the same results, which hold just the latest deal; the counts gather
    // separately in a and b.
    for (int d = 0; d < 600; ++d) PlayDealOn(first, results, a);
    for (int d = 0; d < 400; ++d) PlayDealOn(second, results, b);

    Totals merged = a;
    MergeTotals(merged, b);
    EXPECT_EQ(merged.DealsDone, 1000);
    for (int p = 1; p <= 4; ++p) {
        EXPECT_EQ(merged.Wins[p], a.Wins[p] + b.Wins[p]);
        EXPECT_EQ(merged.Losses[p], a.Losses[p] + b.Losses[p]);
        // Exact equality is fair here, since merging is expected to do the same single addition of
        // the two balances.
        EXPECT_EQ(merged.Balance[p], a.Balance[p] + b.Balance[p]);
        for (int h = 1; h <= CategoryCount; ++h) {
            EXPECT_EQ(merged.ResultantHands[h][p], a.ResultantHands[h][p] + b.ResultantHands[h][p]);
            EXPECT_EQ(merged.WinningHands[h][p], a.WinningHands[h][p] + b.WinningHands[h][p]);
            for (int q = 1; q <= ComboCount; ++q) {
                EXPECT_EQ(merged.ComboResultant[p][q][h],
                          a.ComboResultant[p][q][h] + b.ComboResultant[p][q][h]);
                EXPECT_EQ(merged.ComboWinning[p][q][h],
                          a.ComboWinning[p][q][h] + b.ComboWinning[p][q][h]);
            }
        }
    }
    // The shared setup is only read, and the game's own instance is untouched.
    EXPECT_EQ(DealsDone, 0);
    EXPECT_EQ(GameResults.WinnerCount, 0);

    Totals wrapped{};
    wrapped.Wins[1] = std::numeric_limits<std::int32_t>::max();
    Totals one{};
    one.Wins[1] = 2;
    MergeTotals(wrapped, one);
    // The first of the two added wins goes from the largest value to the smallest, the second one
    // further.
    EXPECT_EQ(wrapped.Wins[1], std::numeric_limits<std::int32_t>::min() + 1);
}

} // namespace
} // namespace varnix
