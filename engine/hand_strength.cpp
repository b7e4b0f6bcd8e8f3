#include "engine/hand_strength.h"

#include <algorithm>
#include <array>
#include <bit>
#include <vector>

#include "engine/combinations.h"

namespace varnix {

namespace {

// A hand's deciding ranks as one number: the category in bits 20..23 and below it up to five
// ranks of four bits, most significant first, in the order in which they decide: the rank of
// the largest set of equal cards first (the top card of a straight, the five-high straight
// counting as Five), then smaller sets, each set's rank once, higher ranks before lower. The
// numbers order hands as the comparison rules do; their distinct values are the classes.
using StrengthKey = std::uint32_t;

// Whether the five cards of a key are all of one suit.
enum class HandSuits : std::uint8_t { Mixed, Flush };

// The key of five ranks, worked out from their counts: the reference from which the tables
// are filled. Ranks that occur five times make no hand (0).
StrengthKey KeyOfRanks(std::array<int, 5> ranks, HandSuits suits) {
    const bool flush = suits == HandSuits::Flush;
    std::array<int, 14> count{};
    for (int rank : ranks) ++count[rank];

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

// Value = category * 100 + the first deciding rank, Second = the second one.
HandScore ScoreOfKey(StrengthKey key) {
    const int category = static_cast<int>(key >> 20);
    const int first = static_cast<int>(key >> 16) & 15;
    const int second = static_cast<int>(key >> 12) & 15;
    return {static_cast<std::int16_t>(category * 100 + first), static_cast<std::int16_t>(second)};
}

// The pattern number of five ranks in increasing order: their place in the colexicographic
// order of the multisets (rank i of the five shifted up by i gives a set).
int FivePatternOf(const std::array<int, 5>& ascending) {
    int pattern = 0;
    for (int i = 0; i < 5; ++i) pattern += static_cast<int>(Choose(ascending[i] - 1 + i, i + 1));
    return pattern;
}

// The five ranks of every pattern, in increasing order.
std::vector<std::array<int, 5>> FiveRankPatterns() {
    std::vector<std::array<int, 5>> patterns(FivePatterns);
    for (int a = 1; a <= RankAce; ++a)
        for (int b = a; b <= RankAce; ++b)
            for (int c = b; c <= RankAce; ++c)
                for (int d = c; d <= RankAce; ++d)
                    for (int e = d; e <= RankAce; ++e) {
                        const std::array<int, 5> ranks{a, b, c, d, e};
                        patterns[static_cast<std::size_t>(FivePatternOf(ranks))] = ranks;
                    }
    return patterns;
}

// The strength class of every key: its place among the sorted distinct keys of all hands.
struct Classes {
    std::vector<StrengthKey> Keys; // sorted; class c is Keys[c - 1]

    HandStrength Of(StrengthKey key) const {
        if (key == 0) return 0;
        return static_cast<HandStrength>(std::lower_bound(Keys.begin(), Keys.end(), key) -
                                         Keys.begin() + 1);
    }
};

void FillRankIndexes(StrengthTables& tables) {
    // Pairs numbered by their higher rank, then their lower one.
    for (int a = 1; a <= RankAce; ++a) {
        for (int b = 1; b <= RankAce; ++b) {
            const int high = std::max(a, b), low = std::min(a, b);
            tables.PairColumn[a][b] = static_cast<std::uint8_t>(high * (high - 1) / 2 + low - 1);
        }
    }
    int triples = 0;
    for (int a = 1; a <= RankAce; ++a) {
        for (int b = 1; b <= a; ++b) {
            for (int c = 1; c <= b; ++c) {
                const auto row = static_cast<std::uint16_t>(triples++ * PairPatterns);
                for (const auto& [x, y, z] :
                     {std::array{a, b, c}, std::array{a, c, b}, std::array{b, a, c},
                      std::array{b, c, a}, std::array{c, a, b}, std::array{c, b, a}}) {
                    tables.TripleRow[x][y][z] = row;
                }
            }
        }
    }
}

} // namespace

void FillStrengthTables(StrengthTables& tables) {
    FillRankIndexes(tables);

    // The key of every five-rank pattern and of every five-card flush; their distinct
    // values, sorted, are the classes.
    const std::vector<std::array<int, 5>> patterns = FiveRankPatterns();
    std::vector<StrengthKey> patternKeys(FivePatterns);
    std::vector<StrengthKey> flushKeys(RankMasks);
    Classes classes;
    classes.Keys.reserve(FivePatterns + RankMasks / 4);
    for (int p = 0; p < FivePatterns; ++p) {
        const StrengthKey key = KeyOfRanks(patterns[static_cast<std::size_t>(p)], HandSuits::Mixed);
        patternKeys[static_cast<std::size_t>(p)] = key;
        if (key != 0) classes.Keys.push_back(key);
    }
    for (int mask = 0; mask < RankMasks; ++mask) {
        if (std::popcount(static_cast<unsigned>(mask)) != 5) continue;
        std::array<int, 5> ranks{};
        int n = 0;
        for (int rank = 1; rank <= RankAce; ++rank) {
            if (mask & RankBit(static_cast<std::uint8_t>(rank))) ranks[n++] = rank;
        }
        flushKeys[static_cast<std::size_t>(mask)] = KeyOfRanks(ranks, HandSuits::Flush);
        classes.Keys.push_back(flushKeys[static_cast<std::size_t>(mask)]);
    }
    std::sort(classes.Keys.begin(), classes.Keys.end());
    classes.Keys.erase(std::unique(classes.Keys.begin(), classes.Keys.end()), classes.Keys.end());

    for (int c = 1; c <= StrengthClasses; ++c) {
        const StrengthKey key = classes.Keys[static_cast<std::size_t>(c - 1)];
        tables.Scores[c] = ScoreOfKey(key);
        tables.Categories[c] = static_cast<std::uint8_t>(key >> 20);
    }
    for (int mask = 0; mask < RankMasks; ++mask) {
        tables.Flush[mask] = classes.Of(flushKeys[static_cast<std::size_t>(mask)]);
    }
    std::vector<HandStrength> patternStrength(FivePatterns);
    for (int p = 0; p < FivePatterns; ++p) {
        patternStrength[static_cast<std::size_t>(p)] =
            classes.Of(patternKeys[static_cast<std::size_t>(p)]);
    }

    // Three board ranks and two hole ranks: the strength of the five.
    for (int a = 1; a <= RankAce; ++a) {
        for (int b = 1; b <= a; ++b) {
            for (int c = 1; c <= b; ++c) {
                const int row = tables.TripleRow[a][b][c];
                for (int x = 1; x <= RankAce; ++x) {
                    for (int y = 1; y <= x; ++y) {
                        std::array<int, 5> ranks{a, b, c, x, y};
                        std::sort(ranks.begin(), ranks.end());
                        const int place = row + tables.PairColumn[x][y];
                        tables.Plain[place] =
                            patternStrength[static_cast<std::size_t>(FivePatternOf(ranks))];
                    }
                }
            }
        }
    }

    // The best of the ten triples of every five-rank board, for every pair: the maximum of
    // ten rows of Plain.
    for (int p = 0; p < FivePatterns; ++p) {
        const std::array<int, 5>& ranks = patterns[static_cast<std::size_t>(p)];
        HandStrength* best = tables.PairBest + p * PairRowStride;
        std::fill(best, best + PairRowStride, HandStrength{0});
        for (const BoardTriple& triple : TripleTable) {
            const HandStrength* plain =
                tables.Plain + tables.TripleRow[ranks[static_cast<std::size_t>(triple.First - 1)]]
                                               [ranks[static_cast<std::size_t>(triple.Second - 1)]]
                                               [ranks[static_cast<std::size_t>(triple.Third - 1)]];
            for (int q = 0; q < PairPatterns; ++q) best[q] = std::max(best[q], plain[q]);
        }
    }
}

const StrengthTables& StrengthTable() {
    static StrengthTables tables;
    static const bool filled = (FillStrengthTables(tables), true);
    (void)filled;
    return tables;
}

HandStrength StrengthOf(const FiveCardHand& hand) {
    const StrengthTables& tables = StrengthTable();
    const std::uint8_t suit = hand[1].Suit;
    bool flush = true;
    std::uint16_t mask = 0;
    for (const Card& card : hand) {
        flush = flush && card.Suit == suit;
        mask |= RankBit(card.Rank);
    }
    return flush ? tables.Flush[mask]
                 : tables.Plain[tables.TripleRow[hand[3].Rank][hand[4].Rank][hand[5].Rank] +
                                tables.PairColumn[hand[1].Rank][hand[2].Rank]];
}

} // namespace varnix
