// Three-card hands: their indexes, ranges with cards taken out, the suit classes, and the hand
// ranking's top N per cent.
#include "engine/three_card_hands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <vector>

#include "engine/hand_ranking.h"
#include "tests/engine/engine_test_support.h"

namespace varnix {
namespace {

using test::CardOf;

TEST(ThreeCardHands, EveryHandHasOneIndexWhateverTheOrderOfItsCards) {
    for (int h = 0; h < HandCount; ++h) {
        const HandCodes& codes = CodesOfHand(static_cast<HandIndex>(h));
        ASSERT_TRUE(codes[0] < codes[1] && codes[1] < codes[2] && codes[2] < CardCodeCount) << h;
        EXPECT_EQ(HandIndexOf(codes[0], codes[1], codes[2]), h);
        EXPECT_EQ(HandIndexOf(codes[2], codes[0], codes[1]), h);
    }
    for (int code = 0; code < CardCodeCount; ++code) {
        EXPECT_EQ(CardCode(CardOfCode(code)), code);
    }
}

TEST(ThreeCardHands, TakingCardsOutRemovesEveryHandThatHoldsOne) {
    struct Case {
        std::vector<Card> Cards;
        std::size_t Left;
    };
    // 1,275 hands hold a given card, 50 of them a second given card too.
    for (const Case& c :
         {Case{{}, 22100}, Case{{{}, CardOf("As")}, 20825},
          Case{{CardOf("As"), CardOf("Kd")}, 19600}, Case{{CardOf("As"), CardOf("As")}, 20825}}) {
        HandRange range;
        range.Hands.set();
        RemoveHandsHolding(range, c.Cards);
        EXPECT_EQ(range.Hands.count(), c.Left);
    }
}

// The hand with its suits changed by `to` (suit code - 3 to suit code - 3).
HandIndex WithSuitsChanged(HandIndex hand, const std::array<int, 4>& to) {
    std::array<int, 3> codes{};
    for (int i = 0; i < 3; ++i) {
        Card card = CardOfCode(CodesOfHand(hand)[i]);
        card.Suit = static_cast<std::uint8_t>(to[card.Suit - SuitHearts] + SuitHearts);
        codes[i] = CardCode(card);
    }
    return HandIndexOf(codes[0], codes[1], codes[2]);
}

TEST(SuitClasses, AClassIsEveryChangeOfSuitsOfItsHandsAndNothingElse) {
    std::vector<int> seen(HandCount, 0);
    std::map<std::size_t, int> classesBySize;
    for (int c = 0; c < SuitClassCount; ++c) {
        const auto hands = HandsOfSuitClass(c);
        ASSERT_FALSE(hands.empty()) << c;
        std::set<HandIndex> changed;
        std::array<int, 4> to{0, 1, 2, 3};
        do changed.insert(WithSuitsChanged(hands[0], to));
        while (std::next_permutation(to.begin(), to.end()));
        EXPECT_EQ(changed, std::set<HandIndex>(hands.begin(), hands.end())) << c;
        for (HandIndex hand : hands) {
            EXPECT_EQ(SuitClassOf(hand), c);
            ++seen[hand];
        }
        ++classesBySize[hands.size()];
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), HandCount);
    // Trips and three of one suit; a pair with a kicker, two of three ranks suited; rainbows.
    EXPECT_EQ(classesBySize,
              (std::map<std::size_t, int>{{4, 13 + 286}, {12, 312 + 858}, {24, 286}}));
}

TEST(SuitClasses, ShapesGoFromTheHighestRanksDownThenByPattern) {
    const auto shape = [](const char* a, const char* b, const char* c) {
        const int code[3] = {CardCode(CardOf(a)), CardCode(CardOf(b)), CardCode(CardOf(c))};
        return ShapeOfSuitClass(SuitClassOf(HandIndexOf(code[0], code[1], code[2])));
    };
    using Three = std::array<std::uint8_t, 3>;
    EXPECT_EQ(ShapeOfSuitClass(0).Ranks, (Three{RankAce, RankAce, RankAce}));
    EXPECT_EQ(ShapeOfSuitClass(SuitClassCount - 1).Ranks, (Three{1, 1, 1}));
    // Of the ways to write a pair with a kicker of one pair card's suit, the lowest pattern.
    EXPECT_EQ(shape("Kh", "Ad", "Ah").Suits, (Three{0, 1, 0}));
    EXPECT_EQ(shape("Kc", "Ad", "Ah").Suits, (Three{0, 1, 2}));
    EXPECT_EQ(shape("2s", "7s", "3d").Ranks, (Three{6, 2, 1}));
    EXPECT_EQ(shape("2s", "7s", "3d").Suits, (Three{0, 1, 0}));
    for (int c = 1; c < SuitClassCount; ++c) {
        const SuitClassShape& before = ShapeOfSuitClass(c - 1);
        const SuitClassShape& shape = ShapeOfSuitClass(c);
        EXPECT_TRUE(before.Ranks > shape.Ranks ||
                    (before.Ranks == shape.Ranks && before.Suits < shape.Suits))
            << c;
    }
}

TEST(HandRanking, ClassesGoByExactEquityAndEqualOnesByClassOrder) {
    // Class 3 has a hair more than half of the pots, less than a double can tell from a half;
    // classes 0 and 4 have exactly half.
    const std::vector<ClassEquity> equities{
        {1, 2}, {1, 3}, {2, 3}, {100000000000000001u, 200000000000000001u}, {2, 4}};
    EXPECT_EQ(RankByEquity(equities).Classes, (std::vector<int>{2, 3, 0, 4, 1}));
}

TEST(HandRanking, TopPercentTakesTheClassesThatLieAtLeastHalfWithinTheCut) {
    HandRanking ranking; // class order: AAA (4 hands), then AAK with a king of an ace's suit (12)
    for (int c = 0; c < SuitClassCount; ++c) ranking.Classes.push_back(c);
    ASSERT_EQ(HandsOfSuitClass(0).size(), 4u);
    ASSERT_EQ(HandsOfSuitClass(1).size(), 12u);
    struct Case {
        double Hands; // the cut, in hands
        std::size_t Taken;
    };
    for (const Case c :
         {Case{0, 0}, Case{1.99, 0}, Case{2, 4}, Case{9.99, 4}, Case{10, 16}, Case{22100, 22100}}) {
        EXPECT_EQ(TopPercent(ranking, c.Hands / 221).Hands.count(), c.Taken) << c.Hands;
    }
    const HandRange top = TopPercent(ranking, 10 / 221.0);
    for (HandIndex hand : HandsOfSuitClass(1)) EXPECT_TRUE(top.Hands[hand]);
}

} // namespace
} // namespace varnix
