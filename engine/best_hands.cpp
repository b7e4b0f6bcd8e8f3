#include "engine/best_hands.h"

#include <algorithm>
#include <bit>

#include "engine/game_data.h"

namespace varnix {

namespace {

// The triples of five positions (from 0) in colexicographic order: the first C(k, 3) are the
// triples of the first k positions.
constexpr std::uint8_t ColexTriples[TripleCount][3] = {{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3},
                                                       {0, 1, 4}, {0, 2, 4}, {1, 2, 4}, {0, 3, 4},
                                                       {1, 3, 4}, {2, 3, 4}};

} // namespace

void PrepareBoard(const StrengthTables& tables, const Card* board, PreparedBoard& prepared) {
    prepared.Tables = &tables;
    prepared.Row = tables.PairBest + BoardRow(board[0].Rank, board[1].Rank, board[2].Rank,
                                              board[3].Rank, board[4].Rank);
    // The board's suits counted in four bits each (suit codes 3..6 modulo 4 are all
    // different); a count of three or more carries into the top bit of its four when 5 is
    // added, and five cards hold at most one such suit.
    unsigned counts = 0;
    for (int c = 0; c < 5; ++c) counts += 1u << (4 * (board[c].Suit & 3));
    const unsigned three = (counts + 0x5555u) & 0x8888u;
    prepared.FlushSuit = 0;
    prepared.FlushTriples = 0;
    if (three == 0) return;
    // The rank bits of the cards of that suit, gathered without branching on the suits.
    const unsigned suitPlace = static_cast<unsigned>(std::countr_zero(three)) / 4;
    std::uint16_t bits[5];
    int suited = 0;
    for (int c = 0; c < 5; ++c) {
        bits[suited] = RankBit(board[c].Rank);
        if ((board[c].Suit & 3u) == suitPlace) prepared.FlushSuit = board[c].Suit;
        suited += (board[c].Suit & 3u) == suitPlace ? 1 : 0;
    }
    prepared.FlushTriples = static_cast<std::uint8_t>(suited * (suited - 1) * (suited - 2) / 6);
    for (int t = 0; t < prepared.FlushTriples; ++t) {
        const std::uint8_t* triple = ColexTriples[t];
        prepared.FlushBits[t] =
            static_cast<std::uint16_t>(bits[triple[0]] | bits[triple[1]] | bits[triple[2]]);
    }
}

void FindBestHands(DealResults& results) {
    PreparedBoard board;
    PrepareBoard(results.Board, board);
    const StrengthTables& tables = *board.Tables;
    const int players = PlayerCount; // read once: card stores could alias it
    for (int p = 1; p <= players; ++p) {
        const BestHand best = BestHandOf(board, results.WorkHands[p]);
        results.Strength[p] = best.Strength;
        results.Scores[p] = tables.Scores[best.Strength];
        results.BestCombo[p] = best.Combo;
    }
    results.BestHandsKept = false;
}

int KeptTriple(const OneBased<Card, 5>& board, const FiveCardHand& hole, int combo) {
    const StrengthTables& tables = StrengthTable();
    const Card& a = hole[PairTable[combo].First];
    const Card& b = hole[PairTable[combo].Second];
    const int column = tables.PairColumn[a.Rank][b.Rank];
    const bool pairSuited = a.Suit == b.Suit;
    const auto pairBits = static_cast<std::uint16_t>(RankBit(a.Rank) | RankBit(b.Rank));
    // The strength of every triple, then the first that reaches the best of them.
    HandStrength strength[TripleCount];
    HandStrength best = 0;
    for (int t = 0; t < TripleCount; ++t) {
        const BoardTriple triple = TripleTable.Items[t];
        const Card& x = board[triple.First];
        const Card& y = board[triple.Second];
        const Card& z = board[triple.Third];
        const bool flush = pairSuited && x.Suit == a.Suit && y.Suit == a.Suit && z.Suit == a.Suit;
        strength[t] =
            flush ? tables.Flush[pairBits | RankBit(x.Rank) | RankBit(y.Rank) | RankBit(z.Rank)]
                  : tables.Plain[tables.TripleRow[x.Rank][y.Rank][z.Rank] + column];
        best = std::max(best, strength[t]);
    }
    int t = 0;
    while (strength[t] != best) ++t;
    return t + 1;
}

void KeepBestHands(DealResults& results) {
    if (results.BestHandsKept) return;
    for (int p = 1; p <= PlayerCount; ++p) {
        FiveCardHand& hand = results.WorkHands[p];
        const int combo = results.BestCombo[p];
        const BoardTriple triple = TripleTable[KeptTriple(results.Board, hand, combo)];
        const Card first = hand[PairTable[combo].First];
        const Card second = hand[PairTable[combo].Second];
        hand[1] = first;
        hand[2] = second;
        hand[3] = results.Board[triple.First];
        hand[4] = results.Board[triple.Second];
        hand[5] = results.Board[triple.Third];
    }
    results.BestHandsKept = true;
}

void FindWinners(DealResults& results) {
    // The first-best search in two straight passes: the best strength, then every player who
    // holds it; the first of them is the best player.
    int players = 0;
    HandStrength best = 0;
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
