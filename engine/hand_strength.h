// The fast evaluator's measure of a five-card hand: one number that orders hands exactly as
// Value, Second and the tie-break rules of CompareHands do, read from tables of rank patterns
// built once.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "engine/deal_results.h"

namespace varnix {

// A StrengthKey holds the category in bits 20..23 and below it up to five ranks of four bits,
// most significant first, in the order in which they decide: the rank of the largest set of
// equal cards first (the top card of a straight, the five-high straight counting as Five),
// then smaller sets, each set's rank once, higher ranks before lower.
constexpr int StrengthCategory(StrengthKey key) {
    return static_cast<int>(key >> 20);
}

// Value = category * 100 + the first rank; Second = the second rank, which is the pair of a
// full house and the lower pair of two pairs (for the other categories Second is not used).
constexpr HandScore StrengthScore(StrengthKey key) {
    const int first = static_cast<int>(key >> 16) & 15;
    const int second = static_cast<int>(key >> 12) & 15;
    return {static_cast<std::int16_t>(StrengthCategory(key) * 100 + first),
            static_cast<std::int16_t>(second)};
}

constexpr int PairPatterns = 91;    // the rank multisets of two cards
constexpr int TriplePatterns = 455; // the rank multisets of three cards
constexpr int RankMasks = 1 << 13;  // bit r - 1 for rank r

// Strength keys are stored shifted up by CandidateBits; the free low bits carry a candidate's
// place among a player's thirty, so that one maximum finds both the strength and the first
// candidate that reaches it.
constexpr int CandidateBits = 5;

struct StrengthTables {
    // [triple row + pair column]: three board cards and two hole cards not all of one suit.
    std::uint32_t Plain[TriplePatterns * PairPatterns];
    // Five cards of one suit, by the mask of their ranks.
    std::uint32_t Flush[RankMasks];
    // TriplePatterns row offset (pattern * PairPatterns) of three ranks in any order.
    std::uint16_t TripleRow[14][14][14];
    // Column of two ranks in either order.
    std::uint8_t PairColumn[14][14];
};

// Built on first use; safe to call from several threads.
const StrengthTables& StrengthTable();

constexpr std::uint16_t RankBit(std::uint8_t rank) {
    return static_cast<std::uint16_t>(1u << (rank - 1));
}

// The strength of a hand of five distinct valid cards, positions 1 and 2 counting as the pair
// and 3..5 as the triple (any split gives the same strength).
StrengthKey StrengthOf(const FiveCardHand& hand);

} // namespace varnix
