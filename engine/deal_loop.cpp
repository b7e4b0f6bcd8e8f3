#include "engine/deal_loop.h"

#include <utility>
#include <vector>

namespace varnix::deal_loop {

LoopDeck MakeLoopDeck(const Deck& deck) {
    LoopDeck loop{};
    for (int i = 1; i <= DeckCount; ++i) {
        const LoopCard card = LoopCardOf(deck.Cards[i]);
        loop.Cards[static_cast<std::size_t>(i)] = card;
        loop.CardOf[card] = deck.Cards[i];
    }
    loop.Random = deck.Random;
    return loop;
}

void StoreLoopDeck(const LoopDeck& from, Deck& deck) {
    for (int i = 1; i <= DeckCount; ++i) {
        deck.Cards[i] = from.CardOf[from.Cards[static_cast<std::size_t>(i)]];
    }
    deck.Random = from.Random;
    deck.Pos = 1;
}

void RedealDrawnAgain(const LoopSetup& setup, LoopDeck& deck, RandomGenerator& random,
                      std::uint64_t* words, LoopCard* slots) {
    const int count = setup.OpenCards;
    std::uint8_t draws[DrawWordsMax * DrawsPerWord];
    for (int k = 0; k < DrawWords(count); ++k) DrawWord(words[k], setup.Dealable, count, k, draws);
    for (int i = count; i >= 1; --i) {
        const auto at = static_cast<std::size_t>(i);
        std::swap(deck.Cards[at], deck.Cards[at + draws[i - 1]]);
    }
    DrawShuffleWords(random, setup.Dealable, count, words, draws);
    for (int i = 1; i <= count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        ExchangeCards(deck, at, at + draws[i - 1], slots[setup.Places[at]]);
    }
}

const std::uint16_t* LoopHandClasses() {
    static const std::vector<std::uint16_t> classes = [] {
        std::vector<std::uint16_t> byLoopCards(52 * 52 * 52);
        const auto code = [](unsigned card) {
            const Card held{static_cast<std::uint8_t>(RankPlace(static_cast<LoopCard>(card)) + 1),
                            static_cast<std::uint8_t>(
                                (SuitPlace(static_cast<LoopCard>(card)) + 1) % 4 + SuitHearts),
                            0, 0};
            return CardCode(held);
        };
        for (unsigned a = 0; a < CardCodeCount; ++a) {
            for (unsigned b = 0; b < CardCodeCount; ++b) {
                for (unsigned c = 0; c < CardCodeCount; ++c) {
                    if (a == b || b == c || a == c) continue;
                    byLoopCards[(a * 52 + b) * 52 + c] = static_cast<std::uint16_t>(
                        SuitClassOf(HandIndexOf(code(a), code(b), code(c))));
                }
            }
        }
        return byLoopCards;
    }();
    return classes.data();
}

void AddClassCounts(const ClassCounts& counts, std::int64_t* tally) {
    for (int c = 0; c < SuitClassCount; ++c) {
        const auto at = static_cast<std::size_t>(c);
        std::int64_t* row = tally + c * OutcomeCount;
        std::int64_t won = 0;
        for (int winners = 1; winners <= PlayerMax; ++winners) {
            const std::uint32_t wins = counts.Wins[at][static_cast<std::size_t>(winners - 1)];
            row[winners] += wins;
            won += wins;
        }
        row[0] += counts.Deals[at] - won;
    }
}

HandStrength FlushOfPair(const StrengthTables& tables, const LoopCard* board, LoopCard a,
                         LoopCard b) {
    // The rank bits of the board cards of the pair's suit, gathered without branching on the
    // suits. Three of them, the most common case by far, make one hand with the pair.
    const unsigned suit = SuitPlace(a);
    unsigned ranks = 0;
    int suited = 0;
    for (int c = 0; c < 5; ++c) {
        const bool of = SuitPlace(board[c]) == suit;
        ranks |= of ? 1u << RankPlace(board[c]) : 0;
        suited += of ? 1 : 0;
    }
    const unsigned pair = 1u << RankPlace(a) | 1u << RankPlace(b);
    if (suited == 3) return tables.Flush[pair | ranks];
    // Four or five: the best hand of the pair with three of them.
    HandStrength best = 0;
    for (unsigned x = ranks; x != 0; x &= x - 1) {
        for (unsigned y = x & (x - 1); y != 0; y &= y - 1) {
            for (unsigned z = y & (y - 1); z != 0; z &= z - 1) {
                const unsigned triple = (x & -x) | (y & -y) | (z & -z);
                best = std::max(best, tables.Flush[pair | triple]);
            }
        }
    }
    return best;
}

void AddBlockCounts(const BlockCounts& counts, int players, std::int64_t deals, RunTotals& totals) {
    DealCounts byOutcome{};
    for (int p = 0; p < players; ++p) {
        for (int q = 0; q < ComboCount; ++q) {
            for (int h = 1; h <= CategoryCount; ++h) {
                const auto& outcomes = counts.Hands[p][q][h];
                byOutcome.Hands[p][q][h][0] = outcomes[0];
                for (int winners = 1; winners <= PlayerMax; ++winners) {
                    byOutcome.Hands[p][q][h][1] += outcomes[winners];
                    byOutcome.Wins[p][winners] += outcomes[winners];
                }
            }
        }
    }
    AddDealCounts(byOutcome, players, deals, totals);
}

} // namespace varnix::deal_loop
