// The fast evaluator: each player's best of thirty hands and the winners, with exactly the
// results of SelectBestHands (engine/literal_evaluator.h), from rank-pattern tables and a board
// prepared once per deal and shared by all players.
#pragma once

#include <cstdint>

#include "engine/deal_results.h"
#include "engine/hand_strength.h"

namespace varnix {

// What the ten triples of one board share with every player.
struct BoardTriples {
    const StrengthTables* Tables;
    OneBased<std::uint16_t, TripleCount> Row;       // row of the triple's rank pattern
    OneBased<std::uint16_t, TripleCount> FlushBits; // its rank mask when all three are of
                                                    // FlushSuit, else 0
    std::uint8_t FlushSuit;                         // a suit of three or more board cards, or 0
};

void PrepareBoard(const OneBased<Card, 5>& board, BoardTriples& triples);

// A player's best candidate: the strongest of the thirty, and of equally strong ones the
// lowest triple of the lowest combo, as the first-best winner search keeps it.
struct BestHand {
    StrengthKey Strength;
    std::uint8_t Combo;  // 1..3, PairTable order
    std::uint8_t Triple; // 1..10, TripleTable order
};

// Hole cards in positions 1..3 of hole.
BestHand BestHandOf(const BoardTriples& triples, const FiveCardHand& hole);

// For players 1..PlayerCount, whose hole cards stand in positions 1..3 of WorkHands: the best
// hand into WorkHands[p] (the two hole cards in PairTable order, then the three board cards in
// TripleTable order, every card as dealt), Scores[p], Strength[p] and BestCombo[p], reading the
// board from results.Board.
void FindBestHands(DealResults& results);

// BestPlayer, WinnerFlags and WinnerCount over the active players from player 1, as the
// first-best winner search sets them.
void FindWinners(DealResults& results);

// FindBestHands, then FindWinners: the evaluation of hole cards already dealt and a board.
void EvaluateDeal(DealResults& results);

} // namespace varnix
