// The fast evaluator's measure of a five-card hand: its class among the hands that the
// comparison rules tell apart, one number that orders hands exactly as Value, Second and the
// tie-break rules of CompareHands do, read from tables of rank patterns built once.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "engine/combinations.h"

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
// The entries of a board's row of the pair table: its PairPatterns and room up to three whole
// cache lines, so that a row, aligned, is fetched in three lines and never in four.
constexpr int PairRowStride = 96;

struct alignas(64) StrengthTables {
    // [board row + pair column]: the strongest of the ten hands that a hole pair of these two
    // ranks makes with three of five board cards of these ranks, counted as not all of one
    // suit. A board row is BoardRow of the board's five ranks.
    HandStrength PairBest[FivePatterns * PairRowStride];
    // [triple row + pair column]: three board cards and two hole cards not all of one suit.
    HandStrength Plain[TriplePatterns * PairPatterns];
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

// The number of a pattern of five ranks is their place in the colexicographic order of the
// multisets, a sum of one term per rank once they are in increasing order: rank r in place i
// (from 0) adds C(r - 1 + i, i + 1). These are the terms times PairRowStride, by place and rank.
inline constexpr auto BoardRowTerms = [] {
    std::array<std::array<std::uint32_t, 14>, 5> terms{};
    for (int i = 0; i < 5; ++i) {
        for (int r = 1; r <= RankAce; ++r) {
            terms[static_cast<std::size_t>(i)][static_cast<std::size_t>(r)] =
                static_cast<std::uint32_t>(Choose(r - 1 + i, i + 1) * PairRowStride);
        }
    }
    return terms;
}();

// The offset of the PairBest row of five board ranks (1..13), in any order: the ranks put in
// order by a network of nine exchanges, without a branch, and their pattern's terms added up.
[[gnu::always_inline]] constexpr std::uint32_t BoardRow(unsigned a, unsigned b, unsigned c,
                                                        unsigned d, unsigned e) {
    const auto exchange = [](unsigned& x, unsigned& y) {
        const unsigned low = x < y ? x : y;
        y = x < y ? y : x;
        x = low;
    };
    exchange(a, d);
    exchange(b, e);
    exchange(a, c);
    exchange(b, d);
    exchange(a, b);
    exchange(c, e);
    exchange(b, c);
    exchange(d, e);
    exchange(c, d);
    return BoardRowTerms[0][a] + BoardRowTerms[1][b] + BoardRowTerms[2][c] + BoardRowTerms[3][d] +
           BoardRowTerms[4][e];
}

// The strength of a hand of five distinct valid cards (in any order).
HandStrength StrengthOf(const FiveCardHand& hand);

// Value = category * 100 + key rank; Second = the pair of a full house and the lower pair of
// two pairs, for the other categories the second deciding rank (nothing reads it there).
inline HandScore ScoreOf(HandStrength strength) {
    return StrengthTable().Scores[strength];
}

} // namespace varnix
