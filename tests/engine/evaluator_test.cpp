// Scores, tie-breaks, winners and the choice of the best of thirty hands, each case held
// against both evaluators.
#include <gtest/gtest.h>

#include <vector>

#include "engine/best_hands.h"
#include "engine/hand_strength.h"
#include "engine/literal_evaluator.h"
#include "tests/engine/engine_test_support.h"

namespace varnix {
namespace {

using test::HandOf;
using test::LiteralOrder;
using test::TextOf;

HandScore LiteralScore(const FiveCardHand& hand) {
    WorkHands[1] = hand;
    SortHand(1);
    ClassifyHand(1);
    return Scores[1];
}

int FastOrder(const FiveCardHand& a, const FiveCardHand& b) {
    const HandStrength x = StrengthOf(a), y = StrengthOf(b);
    return x > y ? 1 : x < y ? -1 : 0;
}

TEST(Evaluator, ScoresOfTheCategories) {
    struct Case {
        const char* hand;
        int value;
        int second; // checked for full houses and two pairs only
    };
    const Case cases[] = {
        {"Ah 5h 4h 3h 2h", 904, 0},  {"Ah 5d 4h 3h 2h", 504, 0},  {"Kh Qh Jh Th 9h", 912, 0},
        {"Ah Kh Qh Jh Th", 913, 0},  {"6s 5s 4s 3s 2s", 905, 0},  {"Ah Kd Qh Jh Th", 513, 0},
        {"Ah Kh Qh Jh 9h", 613, 0},  {"Kh Kd Kc 5s 5h", 712, 4},  {"5h 5d 5c Ks Kh", 704, 12},
        {"5h Kd 5c Ks 5s", 704, 12}, {"As Ah 5c 5s 5h", 704, 13}, {"9s 9h 9d 9c 2h", 808, 0},
        {"2c Ah 2s 2d 2h", 801, 0},  {"Ah Ad Ac 7s 2h", 413, 0},  {"7s 2h Ad Ac Ah", 413, 0},
        {"Kh Kd 9c 9s 5h", 312, 8},  {"5h 9c Kd 9s Kh", 312, 8},  {"2h 2d 3c 3s Ah", 302, 1},
        {"Ah 3c 2h 3s 2d", 302, 1},  {"7h 7d Ac Ks 3h", 206, 0},  {"3h Ks 7h Ac 7d", 206, 0},
        {"Ah Jd 8c 4s 2h", 113, 0},  {"6h 5d 4c 3s 2h", 505, 0},  {"7d 2h 4c 3s 5h", 101 + 5, 0},
        {"Kd Ad 2d 3d 4d", 613, 0},  {"Ks Ad Qc Jh 2d", 113, 0},
    };
    for (const Case& c : cases) {
        const FiveCardHand hand = HandOf(c.hand);
        const HandScore literal = LiteralScore(hand);
        const HandScore fast = ScoreOf(StrengthOf(hand));
        EXPECT_EQ(literal.Value, c.value) << c.hand;
        EXPECT_EQ(fast.Value, c.value) << c.hand;
        if (c.value / 100 == 3 || c.value / 100 == 7) {
            EXPECT_EQ(literal.Second, c.second) << c.hand;
            EXPECT_EQ(fast.Second, c.second) << c.hand;
        }
    }
}

TEST(Evaluator, TieBreaks) {
    struct Case {
        const char* a;
        const char* b;
        int order; // 1: a better, -1: b better, 0: tie
    };
    const Case cases[] = {
        {"Kh Kd Kc 5s 5h", "5h 5d 5c Ks Kh", 1},  // 712/4 beats 704/12
        {"Kh Kd 9c 9s 5h", "Ks Kc 5d 5c Ah", 1},  // equal 312, Second 8 beats 4
        {"Kh Kd 9c 9s Ah", "Ks Kc 9d 9h 5c", 1},  // equal two pairs, the Ace kicker
        {"Kh Kd 9c 9s 5h", "Ks Kc 9d 9h 5c", 0},  // the same two pairs and kicker
        {"9h 8d 7c 6s 5h", "9d 8c 7s 6h 5c", 0},  // equal straights
        {"Ah 5d 4h 3h 2h", "6d 5c 4s 3d 2c", -1}, // the five-high straight is the lowest
        {"Kh Qh Jh Th 9h", "Ks Qs Js Ts 9s", 0},  // equal straight flushes
        {"7h 7d Ac Ks 3h", "7s 7c Kd Qc 2h", 1},  // pair of sevens: A K 3 beats K Q 2
        {"7h 7d Ac Ks 3h", "7s 7c Ad Kc 3c", 0},  // exactly equal one pair
        {"7h 7d Ac Ks 3h", "7s 7c Ad Kc 2c", 1},  // the last kicker decides
        {"Ah Jh 8h 4h 3h", "Ad Jd 8d 4d 2d", 1},  // flushes card by card
        {"Ah Jh 8h 4h 3h", "As Js 8s 4s 3s", 0},
        {"9s 9h 9d 9c Ah", "9s 9h 9d 9c Kh", 1}, // four of a kind by the kicker
        {"Qs Qh Qd 4c 2h", "Qs Qh Qd 3c 2h", 1}, // trips by the kickers
        {"Ah Kd Qc Js 9h", "Ah Kd Qc Js 8h", 1}, // high card to the fifth card
        {"Ah Kd Qc Js 9h", "Ac Ks Qd Jh 9c", 0},
        {"2h 2d 3c 3s Ah", "Ah Ad 4c 5s 7h", 1}, // the lowest two pairs beat any pair
        {"Ah 2d 3c 4s 5h", "Ah Kd Qc Js 9h", 1}, // the five-high straight beats high cards
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LiteralOrder(HandOf(c.a), HandOf(c.b)), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(LiteralOrder(HandOf(c.b), HandOf(c.a)), -c.order) << c.b << " vs " << c.a;
        EXPECT_EQ(FastOrder(HandOf(c.a), HandOf(c.b)), c.order) << c.a << " vs " << c.b;
    }
}

TEST(Evaluator, WinnerSearchSharesExactTies) {
    struct Case {
        std::vector<const char*> hands;
        std::vector<int> winners;
        int bestPlayer;
    };
    const Case cases[] = {
        {{"9h 8d 7c 6s 5h", "9d 8c 7s 6h 5c", "Ah Ad Ac 7s 2h"}, {1, 2}, 1},
        {{"7h 7d Ac Ks 3h", "7s 7c Ad Kc 3c", "7h 7d Ac Ks 2h"}, {1, 2}, 1},
        {{"7h 7d Ac Ks 2h", "7s 7c Ad Kc 3c", "7h 7d Ac Ks 3h"}, {2, 3}, 2},
        {{"Ah Jd 8c 4s 2h", "Kh Kd 9c 9s 5h", "2h 2d 3c 3s Ah"}, {2}, 2},
        {{"Ah Jd 8c 4s 2h"}, {1}, 1},
        {{"2h 3d 4c 5s 7h", "2d 3c 4s 5h 7d", "2s 3h 4d 5c 7s", "2c 3s 4h 5d 7c"}, {1, 2, 3, 4}, 1},
        {{"Ah Ad 4c 5s 7h", "As Ac 4d 5h 7s", "Kh Kd Kc 5s 5h"}, {3}, 3},
    };
    for (const Case& c : cases) {
        const int n = static_cast<int>(c.hands.size());
        test::UsePlayers(n);
        DealResults fast{};
        for (int p = 1; p <= n; ++p) {
            WorkHands[p] = HandOf(c.hands[p - 1]);
            fast.Strength[p] = StrengthOf(WorkHands[p]);
        }
        EvaluateAll();
        PickWinners();
        FindWinners(fast);

        OneBased<bool, PlayerMax> expected{};
        for (int p : c.winners) expected[p] = true;
        EXPECT_EQ(WinnerFlags, expected) << c.hands[0];
        EXPECT_EQ(WinnerCount, c.winners.size()) << c.hands[0];
        EXPECT_EQ(BestPlayer, c.bestPlayer) << c.hands[0];
        EXPECT_EQ(fast.WinnerFlags, expected) << c.hands[0];
        EXPECT_EQ(fast.WinnerCount, c.winners.size()) << c.hands[0];
        EXPECT_EQ(fast.BestPlayer, c.bestPlayer) << c.hands[0];
    }
}

TEST(Evaluator, BestOfThirtyKeepsTheFirstOfEqualCandidates) {
    struct Case {
        const char* hole;
        const char* board;
        const char* best; // the cards kept, in candidate order
        int combo;
        int value;
    };
    const Case cases[] = {
        // Three combos of equal eights: the lowest combo.
        {"8h 8d 8c", "Kh Ks 2c 2d 7s", "8h 8d Kh Ks 7s", 1, 312},
        // Two triples of equal kings and sevens: the lowest triple.
        {"Ac Qd 3c", "Kh Kd 7c 7s 2h", "Ac Qd Kh Kd 7c", 1, 212},
        // Two pairs need the pair of combo 2; the board cards keep their triple order.
        {"9h 2c 9d", "6c 7s 8d Kc Ks", "9h 9d 8d Kc Ks", 2, 312},
        // The same straight from combos 1 and 2 (Th 9h, Th 9d): the first combo.
        {"Th 9h 9d", "6c 7s 8d Kc 2s", "Th 9h 6c 7s 8d", 1, 509},
        {"2c 9h Td", "6c 7s 8d Kc 2s", "9h Td 6c 7s 8d", 3, 509},
        // A flush beats the straight that the same cards make with other suits.
        {"Ah 9h Td", "6h 7h 8d Kh 2s", "Ah 9h 6h 7h Kh", 1, 613},
        {"5h 9h Td", "6h 7h 8h Kc 2s", "5h 9h 6h 7h 8h", 1, 908},
        // The five-high straight flush.
        {"Ad 2d Kc", "3d 4d 5d Kh Ks", "Ad 2d 3d 4d 5d", 1, 904},
        // Board quads count only three of them.
        {"Ah 2c 3d", "Qh Qs Qd Qc 3h", "Ah 3d Qh Qs Qd", 2, 411},
    };
    for (const Case& c : cases) {
        test::ResetEngine();
        test::UsePlayers(1);
        const FiveCardHand hole = HandOf(c.hole);
        const FiveCardHand board = HandOf(c.board);

        WorkHands[1] = hole;
        for (int k = 1; k <= 5; ++k) CardSlots[BoardSlot + k].Card = board[k];
        SelectBestHands();

        DealResults fast{};
        fast.WorkHands[1] = hole;
        for (int k = 1; k <= 5; ++k) fast.Board[k] = board[k];
        EvaluateDeal(fast);
        EXPECT_EQ(fast.WorkHands[1], hole) << "the best hand is kept only when asked for";
        KeepBestHands(fast);

        EXPECT_EQ(TextOf(WorkHands[1]), TextOf(HandOf(c.best))) << c.hole << " | " << c.board;
        EXPECT_EQ(BestCombo[1], c.combo) << c.hole << " | " << c.board;
        EXPECT_EQ(Scores[1].Value, c.value) << c.hole << " | " << c.board;
        EXPECT_EQ(fast.WorkHands[1], WorkHands[1]) << c.hole << " | " << c.board;
        EXPECT_EQ(fast.BestCombo[1], c.combo) << c.hole << " | " << c.board;
        EXPECT_EQ(fast.Scores[1].Value, c.value) << c.hole << " | " << c.board;

        // The same from the pieces that an enumeration of boards calls on its own.
        PreparedBoard prepared;
        PrepareBoard(fast.Board, prepared);
        const BestHand best = BestHandOf(prepared, hole);
        EXPECT_EQ(best.Combo, c.combo) << c.hole << " | " << c.board;
        EXPECT_EQ(best.Strength, fast.Strength[1]) << c.hole << " | " << c.board;
        EXPECT_EQ(ScoreOf(best.Strength).Value, c.value) << c.hole << " | " << c.board;
        // Keeping the best hands twice changes nothing.
        KeepBestHands(fast);
        EXPECT_EQ(fast.WorkHands[1], WorkHands[1]) << c.hole << " | " << c.board;
    }
}

} // namespace
} // namespace varnix
