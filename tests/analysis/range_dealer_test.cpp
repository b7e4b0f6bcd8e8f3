// The dealer of range players: every deal that gives no card twice is equally likely, whatever
// the ranges share; hands are held highest card first; the draws that survive are counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/deal_blocks.h"
#include "tests/analysis/allocation_count.h"
#include "tests/support/engine_setup.h"
#include "tests/support/live_setup.h"

namespace varnix {
namespace {

using test::CardOf;

HandIndex Hand(const char* a, const char* b, const char* c) {
    return HandIndexOf(CardCode(CardOf(a)), CardCode(CardOf(b)), CardCode(CardOf(c)));
}

// Nine cards left to deal, 2h to Th. Player 1 holds one of three hands, player 2 one of four;
// of the twelve pairs only four share no card, and the third hand of player 1 goes with two of
// them: so it is in half of the deals, where drawing player 1's hand first and player 2's from
// what it leaves would give it a third. Player 3 has one open position, the board one.
class RangeDeals : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetEngine(4);
        test::UsePlayers(3);
        test::FixHole(3, "As Ks --");
        test::FixBoard("Ac Ad Kd Qd --");
        test::Synchronise();
        // Every card but the hearts from two to ten is fixed or dead.
        for (int i = DeckSize; i >= 1; --i) {
            const Card card = DeckCards[i];
            if (card.Suit != SuitHearts || card.Rank > RankTen) {
                RemoveFromDeck(GameDeck, card.Rank, card.Suit);
            }
        }
        ASSERT_EQ(DeckSize, 9);
        Ranges = {
            {1, "", {Hand("2h", "3h", "4h"), Hand("2h", "5h", "6h"), Hand("7h", "8h", "9h")}},
            {2,
             "",
             {Hand("4h", "5h", "6h"), Hand("2h", "7h", "Th"), Hand("8h", "9h", "Th"),
              Hand("2h", "3h", "5h")}},
        };
    }
    void TearDown() override { test::ResetEngine(); }

    std::vector<RangeSeat> Ranges;
};

TEST_F(RangeDeals, EveryDealWithoutACardTwiceIsEquallyLikely) {
    const BlockSetup setup = test::LiveBlockSetup(Ranges);
    ASSERT_EQ(setup.OpenCards, 2) << "the range players' positions are not dealt card by card";
    Deck deck = BlockDeck(setup, 11, 0);
    RangeDealer dealer(deck);
    DealtCards dealt = setup.Fixed;
    std::map<std::string, int> seen;
    constexpr int Deals = 48000;
    for (int d = 0; d < Deals; ++d) {
        dealer.Deal(setup, deck, dealt);
        std::string key;
        for (int slot : {1, 2, 3, 4, 5, 6, 9, BoardSlot + 5}) key += test::TextOf(dealt[slot]);
        ++seen[key];
    }
    // Four pairs of range hands, then the three cards left for two positions in six orders.
    ASSERT_EQ(seen.size(), 24u);
    const double expected = Deals / 24.0;
    double chiSquare = 0;
    int withThirdHand = 0;
    for (const auto& [key, count] : seen) {
        chiSquare += (count - expected) * (count - expected) / expected;
        if (key.starts_with("9h8h7h")) withThirdHand += count;
    }
    // 23 degrees of freedom: a mean of 23 and a spread of about 6.8.
    EXPECT_LT(chiSquare, 23 + 6 * 6.8);
    EXPECT_NEAR(withThirdHand, Deals / 2, 5 * std::sqrt(Deals * 0.25));
}

TEST_F(RangeDeals, HandsAreHeldHighestCardFirstAndTheDeckKeepsItsCards) {
    const BlockSetup setup = test::LiveBlockSetup(Ranges);
    Deck deck = BlockDeck(setup, 2, 0);
    RangeDealer dealer(deck);
    DealtCards dealt = setup.Fixed;
    for (int d = 0; d < 200; ++d) {
        dealer.Deal(setup, deck, dealt);
        for (int slot : {1, 2, 4, 5}) {
            EXPECT_GT(dealt[slot].Rank, dealt[slot + 1].Rank) << "slot " << slot;
        }
        EXPECT_EQ(test::TextOf(dealt[7]) + test::TextOf(dealt[8]), "As+Ks+");
    }
    std::string cards;
    std::vector<std::string> sorted;
    for (int i = 1; i <= deck.Size; ++i) sorted.push_back(test::TextOf(deck.Cards[i]));
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& card : sorted) cards += card + " ";
    EXPECT_EQ(cards, "2h 3h 4h 5h 6h 7h 8h 9h Th ");
}

TEST_F(RangeDeals, ABlockOfThemCountsEveryDealAndAllocatesNothing) {
    const BlockSetup setup = test::LiveBlockSetup(Ranges);
    Deck deck = BlockDeck(setup, 5, 0);
    RunTotals totals{};
    PlayBlock(setup, deck, 100, totals); // the tables built before counting
    const long before = test::AllocationsCounted();
    test::CountAllocations(true);
    PlayBlock(setup, deck, 5000, totals);
    test::CountAllocations(false);
    EXPECT_EQ(test::AllocationsCounted(), before);
    EXPECT_EQ(totals.Totals.DealsDone, 5100);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_EQ(totals.Totals.Wins[p] + totals.Totals.Losses[p], 5100) << "player " << p;
    }
}

TEST_F(RangeDeals, AThirdOfTheDrawsSurviveWhenFourOfTwelvePairsShareNoCard) {
    const BlockSetup setup = test::LiveBlockSetup(Ranges);
    constexpr int Draws = 30000;
    EXPECT_NEAR(DrawsWithoutCollision(setup, 9, Draws), Draws / 3.0,
                5 * std::sqrt(Draws * 2.0 / 9));
    Ranges.pop_back();
    EXPECT_EQ(DrawsWithoutCollision(test::LiveBlockSetup(Ranges), 9, 100), 100)
        << "one range never collides";
}

} // namespace
} // namespace varnix
