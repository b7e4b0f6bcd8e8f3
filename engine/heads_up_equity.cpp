#include "engine/heads_up_equity.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "engine/best_hands.h"
#include "engine/combinations.h"

namespace varnix {
namespace {

constexpr int RestCards = CardCodeCount - 5;                          // 47
constexpr int RestHands = static_cast<int>(Choose(RestCards, 3));     // 16,215
constexpr std::uint64_t BoardsPerHand = Choose(CardCodeCount - 3, 5); // 1,906,884
constexpr std::uint64_t OpponentsPerHand = Choose(RestCards - 3, 3);  // 13,244

using CardMask = std::uint64_t; // bit CardCode; suit s in bits 13 s .. 13 s + 12

CardMask PermuteSuits(CardMask mask, const std::array<int, 4>& to) {
    CardMask out = 0;
    for (int s = 0; s < 4; ++s) out |= ((mask >> (13 * s)) & 0x1FFF) << (13 * to[s]);
    return out;
}

// The places i < j < k in the rest of the deck of each hand, k the slowest to change: the order
// in which StrengthsOnBoard evaluates them and ShowdownsOnBoard numbers them.
const std::vector<std::array<std::uint8_t, 3>>& RestTriples() {
    static const std::vector<std::array<std::uint8_t, 3>> triples = [] {
        std::vector<std::array<std::uint8_t, 3>> all;
        for (int k = 2; k < RestCards; ++k) {
            for (int j = 1; j < k; ++j) {
                for (int i = 0; i < j; ++i) {
                    all.push_back({static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(j),
                                   static_cast<std::uint8_t>(k)});
                }
            }
        }
        return all;
    }();
    return triples;
}

// The strength of each hand of three of `rest` on the board, in RestTriples order: the one use
// of the evaluator here.
void StrengthsOnBoard(const BoardCodes& board, const std::array<std::uint8_t, RestCards>& rest,
                      std::vector<HandStrength>& strengths) {
    OneBased<Card, 5> cards;
    for (int c = 1; c <= 5; ++c) cards[c] = CardOfCode(board[c - 1]);
    PreparedBoard prepared;
    PrepareBoard(cards, prepared);
    std::array<Card, RestCards> restCards;
    for (int i = 0; i < RestCards; ++i) restCards[i] = CardOfCode(rest[i]);
    strengths.clear();
    for (const auto& [i, j, k] : RestTriples()) {
        const Card hole[3] = {restCards[i], restCards[j], restCards[k]};
        strengths.push_back(BestHandOf(prepared, hole).Strength);
    }
}

// Hands counted per card and per pair of cards of the rest of the deck.
struct CardCounters {
    std::array<std::uint16_t, RestCards> One{};
    std::array<std::array<std::uint16_t, RestCards>, RestCards> Two{};

    void Add(const std::array<std::uint8_t, 3>& t, int step) {
        One[t[0]] = static_cast<std::uint16_t>(One[t[0]] + step);
        One[t[1]] = static_cast<std::uint16_t>(One[t[1]] + step);
        One[t[2]] = static_cast<std::uint16_t>(One[t[2]] + step);
        Two[t[0]][t[1]] = static_cast<std::uint16_t>(Two[t[0]][t[1]] + step);
        Two[t[0]][t[2]] = static_cast<std::uint16_t>(Two[t[0]][t[2]] + step);
        Two[t[1]][t[2]] = static_cast<std::uint16_t>(Two[t[1]][t[2]] + step);
    }

    // The counted hands that hold at least one card of t, less those that hold all three.
    int SharingACard(const std::array<std::uint8_t, 3>& t) const {
        return One[t[0]] + One[t[1]] + One[t[2]] - Two[t[0]][t[1]] - Two[t[0]][t[2]] -
               Two[t[1]][t[2]];
    }
};

// Sorts entries of a strength (13 bits) above 14 bits of place by their strengths, in one pass
// of a counting sort: several times faster than a comparison sort of the 16,215 hands.
void SortByStrength(std::vector<std::uint64_t>& entries) {
    constexpr int StrengthBits = 13;
    static_assert(StrengthClasses < (1 << StrengthBits));
    std::vector<std::uint64_t> other(entries.size());
    std::vector<std::uint32_t> start((1 << StrengthBits) + 1);
    for (std::uint64_t e : entries) ++start[(e >> 14) + 1];
    for (std::size_t d = 1; d < start.size(); ++d) start[d] += start[d - 1];
    for (std::uint64_t e : entries) other[start[e >> 14]++] = e;
    entries.swap(other);
}

} // namespace

std::vector<BoardClass> SuitClassesOfBoards() {
    std::vector<std::array<int, 4>> permutations;
    std::array<int, 4> to{0, 1, 2, 3};
    do permutations.push_back(to);
    while (std::next_permutation(to.begin(), to.end()));

    std::vector<BoardClass> classes;
    BoardCodes board{};
    for (board[4] = 4; board[4] < CardCodeCount; ++board[4]) {
        for (board[3] = 3; board[3] < board[4]; ++board[3]) {
            for (board[2] = 2; board[2] < board[3]; ++board[2]) {
                for (board[1] = 1; board[1] < board[2]; ++board[1]) {
                    for (board[0] = 0; board[0] < board[1]; ++board[0]) {
                        CardMask mask = 0;
                        for (std::uint8_t code : board) mask |= CardMask{1} << code;
                        // The board of its class with the lowest mask stands for the class;
                        // the class has 24 boards over those suit changes that keep it.
                        bool lowest = true;
                        int keeping = 0;
                        for (const auto& permutation : permutations) {
                            const CardMask image = PermuteSuits(mask, permutation);
                            lowest = lowest && image >= mask;
                            keeping += image == mask ? 1 : 0;
                        }
                        if (lowest) classes.push_back({board, 24 / keeping});
                    }
                }
            }
        }
    }
    return classes;
}

std::vector<Showdowns> ShowdownsOnBoard(const BoardCodes& board) {
    std::array<std::uint8_t, RestCards> rest{};
    CardMask onBoard = 0;
    for (std::uint8_t code : board) onBoard |= CardMask{1} << code;
    int n = 0;
    for (int code = 0; code < CardCodeCount; ++code) {
        if ((onBoard >> code & 1) == 0) rest[n++] = static_cast<std::uint8_t>(code);
    }
    std::vector<HandStrength> strengths;
    strengths.reserve(RestHands);
    StrengthsOnBoard(board, rest, strengths);

    // Strength above, place in RestTriples order in the low 14 bits.
    std::vector<std::uint64_t> sorted(RestHands);
    for (int h = 0; h < RestHands; ++h) sorted[h] = std::uint64_t{strengths[h]} << 14 | h;
    SortByStrength(sorted);

    const auto& triples = RestTriples();
    std::vector<Showdowns> out(RestHands);
    CardCounters below, level;
    int counted = 0;
    for (int first = 0; first < RestHands;) {
        int end = first;
        while (end < RestHands && sorted[end] >> 14 == sorted[first] >> 14) ++end;
        for (int g = first; g < end; ++g) level.Add(triples[sorted[g] & 0x3FFF], 1);
        for (int g = first; g < end; ++g) {
            const int h = static_cast<int>(sorted[g] & 0x3FFF);
            const auto& t = triples[h];
            // The hand itself holds all three of its cards, so it is in the level's union.
            const int tiesSharing = level.SharingACard(t) + 1;
            out[h] = {HandIndexOf(rest[t[0]], rest[t[1]], rest[t[2]]),
                      static_cast<std::uint16_t>(counted - below.SharingACard(t)),
                      static_cast<std::uint16_t>(end - first - tiesSharing)};
        }
        for (int g = first; g < end; ++g) {
            const auto& t = triples[sorted[g] & 0x3FFF];
            below.Add(t, 1);
            level.Add(t, -1);
        }
        counted += end - first;
        first = end;
    }
    return out;
}

std::vector<ClassEquity> HeadsUpEquities(int threads) {
    const std::vector<BoardClass> boards = SuitClassesOfBoards();
    std::vector<std::vector<std::uint64_t>> halfPots(static_cast<std::size_t>(std::max(threads, 1)),
                                                     std::vector<std::uint64_t>(SuitClassCount));
    std::atomic<std::size_t> next{0};
    const auto work = [&](std::vector<std::uint64_t>& sums) {
        for (std::size_t b = next++; b < boards.size(); b = next++) {
            const std::uint64_t weight = static_cast<std::uint64_t>(boards[b].Boards);
            for (const Showdowns& s : ShowdownsOnBoard(boards[b].Board)) {
                sums[SuitClassOf(s.Hand)] += weight * (2u * s.Wins + s.Ties);
            }
        }
    };
    std::vector<std::thread> pool;
    for (std::size_t t = 1; t < halfPots.size(); ++t)
        pool.emplace_back(work, std::ref(halfPots[t]));
    work(halfPots[0]);
    for (std::thread& thread : pool) thread.join();

    std::vector<ClassEquity> equities(SuitClassCount);
    for (int c = 0; c < SuitClassCount; ++c) {
        for (const auto& sums : halfPots) equities[c].HalfPots += sums[c];
        equities[c].Deals = HandsOfSuitClass(c).size() * BoardsPerHand * OpponentsPerHand;
    }
    return equities;
}

} // namespace varnix
