// The fast evaluator: each player's best of thirty hands and the winners, with exactly the
// results of SelectBestHands (engine/literal_evaluator.h). A board is prepared once per deal
// for all players; a player's three hole pairs are then three lookups in the board's row of
// the pair table, and flushes a few more lookups when the board allows one.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/deal_results.h"
#include "engine/hand_strength.h"

namespace varnix {

// What one board shares with every player.
struct PreparedBoard {
    const StrengthTables* Tables;
    const HandStrength* Row;   // the board's row of Tables->PairBest
    std::uint8_t FlushSuit;    // a suit of three or more board cards, or 0
    std::uint8_t FlushTriples; // how many triples are wholly of FlushSuit (0, 1, 4 or 10)
    std::uint16_t FlushBits[TripleCount]; // the rank masks of those triples, in no set order
};

// The board of five cards given in community order, with `tables` (StrengthTable(), which a
// loop over many boards reads once).
void PrepareBoard(const StrengthTables& tables, const Card* board, PreparedBoard& prepared);
inline void PrepareBoard(const Card* board, PreparedBoard& prepared) {
    PrepareBoard(StrengthTable(), board, prepared);
}
inline void PrepareBoard(const OneBased<Card, 5>& board, PreparedBoard& prepared) {
    PrepareBoard(board.begin(), prepared);
}

// A player's best hand: its strength, and the hole pair that makes it, the first in PairTable
// order of those that reach it (the first-best search keeps that one).
struct BestHand {
    HandStrength Strength;
    std::uint8_t Combo; // 1..3
};

// The strongest hand of hole pair a, b on the prepared board; flushes are left out when
// MayFlush is false, which the caller may choose for a board without a flush suit.
template <bool MayFlush = true>
[[gnu::always_inline]] inline HandStrength PairStrength(const PreparedBoard& board, const Card& a,
                                                        const Card& b) {
    const StrengthTables& tables = *board.Tables;
    HandStrength best = board.Row[tables.PairColumn[a.Rank][b.Rank]];
    if constexpr (!MayFlush) return best;
    // A flush needs three board cards and both hole cards of the board's flush suit; the
    // plain strength counted for such a hand is below its flush strength, so the maximum of
    // both is the pair's best. Without branching on the suits, which are coin tosses: a pair
    // that is not of the suit looks up masks of three ranks, which are no hand (0).
    const bool suited = a.Suit == board.FlushSuit && b.Suit == board.FlushSuit;
    const auto pairBits =
        static_cast<std::uint16_t>(suited ? RankBit(a.Rank) | RankBit(b.Rank) : 0);
    for (int t = 0; t < board.FlushTriples; ++t) {
        best = std::max(best, tables.Flush[pairBits | board.FlushBits[t]]);
    }
    return best;
}

// The best hand of the three hole cards hole[0..2] (flushes left out as for PairStrength).
template <bool MayFlush = true>
[[gnu::always_inline]] inline BestHand BestHandOf(const PreparedBoard& board, const Card* hole) {
    // Each pair's strength with its place in the two low bits, so that one maximum finds both
    // the strength and the first pair that reaches it.
    const auto marked = [&](int first, int second, unsigned place) {
        return static_cast<unsigned>(PairStrength<MayFlush>(board, hole[first], hole[second]))
                   << 2 |
               place;
    };
    const unsigned best = std::max(std::max(marked(0, 1, 2), marked(0, 2, 1)), marked(1, 2, 0));
    return {static_cast<HandStrength>(best >> 2), static_cast<std::uint8_t>(3 - (best & 3))};
}

inline BestHand BestHandOf(const PreparedBoard& board, const FiveCardHand& hole) {
    return BestHandOf(board, hole.begin());
}

// For players 1..PlayerCount, whose hole cards stand in positions 1..3 of WorkHands: Scores[p],
// Strength[p] and BestCombo[p], reading the board from results.Board. WorkHands stays as it
// is; BestHandsKept becomes false.
void FindBestHands(DealResults& results);

// The triple (1..10) that the first-best search keeps for the pair `combo` of `hole` on
// `board`: the first in TripleTable order whose hand has the pair's best strength.
int KeptTriple(const OneBased<Card, 5>& board, const FiveCardHand& hole, int combo);

// After FindBestHands, once: each of players 1..PlayerCount's best hands into WorkHands[p], the
// two hole cards of BestCombo[p] in PairTable order, then the three board cards of its kept
// triple in TripleTable order, every card as dealt. Does nothing when BestHandsKept is set.
void KeepBestHands(DealResults& results);

// BestPlayer, WinnerFlags and WinnerCount over the active players from player 1, as the
// first-best winner search sets them.
void FindWinners(DealResults& results);

// FindBestHands, then FindWinners: the evaluation of hole cards already dealt and a board.
void EvaluateDeal(DealResults& results);

} // namespace varnix
