// The deal loop of the blocks (PlayBlock, engine/deal_blocks.h), in the parts that a deal goes
// through: dealing the open cards, the board's row of the pair table, each player's best hand
// without flushes, the flushes, the winners and the tally. The loop can be stopped after any
// part, so that the benchmarks measure what each one adds to a deal on the very code that the
// runs play.
//
// The loop holds a card in one byte, rank-major ((rank - 1) * 4 + suit % 4), so that a card's
// rank and suit are a shift and a mask away and a pair of cards indexes a table directly. Its
// deals are card for card those of DealOpenCards and of the range dealer, and its best hands
// and winners those of EvaluateDeal: only the form differs.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "engine/deal_counts.h"
#include "engine/deck.h"
#include "engine/hand_strength.h"
#include "engine/three_card_hands.h"

namespace varnix {

// In the order in which a deal plays them: a part stands on the ones before it. The flushes
// are the board's flush suit and the lookups of the players with a pair of it.
enum class DealPart : std::uint8_t { Dealing, BoardIndex, Players, Flushes, Winners, Tally };

namespace deal_loop {

using LoopCard = std::uint8_t;

constexpr LoopCard LoopCardOf(const Card& card) {
    return static_cast<LoopCard>((card.Rank - 1) * 4 + card.Suit % 4);
}

constexpr unsigned RankPlace(LoopCard card) { // rank - 1
    return card / 4u;
}

constexpr unsigned SuitPlace(LoopCard card) { // suit % 4
    return card % 4u;
}

// The mark of a pair whose two cards are of the suit of this place.
constexpr unsigned PairSuitBit(unsigned suitPlace) {
    return 256u << suitPlace;
}

// [a * 64 + b]: the PairColumn of the ranks of cards a and b, and their PairSuitBit when both
// are of one suit.
inline constexpr std::array<std::uint16_t, 64 * 64> PairOfCards = [] {
    std::array<std::uint16_t, 64 * 64> pairs{};
    for (unsigned a = 0; a < 52; ++a) {
        for (unsigned b = 0; b < 52; ++b) {
            const unsigned high = std::max(RankPlace(a), RankPlace(b)) + 1;
            const unsigned low = std::min(RankPlace(a), RankPlace(b)) + 1;
            const unsigned column = high * (high - 1) / 2 + low - 1;
            const unsigned suited = SuitPlace(a) == SuitPlace(b) ? PairSuitBit(SuitPlace(a)) : 0;
            pairs[a * 64 + b] = static_cast<std::uint16_t>(column | suited);
        }
    }
    return pairs;
}();

// Deals dealt before any is evaluated: their boards' rows of the pair table are fetched from
// memory while the deals before them are evaluated.
constexpr int BatchDeals = 16;

// The setup as the loop deals it.
struct LoopSetup {
    std::array<LoopCard, SlotCount + 1> Fixed; // by slot; open slots hold anything
    int OpenCards;                             // those of DealOpenCards (not the range players')
    int Dealable;                              // the cards that they are drawn from
    std::array<std::uint8_t, SlotCount + 1> Places; // the slot of open card i
    int Players;
    // The draws of a deal: DrawWords(OpenCards) words, the range of each draw, and the product
    // of each word's ranges.
    int Words;
    std::array<std::uint8_t, DrawWordsMax * DrawsPerWord> Ranges;
    std::array<std::uint64_t, DrawWordsMax> Products;
};

// A Deck as the loop deals from it.
struct LoopDeck {
    std::array<LoopCard, DeckCount + 1> Cards; // positions 1..52 as in Deck
    RandomGenerator Random;
    std::array<Card, 64> CardOf; // each card as it stands in the Deck
};

// The deals of one batch: the cards by slot (with the setup's fixed cards), and what their
// boards give the players.
struct Batch {
    alignas(64) std::array<std::array<LoopCard, 48>, BatchDeals> Slots;
    std::array<const HandStrength*, BatchDeals> Rows;
    // PairSuitBit of a suit of which the board holds three cards or more, or 0.
    std::array<unsigned, BatchDeals> FlushSuits;
};

LoopDeck MakeLoopDeck(const Deck& deck);
void StoreLoopDeck(const LoopDeck& from, Deck& deck);

// Exchanges the cards at deck positions i and j; the card drawn goes to `slot`.
[[gnu::always_inline]] inline void ExchangeCards(LoopDeck& deck, std::size_t i, std::size_t j,
                                                 LoopCard& slot) {
    const LoopCard card = deck.Cards[j];
    deck.Cards[j] = deck.Cards[i];
    deck.Cards[i] = card;
    slot = card;
}

// A deal whose words were not all exactly uniform (DrawAccepted), dealt again: its exchanges
// undone from the last, the words that must be drawn again drawn, the deal made anew.
void RedealDrawnAgain(const LoopSetup& setup, LoopDeck& deck, RandomGenerator& random,
                      std::uint64_t* words, LoopCard* slots);

// The open cards of `deals` deals into their slots, each drawn and exchanged in turn: the
// words' chains of products run side by side, one draw from each word after the other, and the
// exchanges follow them.
template <int Words>
void DealBatch(const LoopSetup& setup, LoopDeck& deck, int deals, Batch& batch) {
    // With every card fixed there is nothing to deal.
    if constexpr (Words > 0) {
        RandomGenerator random = deck.Random;
        for (int d = 0; d < deals; ++d) {
            LoopCard* slots = batch.Slots[static_cast<std::size_t>(d)].data();
            std::array<std::uint64_t, Words> words;
            for (auto& word : words) word = NextWord(random);
            std::array<std::uint64_t, Words> x = words;
#pragma GCC unroll 64
            for (int i = 1; i <= Words * DrawsPerWord; ++i) {
                if (i > setup.OpenCards) break;
                const auto at = static_cast<std::size_t>(i);
                const unsigned drawn =
                    DrawNext(x[static_cast<std::size_t>((i - 1) % Words)], setup.Ranges[at - 1]);
                ExchangeCards(deck, at, at + drawn, slots[setup.Places[at]]);
            }
            bool again = false;
            for (int k = 0; k < Words; ++k) {
                again = again || x[static_cast<std::size_t>(k)] <
                                     setup.Products[static_cast<std::size_t>(k)];
            }
            if (again) [[unlikely]]
                RedealDrawnAgain(setup, deck, random, words.data(), slots);
        }
        deck.Random = random;
    }
}

// The board's row of the pair table, and the prefetch of its three cache lines.
[[gnu::always_inline]] inline const HandStrength* BoardRowOf(const StrengthTables& tables,
                                                             const LoopCard* board) {
    const HandStrength* row =
        tables.PairBest + BoardRow(RankPlace(board[0]) + 1, RankPlace(board[1]) + 1,
                                   RankPlace(board[2]) + 1, RankPlace(board[3]) + 1,
                                   RankPlace(board[4]) + 1);
    const char* bytes = reinterpret_cast<const char*>(row);
    for (int line = 0; line < PairRowStride * 2; line += 64) __builtin_prefetch(bytes + line);
    return row;
}

// PairSuitBit of a suit of three or more of the five board cards, or 0: their suits counted in
// four bits each, where a count of three or more carries into the top bit when 5 is added.
[[gnu::always_inline]] inline unsigned FlushSuitOf(const LoopCard* board) {
    unsigned counts = 0;
    for (int c = 0; c < 5; ++c) counts += 1u << (4 * SuitPlace(board[c]));
    const unsigned three = (counts + 0x5555u) & 0x8888u;
    return PairSuitBit(static_cast<unsigned>(std::countr_zero(three | 0x80000u)) / 4) & 0xF00u;
}

// The flush strength of the pair a, b, both of the board's flush suit: the best of the hands
// with three of the board cards of that suit.
HandStrength FlushOfPair(const StrengthTables& tables, const LoopCard* board, LoopCard a,
                         LoopCard b);

// A player's best hand as (strength << 2) + 2 - (its combo - 1): the largest of these over his
// three pairs is the strongest, and of equal ones the first in PairTable order.
template <bool Flushes>
[[gnu::always_inline]] inline unsigned MarkedBestHand(const StrengthTables& tables,
                                                      const HandStrength* row, unsigned flushSuit,
                                                      const LoopCard* board, const LoopCard* hole) {
    const unsigned first = PairOfCards[hole[0] * 64u + hole[1]];
    const unsigned second = PairOfCards[hole[0] * 64u + hole[2]];
    const unsigned third = PairOfCards[hole[1] * 64u + hole[2]];
    unsigned a = row[first & 0xFF], b = row[second & 0xFF], c = row[third & 0xFF];
    // A pair of the board's flush suit is rare (a few players in a hundred): its flush, which is
    // stronger than the same cards counted as not all of one suit, is looked up only then.
    if constexpr (Flushes) {
        if (((first | second | third) & flushSuit) != 0) [[unlikely]] {
            if (first & flushSuit)
                a = std::max<unsigned>(a, FlushOfPair(tables, board, hole[0], hole[1]));
            if (second & flushSuit)
                b = std::max<unsigned>(b, FlushOfPair(tables, board, hole[0], hole[2]));
            if (third & flushSuit)
                c = std::max<unsigned>(c, FlushOfPair(tables, board, hole[1], hole[2]));
        }
    }
    return std::max(std::max(a << 2 | 2, b << 2 | 1), c << 2);
}

// A player's deals of a block by the suit class of his hand: all of them by class, in a small
// table that every deal adds to, and his wins by class and winners (Wins[c][w - 1]), which
// only a win adds to (a deal not won adds to Lost, so that nothing waits on the outcome), so
// that the cells that most deals touch stay few.
struct ClassCounts {
    std::array<std::uint32_t, SuitClassCount> Deals;
    std::array<std::array<std::uint32_t, PlayerMax>, SuitClassCount> Wins;
    std::uint32_t Lost;
};

// The class counts added to a player's HandClasses (engine/tally.h).
void AddClassCounts(const ClassCounts& counts, std::int64_t* tally);

// Counters of a block: each player's deals by pair, category and outcome (0 lost, w won with w
// winners), so that a deal adds one to one counter per player; and where a run tallies the
// suit classes of a player's hands, his class counts.
struct BlockCounts {
    std::uint32_t Hands[PlayerMax][ComboCount][CategoryCount + 1][PlayerMax + 1];
    std::array<ClassCounts*, PlayerMax> Classes; // [player - 1], null: not tallied
};

// The suit class of three different loop cards a, b, c in any order, at (a * 52 + b) * 52 + c:
// one lookup a player, with nothing to put in order first.
const std::uint16_t* LoopHandClasses();

// The counters as the totals take them (engine/deal_counts.h), added to `totals`.
void AddBlockCounts(const BlockCounts& counts, int players, std::int64_t deals, RunTotals& totals);

// The best hands and the winners of the deals of a batch of `Players` players, counted, up to
// the part `Last`, with the suit classes of the players' hands where `Classes`; what the last
// part worked out is added to `check`, so that nothing is left out of a loop stopped early.
template <DealPart Last, int Players, bool Classes>
void CountBatch(const StrengthTables& tables, const Batch& batch, int deals, BlockCounts& counts,
                std::uint64_t& check) {
    [[maybe_unused]] const std::uint16_t* classes = Classes ? LoopHandClasses() : nullptr;
    for (int d = 0; d < deals; ++d) {
        const auto i = static_cast<std::size_t>(d);
        const LoopCard* slots = batch.Slots[i].data();
        const LoopCard* board = slots + BoardSlot + 1;
        unsigned best[Players];
        unsigned top = 0;
        for (int p = 0; p < Players; ++p) {
            best[p] = MarkedBestHand<(Last >= DealPart::Flushes)>(
                tables, batch.Rows[i], batch.FlushSuits[i], board, slots + 3 * p + 1);
            top = std::max(top, best[p] >> 2);
        }
        if constexpr (Last < DealPart::Winners) {
            check += top;
            continue;
        }
        unsigned winners = 0;
        for (int p = 0; p < Players; ++p) winners += (best[p] >> 2) == top ? 1 : 0;
        if constexpr (Last < DealPart::Tally) {
            check += winners;
            continue;
        }
        // With one player nothing is won or lost.
        const unsigned won = Players > 1 ? winners : 0;
        for (int p = 0; p < Players; ++p) {
            const unsigned strength = best[p] >> 2;
            ++counts.Hands[p][2 - (best[p] & 3)][tables.Categories[strength]]
                          [strength == top ? won : 0];
        }
        if constexpr (Classes) {
            for (int p = 0; p < Players; ++p) {
                ClassCounts* tally = counts.Classes[static_cast<std::size_t>(p)];
                if (tally == nullptr) continue;
                const LoopCard* hole = slots + 3 * p + 1;
                const unsigned suitClass = classes[(hole[0] * 52u + hole[1]) * 52u + hole[2]];
                const unsigned winners = (best[p] >> 2) == top ? won : 0;
                ++tally->Deals[suitClass];
                ++*(winners != 0 ? &tally->Wins[suitClass][winners - 1] : &tally->Lost);
            }
        }
    }
}

// play.template operator()<N>() for the N from First to Last that is n, or for Last when none
// is: a number of the setup made a constant of the code, so that the loops it counts unroll.
template <int First, int Last, typename Play>
void WithConstant(int n, const Play& play) {
    if constexpr (First == Last) {
        play.template operator()<Last>();
    } else if (n == First) {
        play.template operator()<First>();
    } else {
        WithConstant<First + 1, Last>(n, play);
    }
}

// CountBatch for the players of the setup, 1 to PlayerMax.
template <DealPart Last, bool Classes>
void CountBatch(const StrengthTables& tables, const Batch& batch, int deals, int players,
                BlockCounts& counts, std::uint64_t& check) {
    WithConstant<1, PlayerMax>(players, [&]<int Players>() {
        CountBatch<Last, Players, Classes>(tables, batch, deals, counts, check);
    });
}

// Plays `deals` deals in batches, each dealt by deal(batch, n) and played up to the part
// `Last`. Returns the sum of what the last part played worked out; `batch` holds the last
// batch, of `lastBatch` deals.
template <DealPart Last, typename Deal>
std::uint64_t PlayBatches(const LoopSetup& setup, std::int64_t deals, BlockCounts& counts,
                          Batch& batch, int& lastBatch, Deal deal) {
    const StrengthTables& tables = StrengthTable();
    for (auto& slots : batch.Slots)
        std::copy(setup.Fixed.begin(), setup.Fixed.end(), slots.begin());
    // The classes are tallied only where a run asks for them, in a loop of their own.
    const bool classes =
        std::ranges::any_of(counts.Classes, [](const ClassCounts* tally) { return tally; });
    std::uint64_t check = 0;
    lastBatch = 0;
    for (std::int64_t left = deals; left > 0;) {
        const int n = static_cast<int>(std::min<std::int64_t>(BatchDeals, left));
        deal(batch, n);
        for (int d = 0; d < n; ++d) {
            const auto i = static_cast<std::size_t>(d);
            const LoopCard* board = batch.Slots[i].data() + BoardSlot + 1;
            if constexpr (Last == DealPart::Dealing) {
                check += board[4];
            } else {
                batch.Rows[i] = BoardRowOf(tables, board);
                batch.FlushSuits[i] = Last >= DealPart::Flushes ? FlushSuitOf(board) : 0;
                if constexpr (Last == DealPart::BoardIndex) {
                    check += static_cast<std::uint64_t>(batch.Rows[i] - tables.PairBest);
                }
            }
        }
        if constexpr (Last > DealPart::BoardIndex) {
            if (classes) {
                CountBatch<Last, true>(tables, batch, n, setup.Players, counts, check);
            } else {
                CountBatch<Last, false>(tables, batch, n, setup.Players, counts, check);
            }
        }
        left -= n;
        lastBatch = n;
    }
    return check;
}

} // namespace deal_loop

} // namespace varnix
