// The fast deals: every open position takes every card left equally often and two positions
// take every pair of cards equally often; the deals of a block are those of PlayDealOn from
// the same deck, totals and last deal alike, a word drawn again included; and the deal loops
// allocate nothing.
#include "engine/deal_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

#include "engine/best_hands.h"
#include "engine/deal.h"
#include "engine/random.h"
#include "engine/tally.h"
#include "tests/analysis/allocation_count.h"
#include "tests/support/engine_setup.h"
#include "tests/support/live_setup.h"

namespace varnix {
namespace {

using test::FixBoard;
using test::FixHole;

int CardNumber(const Card& card) {
    return (card.Suit - SuitHearts) * 13 + card.Rank - 1;
}

// The cards dealt to every open place, in dealing order.
std::vector<Card> OpenCardsOf(const BlockSetup& setup, const DealtCards& dealt) {
    std::vector<Card> cards;
    for (int i = 1; i <= setup.OpenCards; ++i) cards.push_back(dealt[setup.Places[i]]);
    return cards;
}

// Sum over the cells of (observed - expected)^2 / expected.
double ChiSquare(const std::vector<long>& observed, double expected) {
    double sum = 0;
    for (long count : observed) sum += (count - expected) * (count - expected) / expected;
    return sum;
}

TEST(FastDeals, EveryOpenPlaceTakesEveryCardLeftEquallyOften) {
    test::ResetEngine(3);
    test::UsePlayers(3);
    FixHole(1, "As Kd --");
    FixBoard("7c -- -- -- --");
    test::Synchronise();
    const BlockSetup setup = test::LiveBlockSetup();
    ASSERT_EQ(setup.OpenCards, 1 + 3 + 3 + 4);
    constexpr int Left = 49;
    constexpr long Deals = 2000000;

    // Every deal drawn from the deck in the same order, so that the draw alone has to make
    // the deals uniform (a block's deals draw from the order the deal before left).
    Deck deck = BlockDeck(setup, 20240601, 0);
    const auto order = deck.Cards;
    DealtCards dealt = setup.Fixed;
    // [place][card] and, for the first and the last place, [first card][last card].
    std::vector<std::vector<long>> byPlace(static_cast<std::size_t>(setup.OpenCards),
                                           std::vector<long>(52));
    std::vector<long> pairs(52 * 52);
    for (long d = 0; d < Deals; ++d) {
        deck.Cards = order;
        DealOpenCards(setup, deck, dealt);
        const std::vector<Card> cards = OpenCardsOf(setup, dealt);
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < cards.size(); ++i) {
            const int n = CardNumber(cards[i]);
            ASSERT_EQ(seen & (std::uint64_t{1} << n), 0u) << "a card dealt twice in deal " << d;
            seen |= std::uint64_t{1} << n;
            ++byPlace[i][static_cast<std::size_t>(n)];
        }
        ++pairs[static_cast<std::size_t>(CardNumber(cards.front()) * 52 +
                                         CardNumber(cards.back()))];
    }
    // A chi-square of k - 1 degrees of freedom has mean k - 1 and deviation sqrt(2(k - 1)); the
    // bounds lie eight deviations above the mean, where a fair draw does not reach.
    const auto bound = [](int cells) { return (cells - 1) + 8 * std::sqrt(2.0 * (cells - 1)); };
    for (std::size_t i = 0; i < byPlace.size(); ++i) {
        std::vector<long> left;
        for (int n = 0; n < 52; ++n) {
            const bool fixed = n == CardNumber(test::CardOf("As")) ||
                               n == CardNumber(test::CardOf("Kd")) ||
                               n == CardNumber(test::CardOf("7c"));
            if (fixed) {
                EXPECT_EQ(byPlace[i][static_cast<std::size_t>(n)], 0) << "a fixed card dealt";
            } else {
                left.push_back(byPlace[i][static_cast<std::size_t>(n)]);
            }
        }
        ASSERT_EQ(left.size(), static_cast<std::size_t>(Left));
        EXPECT_LT(ChiSquare(left, static_cast<double>(Deals) / Left), bound(Left)) << "place " << i;
    }
    std::vector<long> pairsLeft;
    for (std::size_t cell = 0; cell < pairs.size(); ++cell) {
        if (pairs[cell] != 0) pairsLeft.push_back(pairs[cell]);
    }
    ASSERT_EQ(pairsLeft.size(), static_cast<std::size_t>(Left * (Left - 1)));
    EXPECT_LT(ChiSquare(pairsLeft, static_cast<double>(Deals) / (Left * (Left - 1))),
              bound(Left * (Left - 1)));
}

// DealResults fields that the screens and the totals read.
void ExpectSameDeal(const DealResults& a, const DealResults& b) {
    EXPECT_EQ(a.WorkHands, b.WorkHands);
    EXPECT_EQ(a.Board, b.Board);
    EXPECT_EQ(a.WinnerFlags, b.WinnerFlags);
    EXPECT_EQ(a.WinnerCount, b.WinnerCount);
    EXPECT_EQ(a.BestPlayer, b.BestPlayer);
    for (int p = 1; p <= PlayerCount; ++p) {
        EXPECT_EQ(a.Strength[p], b.Strength[p]) << p;
        EXPECT_EQ(a.Scores[p].Value, b.Scores[p].Value) << p;
        EXPECT_EQ(a.BestCombo[p], b.BestCombo[p]) << p;
    }
}

// The suit class of each player's hole cards and the deal's outcome for him, tallied as a block
// tallies them.
void TallyClasses(const DealResults& results, RunTotals& totals) {
    for (int p = 1; p <= PlayerCount; ++p) {
        const auto& hole = results.WorkHands[p];
        const int suitClass =
            SuitClassOf(HandIndexOf(CardCode(hole[1]), CardCode(hole[2]), CardCode(hole[3])));
        const int winners = PlayerCount > 1 && results.WinnerFlags[p] ? results.WinnerCount : 0;
        ++HandClassTally(totals, p)[suitClass * OutcomeCount + winners];
    }
}

TEST(FastDeals, ABlockPlaysTheDealsOfPlayDealOnFromTheSameDeck) {
    struct Case {
        int Players;
        const char* Hole1;
        const char* Board;
        int ExtraActive; // a player flagged beyond a gap: dealt cards, never counted
    };
    const Case cases[] = {
        {10, "-- -- --", "-- -- -- -- --", 0}, {4, "As Kd --", "7c -- -- -- --", 0},
        {1, "-- -- --", "-- -- -- -- --", 0},  {3, "Ah Kh 2c", "Qh 9h -- 4h --", 0},
        {2, "-- -- --", "Ah Kh Qh Jh 2c", 0},  {3, "-- -- --", "-- -- -- -- --", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Players);
        test::ResetEngine(5);
        test::UsePlayers(c.Players);
        if (c.ExtraActive) PlayerActive[c.ExtraActive] = true;
        FixHole(1, c.Hole1);
        FixBoard(c.Board);
        test::Synchronise();
        // Every player's hands tallied by suit class, as the hands report asks.
        BlockSetup setup = test::LiveBlockSetup();
        setup.ClassPlayers = (1u << c.Players) - 1;
        Deck block = BlockDeck(setup, 99, 3);
        Deck single = block;

        RunTotals played{};
        DealResults last{};
        constexpr int Deals = 5003; // not a whole number of batches
        PlayBlock(setup, block, Deals, played, &last);

        RunTotals expected{};
        Totals dealByDeal{};
        DealResults results{};
        for (int d = 0; d < Deals; ++d) {
            PlayDealOn(single, results, dealByDeal);
            TallyPotShares(results, expected);
            TallyClasses(results, expected);
        }
        MergeTotals(expected.Totals, dealByDeal);
        SettleBalances(played, PlayerCount);
        SettleBalances(expected, PlayerCount);
        EXPECT_TRUE(test::SameRunTotals(played, expected));
        EXPECT_EQ(block.Cards, single.Cards);
        ExpectSameDeal(last, results);
        EXPECT_FALSE(last.BestHandsKept);
    }
}

// The generator as it stood one word earlier: the step of xoshiro256** undone.
RandomGenerator OneWordBefore(const RandomGenerator& after) {
    const std::uint64_t* s = after.State;
    const std::uint64_t mixed = std::rotr(s[3], 45); // s3 ^ s1 before the step
    const std::uint64_t s0 = s[0] ^ mixed;
    const std::uint64_t shifted = s[1] ^ s[2]; // s1 ^ (s1 << 17)
    const std::uint64_t s1 = shifted ^ shifted << 17 ^ shifted << 34 ^ shifted << 51;
    return {{s0, s1, s[1] ^ s1 ^ s0, mixed ^ s1}, after.Spare, after.HasSpare};
}

TEST(FastDeals, AWordDrawnAgainIsDrawnAgainInTheSameOrderByTheBlocks) {
    // A word of 0 leaves a last x of 0, below 2^64 mod the product of its ranges: it is the
    // rare word that is drawn again. Each word of a deal in turn is made 0.
    for (const int players : {10, 2}) {
        test::ResetEngine(5);
        test::UsePlayers(players);
        test::Synchronise();
        const BlockSetup setup = test::LiveBlockSetup();
        const int words = DrawWords(setup.OpenCards);
        for (int zero = 0; zero < words; ++zero) {
            SCOPED_TRACE(testing::Message() << players << " players, word " << zero);
            RandomGenerator start{
                {0x243F6A8885A308D3u, 0, 0x13198A2E03707344u, 0xA4093822299F31D0u}, 0, false};
            for (int w = 0; w < zero; ++w) start = OneWordBefore(start);
            RandomGenerator check = start;
            for (int w = 0; w < zero; ++w) NextWord(check);
            ASSERT_EQ(NextWord(check), 0u);

            Deck block = BlockDeck(setup, 1, 0);
            block.Random = start;
            Deck single = block;
            RunTotals played{};
            DealResults last{};
            PlayBlock(setup, block, 1, played, &last);
            Totals dealt{};
            DealResults results{};
            PlayDealOn(single, results, dealt);
            EXPECT_EQ(block.Cards, single.Cards);
            ExpectSameDeal(last, results);
            // The words of the deal and one more, for the word drawn again.
            RandomGenerator after = start;
            for (int w = 0; w <= words; ++w) NextWord(after);
            EXPECT_TRUE(std::ranges::equal(block.Random.State, after.State));
            EXPECT_TRUE(std::ranges::equal(single.Random.State, after.State));
        }
    }
}

TEST(FastDeals, BlocksOfOtherNumbersOrSeedsDealOtherCards) {
    test::ResetEngine(5);
    test::UsePlayers(2);
    test::Synchronise();
    const BlockSetup setup = test::LiveBlockSetup();
    const auto firstDeal = [&](std::uint64_t seed, std::int64_t number) {
        Deck deck = BlockDeck(setup, seed, number);
        DealtCards dealt = setup.Fixed;
        DealOpenCards(setup, deck, dealt);
        return dealt;
    };
    EXPECT_EQ(firstDeal(1, 0), firstDeal(1, 0));
    EXPECT_NE(firstDeal(1, 0), firstDeal(1, 1));
    EXPECT_NE(firstDeal(1, 0), firstDeal(2, 0));
    // The block's deck does not depend on the order in which the game's deck stands.
    ShuffleThreeTimes(GameDeck);
    EXPECT_EQ(test::LiveBlockSetup().Deck.Cards, setup.Deck.Cards);
}

TEST(FastDeals, TheDealLoopsAllocateNothing) {
    test::ResetEngine(8);
    test::UsePlayers(6);
    FixHole(2, "Qs Qh --");
    test::Synchronise();
    const BlockSetup setup = test::LiveBlockSetup();
    Deck deck = BlockDeck(setup, 1, 0);
    RunTotals totals{};
    DealResults results{};
    PlayBlock(setup, deck, 100, totals, &results); // the tables built before counting

    const long before = test::AllocationsCounted();
    test::CountAllocations(true);
    PlayBlock(setup, deck, 20000, totals, &results);
    Totals dealByDeal{};
    for (int d = 0; d < 2000; ++d) PlayDealOn(deck, results, dealByDeal);
    for (int d = 0; d < 2000; ++d) PlayDeal();
    KeepBestHands(GameResults);
    test::CountAllocations(false);
    EXPECT_EQ(test::AllocationsCounted(), before);
}

} // namespace
} // namespace varnix
