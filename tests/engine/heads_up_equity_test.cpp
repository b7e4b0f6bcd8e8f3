// The exact heads-up count behind the hand ranking: the suit classes of boards and, on single
// boards, each hand's wins and ties against every hand of the cards left, checked one opposing
// hand at a time.
#include "engine/heads_up_equity.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/best_hands.h"
#include "tests/engine/engine_test_support.h"

namespace varnix {
namespace {

using test::CardOf;

TEST(HeadsUpEquity, BoardClassesCoverEveryBoardOnce) {
    const auto classes = SuitClassesOfBoards();
    std::int64_t boards = 0;
    for (const BoardClass& c : classes) boards += c.Boards;
    EXPECT_EQ(classes.size(), 134459u); // the five-card boards apart from their suits
    EXPECT_EQ(boards, 2598960);         // 52 choose 5
}

HandStrength StrengthOn(const PreparedBoard& board, const HandCodes& codes) {
    FiveCardHand hole{};
    for (int i = 0; i < 3; ++i) hole[i + 1] = CardOfCode(codes[i]);
    return BestHandOf(board, hole).Strength;
}

TEST(HeadsUpEquity, EachHandBeatsAndTiesWithWhatOneByOneShowdownsGive) {
    // A flush board, a paired board with a straight, a board of one rank four times.
    using Board = std::array<const char*, 5>;
    for (const Board& board :
         {Board{"2h", "7h", "9h", "Kh", "4c"}, Board{"5d", "5s", "6c", "7h", "8d"},
          Board{"Qh", "Qd", "Qc", "Qs", "3d"}}) {
        BoardCodes codes{};
        OneBased<Card, 5> cards;
        for (int c = 0; c < 5; ++c) {
            cards[c + 1] = CardOf(board[c]);
            codes[c] = static_cast<std::uint8_t>(CardCode(cards[c + 1]));
        }
        PreparedBoard prepared;
        PrepareBoard(cards, prepared);
        const auto showdowns = ShowdownsOnBoard(codes);
        ASSERT_EQ(showdowns.size(), 16215u); // 47 choose 3
        std::vector<HandStrength> strengths;
        for (const Showdowns& hand : showdowns) {
            strengths.push_back(StrengthOn(prepared, CodesOfHand(hand.Hand)));
        }
        // Every 97th hand against all 13,244 hands of the 44 cards left.
        for (std::size_t s = 0; s < showdowns.size(); s += 97) {
            const HandCodes& hero = CodesOfHand(showdowns[s].Hand);
            const HandStrength strength = strengths[s];
            int wins = 0, ties = 0, hands = 0;
            for (std::size_t o = 0; o < showdowns.size(); ++o) {
                const HandCodes& opponent = CodesOfHand(showdowns[o].Hand);
                bool shares = false;
                for (std::uint8_t a : hero) {
                    for (std::uint8_t b : opponent) shares = shares || a == b;
                }
                if (shares) continue;
                ++hands;
                const HandStrength theirs = strengths[o];
                wins += strength > theirs ? 1 : 0;
                ties += strength == theirs ? 1 : 0;
            }
            ASSERT_EQ(hands, 13244);
            EXPECT_EQ(showdowns[s].Wins, wins) << board[0] << " hand " << showdowns[s].Hand;
            EXPECT_EQ(showdowns[s].Ties, ties) << board[0] << " hand " << showdowns[s].Hand;
        }
    }
}

} // namespace
} // namespace varnix
