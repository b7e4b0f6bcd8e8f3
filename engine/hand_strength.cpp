#include "engine/hand_strength.h"

#include <algorithm>
#include <array>
#include <bit>

namespace varnix {

namespace {

// The strength of five ranks, worked out from their counts: the reference from which the
// tables are filled. Ranks that occur five times make no hand (0).
StrengthKey KeyOfRanks(std::array<int, 5> ranks, bool flush) {
    std::array<int, 14> count{};
    for (int rank : ranks) ++count[rank];

    // The ranks that decide: larger sets first, higher ranks first within a set size.
    std::array<int, 5> deciding{};
    int groups = 0;
    for (int size = 5; size >= 1; --size) {
        for (int rank = RankAce; rank >= 1; --rank) {
            if (count[rank] == size) deciding[groups++] = rank;
        }
    }
    if (count[deciding[0]] == 5) return 0;

    int top = 0; // the top card of a straight
    if (groups == 5) {
        if (deciding[0] - deciding[4] == 4) top = deciding[0];
        if (deciding[0] == RankAce && deciding[1] == 4) top = 4;
    }

    int category;
    if (top != 0) {
        category = flush ? 9 : 5;
        deciding = {top, 0, 0, 0, 0};
    } else if (flush) {
        category = 6;
    } else {
        const int largest = count[deciding[0]];
        const int next = count[deciding[1]];
        if (largest == 4)
            category = 8;
        else if (largest == 3)
            category = next == 2 ? 7 : 4;
        else if (largest == 2)
            category = next == 2 ? 3 : 2;
        else
            category = 1;
    }

    StrengthKey key = static_cast<StrengthKey>(category) << 20;
    for (int i = 0; i < 5; ++i) key |= static_cast<StrengthKey>(deciding[i]) << (16 - 4 * i);
    return key;
}

void FillTables(StrengthTables& tables) {
    // Rank patterns, highest rank first, numbered in the order met.
    std::array<std::array<int, 2>, PairPatterns> pairs{};
    for (int a = 1; a <= RankAce; ++a) {
        for (int b = 1; b <= a; ++b) {
            const int column = a * (a - 1) / 2 + b - 1;
            pairs[column] = {a, b};
            tables.PairColumn[a][b] = static_cast<std::uint8_t>(column);
            tables.PairColumn[b][a] = static_cast<std::uint8_t>(column);
        }
    }
    int tripleCount = 0;
    for (int a = 1; a <= RankAce; ++a) {
        for (int b = 1; b <= a; ++b) {
            for (int c = 1; c <= b; ++c) {
                const auto row = static_cast<std::uint16_t>(tripleCount * PairPatterns);
                for (const auto& [x, y, z] :
                     {std::array{a, b, c}, std::array{a, c, b}, std::array{b, a, c},
                      std::array{b, c, a}, std::array{c, a, b}, std::array{c, b, a}}) {
                    tables.TripleRow[x][y][z] = row;
                }
                for (int q = 0; q < PairPatterns; ++q) {
                    tables.Plain[row + q] = KeyOfRanks({a, b, c, pairs[q][0], pairs[q][1]}, false)
                                            << CandidateBits;
                }
                ++tripleCount;
            }
        }
    }
    for (int mask = 0; mask < RankMasks; ++mask) {
        if (std::popcount(static_cast<unsigned>(mask)) != 5) continue;
        std::array<int, 5> ranks{};
        int n = 0;
        for (int rank = 1; rank <= RankAce; ++rank) {
            if (mask & RankBit(static_cast<std::uint8_t>(rank))) ranks[n++] = rank;
        }
        tables.Flush[mask] = KeyOfRanks(ranks, true) << CandidateBits;
    }
}

} // namespace

const StrengthTables& StrengthTable() {
    static StrengthTables tables;
    static const bool filled = (FillTables(tables), true);
    (void)filled;
    return tables;
}

StrengthKey StrengthOf(const FiveCardHand& hand) {
    const StrengthTables& tables = StrengthTable();
    const std::uint8_t suit = hand[1].Suit;
    bool flush = true;
    std::uint16_t mask = 0;
    for (const Card& card : hand) {
        flush = flush && card.Suit == suit;
        mask |= RankBit(card.Rank);
    }
    const std::uint32_t shifted =
        flush ? tables.Flush[mask]
              : tables.Plain[tables.TripleRow[hand[3].Rank][hand[4].Rank][hand[5].Rank] +
                             tables.PairColumn[hand[1].Rank][hand[2].Rank]];
    return shifted >> CandidateBits;
}

} // namespace varnix
