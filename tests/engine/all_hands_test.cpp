// Every one of the 2,598,960 five-card hands: the fast strength gives the literal score, and
// ordering hands by it agrees with the literal comparison. And every board of five ranks with
// every hole pair: the pair table holds the best of the ten hands, in the row that the board's
// ranks find in whatever order they come.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "engine/best_hands.h"
#include "engine/combinations.h"
#include "engine/hand_strength.h"
#include "engine/literal_evaluator.h"
#include "engine/random.h"
#include "tests/engine/engine_test_support.h"

namespace varnix {
namespace {

using test::LiteralOrder;
using test::TextOf;

struct Entry {
    HandStrength Strength;
    std::uint32_t Cards; // five card numbers 0..51, six bits each
};

Card CardNumbered(std::uint32_t n) {
    return {static_cast<std::uint8_t>(n % 13 + 1), static_cast<std::uint8_t>(n / 13 + SuitHearts),
            0, 0};
}

FiveCardHand HandOf(std::uint32_t cards) {
    FiveCardHand hand{};
    for (int k = 1; k <= 5; ++k) hand[k] = CardNumbered((cards >> (6 * (k - 1))) & 63);
    return hand;
}

int FastOrder(HandStrength a, HandStrength b) {
    return a > b ? 1 : a < b ? -1 : 0;
}

class AllHands : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        hands_ = new std::vector<Entry>;
        hands_->reserve(2598960);
        for (std::uint32_t a = 0; a < 52; ++a)
            for (std::uint32_t b = a + 1; b < 52; ++b)
                for (std::uint32_t c = b + 1; c < 52; ++c)
                    for (std::uint32_t d = c + 1; d < 52; ++d)
                        for (std::uint32_t e = d + 1; e < 52; ++e) {
                            const std::uint32_t cards = a | b << 6 | c << 12 | d << 18 | e << 24;
                            hands_->push_back({StrengthOf(HandOf(cards)), cards});
                        }
    }
    static void TearDownTestSuite() {
        delete hands_;
        hands_ = nullptr;
    }
    static std::vector<Entry>* hands_;
};

std::vector<Entry>* AllHands::hands_ = nullptr;

TEST_F(AllHands, FastScoreEqualsTheClassification) {
    ASSERT_EQ(hands_->size(), 2598960u);
    std::vector<int> perCategory(10);
    int mismatches = 0;
    for (const Entry& entry : *hands_) {
        const FiveCardHand hand = HandOf(entry.Cards);
        WorkHands[1] = hand;
        SortHand(1);
        ClassifyHand(1);
        const HandScore fast = ScoreOf(entry.Strength);
        const int category = Scores[1].Value / 100;
        const bool secondUsed = category == 3 || category == 7;
        if (fast.Value != Scores[1].Value || (secondUsed && fast.Second != Scores[1].Second)) {
            if (++mismatches <= 10) {
                ADD_FAILURE() << TextOf(hand) << ": literal " << Scores[1].Value << "/"
                              << Scores[1].Second << ", fast " << fast.Value << "/" << fast.Second;
            }
        }
        ++perCategory[category];
    }
    EXPECT_EQ(mismatches, 0);
    // The well-known counts of the nine categories.
    EXPECT_EQ(perCategory,
              (std::vector<int>{0, 1302540, 1098240, 123552, 54912, 10200, 5108, 3744, 624, 40}));
}

TEST_F(AllHands, FastOrderAgreesWithTheComparison) {
    std::vector<Entry> sorted = *hands_;
    std::sort(sorted.begin(), sorted.end(),
              [](const Entry& a, const Entry& b) { return a.Strength < b.Strength; });

    int mismatches = 0;
    const auto check = [&](const Entry& a, const Entry& b) {
        const int literal = LiteralOrder(HandOf(a.Cards), HandOf(b.Cards));
        const int fast = FastOrder(a.Strength, b.Strength);
        if (literal != fast && ++mismatches <= 10) {
            ADD_FAILURE() << TextOf(HandOf(a.Cards)) << "vs " << TextOf(HandOf(b.Cards))
                          << ": literal " << literal << ", fast " << fast;
        }
    };
    int classes = 1;
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        check(sorted[i], sorted[i + 1]);
        if (sorted[i].Strength != sorted[i + 1].Strength) ++classes;
    }
    // Any two hands, either way round.
    RandomGenerator random{};
    SeedRandom(random, 2598960);
    const UniformRange range = MakeUniformRange(static_cast<std::uint32_t>(sorted.size()));
    for (int i = 0; i < 1000000; ++i) {
        const Entry& a = sorted[DrawUniform(random, range) - 1];
        const Entry& b = sorted[DrawUniform(random, range) - 1];
        check(a, b);
    }
    EXPECT_EQ(mismatches, 0);
    // Five-card hands fall into 7,462 classes of equal strength, numbered without gaps.
    EXPECT_EQ(classes, 7462);
    EXPECT_EQ(sorted.front().Strength, 1);
    EXPECT_EQ(sorted.back().Strength, StrengthClasses);
}

// Cards of the given ranks, hole pair first, each of a suit that no card of its rank before it
// has, the second hole card also of another suit than the first: so no hand of the pair is a
// flush, and the pair table alone decides.
std::array<Card, 7> UnsuitedCards(const std::array<int, 7>& ranks) {
    std::array<Card, 7> cards{};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        for (std::uint8_t suit = SuitHearts;; ++suit) {
            bool taken = i == 1 && cards[0].Suit == suit;
            for (std::size_t j = 0; j < i; ++j)
                taken = taken || (cards[j].Rank == ranks[i] && cards[j].Suit == suit);
            if (taken) continue;
            cards[i] = {static_cast<std::uint8_t>(ranks[i]), suit, 0, 0};
            break;
        }
    }
    return cards;
}

TEST(PairTable, ABoardsRowIsItsRankPatternInEveryOrderOfItsCards) {
    // The pattern number of five ranks: their place among the multisets in colexicographic
    // order, worked out from the ranks in increasing order.
    const auto pattern = [](std::array<unsigned, 5> ranks) {
        std::sort(ranks.begin(), ranks.end());
        std::int64_t number = 0;
        for (int i = 0; i < 5; ++i) number += Choose(static_cast<int>(ranks[i]) - 1 + i, i + 1);
        return number;
    };
    std::vector<bool> seen(FivePatterns);
    for (unsigned a = 1; a <= RankAce; ++a)
        for (unsigned b = 1; b <= RankAce; ++b)
            for (unsigned c = 1; c <= RankAce; ++c)
                for (unsigned d = 1; d <= RankAce; ++d)
                    for (unsigned e = 1; e <= RankAce; ++e) {
                        const std::int64_t number = pattern({a, b, c, d, e});
                        ASSERT_LT(number, FivePatterns);
                        ASSERT_EQ(BoardRow(a, b, c, d, e), number * PairRowStride)
                            << a << b << c << d << e;
                        seen[static_cast<std::size_t>(number)] = true;
                    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), FivePatterns);
}

TEST(PairTable, HoldsTheBestOfTheTenTriplesOfEveryBoard) {
    int boards = 0, mismatches = 0;
    for (int a = 1; a <= RankAce; ++a)
        for (int b = a; b <= RankAce; ++b)
            for (int c = b; c <= RankAce; ++c)
                for (int d = c; d <= RankAce; ++d)
                    for (int e = d; e <= RankAce; ++e) {
                        if (a == e) continue; // five of a kind
                        ++boards;
                        for (int x = 1; x <= RankAce; ++x)
                            for (int y = x; y <= RankAce; ++y) {
                                // The board in an order of its own, as a deal may bring it.
                                const std::array<int, 7> ranks{x, y, c, e, a, d, b};
                                if (std::count(ranks.begin(), ranks.end(), x) > 4 ||
                                    std::count(ranks.begin(), ranks.end(), y) > 4)
                                    continue;
                                const std::array<Card, 7> cards = UnsuitedCards(ranks);
                                OneBased<Card, 5> board{};
                                for (int k = 1; k <= 5; ++k) board[k] = cards[1 + k];
                                FiveCardHand hand{{cards[0], cards[1]}};
                                HandStrength best = 0;
                                for (const BoardTriple& t : TripleTable) {
                                    hand[3] = board[t.First];
                                    hand[4] = board[t.Second];
                                    hand[5] = board[t.Third];
                                    best = std::max(best, StrengthOf(hand));
                                }
                                PreparedBoard prepared;
                                PrepareBoard(board, prepared);
                                const HandStrength table =
                                    PairStrength(prepared, cards[0], cards[1]);
                                if (table != best && ++mismatches <= 10) {
                                    ADD_FAILURE() << TextOf(hand) << "board " << TextOf(board);
                                }
                            }
                    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(boards, 6175);
}

} // namespace
} // namespace varnix
