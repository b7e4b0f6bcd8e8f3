// The fast evaluator's measure of a five-card hand: its class among the hands that the
// comparison rules tell apart, one number that orders hands exactly as Value, Second and the
// tie-break rules of CompareHands do, read from tables of rank patterns built once.
#pragma once

#include <cstdint>

#include "engine/cards.h"

namespace varnix {

// The strength of a five-card hand: 1 for the weakest class of hands (Seven-high of mixed
// suits) up to StrengthClasses (the Ace-high straight flush); hands of one class tie. 0 is no
// hand.
using HandStrength = std::uint16_t;
constexpr int StrengthClasses = 7462;

constexpr int PairPatterns = 91;    // the rank multisets of two cards
constexpr int TriplePatterns = 455; // of three cards
constexpr int FivePatterns = 6188;  // of five cards (five of a kind included: it is never dealt)
constexpr int RankMasks = 1 << 13;  // bit r - 1 for rank r

struct StrengthTables {
    // [board row + pair column]: the strongest of the ten hands that a hole pair of these two
    // ranks makes with three of five board cards of these ranks, counted as not all of one
    // suit. A board row is BoardRow of the board's five ranks.
    HandStrength PairBest[FivePatterns * PairPatterns];
    // [triple row + pair column]: three board cards and two hole cards not all of one suit.
    HandStrength Plain[TriplePatterns * PairPatterns];
    // [triple row + pair column]: the pattern number of those five ranks.
    std::uint16_t FivePattern[TriplePatterns * PairPatterns];
    // Five cards of one suit, by the mask of their ranks.
    HandStrength Flush[RankMasks];
    // Row (pattern * PairPatterns) of three ranks in any order.
    std::uint16_t TripleRow[14][14][14];
    // Value and Second of each strength, and its category.
    OneBased<HandScore, StrengthClasses> Scores;
    OneBased<std::uint8_t, StrengthClasses> Categories;
    // Column of two ranks in either order.
    std::uint8_t PairColumn[14][14];
};

// Fills every table; StrengthTable does it once.
void FillStrengthTables(StrengthTables& tables);

// Built on first use; safe to call from several threads. The program builds it at start-up.
const StrengthTables& StrengthTable();

constexpr std::uint16_t RankBit(std::uint8_t rank) {
    return static_cast<std::uint16_t>(1u << (rank - 1));
}

// The offset of the PairBest row of five board ranks, in any order.
inline std::uint32_t BoardRow(const StrengthTables& tables, std::uint8_t a, std::uint8_t b,
                              std::uint8_t c, std::uint8_t d, std::uint8_t e) {
    const int pattern = tables.FivePattern[tables.TripleRow[a][b][c] + tables.PairColumn[d][e]];
    return static_cast<std::uint32_t>(pattern * PairPatterns);
}

// The strength of a hand of five distinct valid cards (in any order).
HandStrength StrengthOf(const FiveCardHand& hand);

// Value = category * 100 + key rank; Second = the pair of a full house and the lower pair of
// two pairs, for the other categories the second deciding rank (nothing reads it there).
inline HandScore ScoreOf(HandStrength strength) {
    return StrengthTable().Scores[strength];
}

} // namespace varnix
