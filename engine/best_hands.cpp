#include "engine/best_hands.h"

#include <algorithm>

#include "engine/game_data.h"

namespace varnix {

void PrepareBoard(const OneBased<Card, 5>& board, BoardTriples& triples) {
    triples.Tables = &StrengthTable();
    // Five cards hold at most one suit three times, and it is one of the first three cards.
    int suitCount[8] = {};
    for (const Card& card : board) ++suitCount[card.Suit & 7];
    triples.FlushSuit = 0;
    for (int c = 1; c <= 3; ++c) {
        const std::uint8_t suit = board[c].Suit;
        if (suit != 0 && suitCount[suit & 7] >= 3) triples.FlushSuit = suit;
    }
    const std::uint8_t flushSuit = triples.FlushSuit;
    for (int t = 1; t <= TripleCount; ++t) {
        const Card& a = board[TripleTable[t].First];
        const Card& b = board[TripleTable[t].Second];
        const Card& c = board[TripleTable[t].Third];
        triples.Row[t] = triples.Tables->TripleRow[a.Rank][b.Rank][c.Rank];
        const bool suited =
            flushSuit != 0 && a.Suit == flushSuit && b.Suit == flushSuit && c.Suit == flushSuit;
        const auto bits =
            static_cast<std::uint16_t>(RankBit(a.Rank) | RankBit(b.Rank) | RankBit(c.Rank));
        triples.FlushBits[t] = suited ? bits : 0;
    }
}

namespace {

// Candidate t of combo q, placed so that the lowest (q, t) is the largest.
constexpr std::uint32_t CandidateMark(int q, int t) {
    return 31u - static_cast<std::uint32_t>((q - 1) * TripleCount + (t - 1));
}

// BestHandOf, kept inline for the loop over the players.
[[gnu::always_inline]] inline BestHand FindBestHand(const BoardTriples& triples,
                                                    const FiveCardHand& hole) {
    const StrengthTables& tables = *triples.Tables;
    // Maxima in a tree rather than one chain, so that the lookups overlap.
    OneBased<std::uint32_t, ComboCount> comboBest;
    for (int q = 1; q <= ComboCount; ++q) {
        const Card& a = hole[PairTable[q].First];
        const Card& b = hole[PairTable[q].Second];
        const std::uint32_t* column = tables.Plain + tables.PairColumn[a.Rank][b.Rank];
        const auto candidate = [&](int t) { return column[triples.Row[t]] | CandidateMark(q, t); };
        const std::uint32_t m12 = std::max(candidate(1), candidate(2));
        const std::uint32_t m34 = std::max(candidate(3), candidate(4));
        const std::uint32_t m56 = std::max(candidate(5), candidate(6));
        const std::uint32_t m78 = std::max(candidate(7), candidate(8));
        const std::uint32_t m90 = std::max(candidate(9), candidate(10));
        comboBest[q] = std::max(std::max(std::max(m12, m34), std::max(m56, m78)), m90);
    }
    std::uint32_t best = std::max(std::max(comboBest[1], comboBest[2]), comboBest[3]);
    // A flush needs three board cards and two hole cards of the board's flush suit. The plain
    // strength counted above for such a candidate is below its flush strength, so taking the
    // maximum again leaves the true best.
    if (triples.FlushSuit != 0) {
        for (int q = 1; q <= ComboCount; ++q) {
            const Card& a = hole[PairTable[q].First];
            const Card& b = hole[PairTable[q].Second];
            if (a.Suit != triples.FlushSuit || b.Suit != triples.FlushSuit) continue;
            const std::uint16_t pairBits = RankBit(a.Rank) | RankBit(b.Rank);
            for (int t = 1; t <= TripleCount; ++t) {
                if (triples.FlushBits[t] == 0) continue;
                best = std::max(best, tables.Flush[pairBits | triples.FlushBits[t]] |
                                          CandidateMark(q, t));
            }
        }
    }
    const int place = 31 - static_cast<int>(best & 31u);
    return {best >> CandidateBits, static_cast<std::uint8_t>(place / TripleCount + 1),
            static_cast<std::uint8_t>(place % TripleCount + 1)};
}

} // namespace

BestHand BestHandOf(const BoardTriples& triples, const FiveCardHand& hole) {
    return FindBestHand(triples, hole);
}

void FindBestHands(DealResults& results) {
    BoardTriples triples;
    PrepareBoard(results.Board, triples);
    const int players = PlayerCount; // read once: card stores could alias it
    for (int p = 1; p <= players; ++p) {
        FiveCardHand& hand = results.WorkHands[p];
        const BestHand best = FindBestHand(triples, hand);
        const HolePair pair = PairTable[best.Combo];
        const BoardTriple triple = TripleTable[best.Triple];
        const Card first = hand[pair.First];
        const Card second = hand[pair.Second];
        hand[1] = first;
        hand[2] = second;
        hand[3] = results.Board[triple.First];
        hand[4] = results.Board[triple.Second];
        hand[5] = results.Board[triple.Third];
        results.Scores[p] = StrengthScore(best.Strength);
        results.Strength[p] = best.Strength;
        results.BestCombo[p] = best.Combo;
    }
}

void FindWinners(DealResults& results) {
    // The first-best search in two straight passes: the best strength, then every player who
    // holds it; the first of them is the best player.
    int players = 0;
    StrengthKey best = 0;
    while (players < PlayerMax && PlayerActive[players + 1]) {
        ++players;
        best = std::max(best, results.Strength[players]);
    }
    results.BestPlayer = 0;
    if (players > 0) {
        for (int p = PlayerMax; p >= 1; --p) {
            const bool winner = p <= players && results.Strength[p] == best;
            results.WinnerFlags[p] = winner;
            if (winner) results.BestPlayer = static_cast<std::uint8_t>(p);
        }
    }
    results.WinnerCount = 0;
    for (bool flag : results.WinnerFlags) results.WinnerCount += flag ? 1 : 0;
}

void EvaluateDeal(DealResults& results) {
    FindBestHands(results);
    FindWinners(results);
}

} // namespace varnix
