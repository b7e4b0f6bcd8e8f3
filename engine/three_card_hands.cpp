#include "engine/three_card_hands.h"

#include <algorithm>
#include <map>
#include <vector>

namespace varnix {
namespace {

SuitClassShape ShapeOfHand(const HandCodes& codes) {
    std::array<Card, 3> cards{CardOfCode(codes[0]), CardOfCode(codes[1]), CardOfCode(codes[2])};
    std::sort(cards.begin(), cards.end(), [](const Card& a, const Card& b) {
        return a.Rank != b.Rank ? a.Rank > b.Rank : a.Suit < b.Suit;
    });
    SuitClassShape best{};
    bool first = true;
    // Every order of the cards that keeps the ranks from the highest down.
    std::array<int, 3> order{0, 1, 2};
    do {
        if (cards[order[0]].Rank < cards[order[1]].Rank ||
            cards[order[1]].Rank < cards[order[2]].Rank) {
            // In a do-while loop this jumps to the condition, so the next order is still tried.
            continue;
        }
        SuitClassShape shape{};
        // Indexed by suit code; 0 means a suit not yet met, so the variables are stored one too
        // high and lowered when written to the shape.
        std::array<std::uint8_t, 8> variable{};
        std::uint8_t next = 1;
        for (int i = 0; i < 3; ++i) {
            const Card& card = cards[order[i]];
            if (variable[card.Suit] == 0) variable[card.Suit] = next++;
            shape.Ranks[i] = card.Rank;
            shape.Suits[i] = static_cast<std::uint8_t>(variable[card.Suit] - 1);
        }
        // KhQhQd can be written as 0 0 1 or, with the queens swapped, as 0 1 0; the first is kept,
        // so both orders end in one class.
        if (first || shape.Suits < best.Suits) best = shape;
        first = false;
    } while (std::next_permutation(order.begin(), order.end()));
    return best;
}

struct HandTables {
    std::array<HandCodes, HandCount> Codes;
    std::array<HandCards, HandCount> Held;
    std::array<std::uint16_t, HandCount> SuitClass;
    std::array<SuitClassShape, SuitClassCount> Shapes;
    // The extra last entry is the end of the last class, so that every class ends where the next
    // entry starts.
    std::array<std::uint16_t, SuitClassCount + 1> ClassStart; // into ClassHands
    std::array<HandIndex, HandCount> ClassHands;

    HandTables() {
        for (int c = 2; c < CardCodeCount; ++c) {
            for (int b = 1; b < c; ++b) {
                for (int a = 0; a < b; ++a) {
                    const HandIndex hand = HandIndexOf(a, b, c);
                    Codes[hand] = {static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b),
                                   static_cast<std::uint8_t>(c)};
                    std::array<int, 3> held{a, b, c};
                    std::sort(held.begin(), held.end(), HeldBefore);
                    for (int k = 0; k < 3; ++k) Held[hand][k] = CardOfCode(held[k]);
                }
            }
        }
        // Shapes ordered: ranks from the highest down, then the suit patterns.
        const auto before = [](const SuitClassShape& a, const SuitClassShape& b) {
            if (a.Ranks != b.Ranks) return a.Ranks > b.Ranks;
            return a.Suits < b.Suits;
        };
        std::map<SuitClassShape, std::vector<HandIndex>, decltype(before)> classes(before);
        for (int h = 0; h < HandCount; ++h) {
            classes[ShapeOfHand(Codes[h])].push_back(static_cast<HandIndex>(h));
        }
        int number = 0;
        std::uint16_t start = 0;
        // The map runs in shape order and each list was filled by rising index, which gives both
        // the class numbers and the order inside a class.
        for (const auto& [shape, hands] : classes) {
            Shapes[number] = shape;
            ClassStart[number] = start;
            for (HandIndex hand : hands) {
                SuitClass[hand] = static_cast<std::uint16_t>(number);
                ClassHands[start++] = hand;
            }
            ++number;
        }
        ClassStart[number] = start;
    }
};

const HandTables& Tables() {
    // Built on the first call; the language makes other threads wait until the constructor is
    // done.
    static const HandTables tables;
    return tables;
}

} // namespace

HandIndex HandIndexOf(int a, int b, int c) {
    return static_cast<HandIndex>(
        SetIndexOf(static_cast<unsigned>(a), static_cast<unsigned>(b), static_cast<unsigned>(c)));
}

const HandCodes& CodesOfHand(HandIndex hand) {
    return Tables().Codes[hand];
}

void RemoveHandsHolding(HandRange& range, std::span<const Card> cards) {
    std::bitset<CardCodeCount> taken;
    for (const Card& card : cards) {
        // An open card, with rank and suit 0, would give code -40, a position at which bitset::set
        // throws.
        if (card.Rank != 0) taken.set(static_cast<std::size_t>(CardCode(card)));
    }
    if (taken.none()) return;
    const HandTables& tables = Tables();
    for (int h = 0; h < HandCount; ++h) {
        const HandCodes& codes = tables.Codes[h];
        if (taken[codes[0]] || taken[codes[1]] || taken[codes[2]]) range.Hands.reset(h);
    }
}

const HandCards& CardsOfHand(HandIndex hand) {
    return Tables().Held[hand];
}

int SuitClassOf(HandIndex hand) {
    return Tables().SuitClass[hand];
}

const std::array<std::uint16_t, HandCount>& SuitClassesOfHands() {
    return Tables().SuitClass;
}

const SuitClassShape& ShapeOfSuitClass(int suitClass) {
    return Tables().Shapes[suitClass];
}

std::span<const HandIndex> HandsOfSuitClass(int suitClass) {
    const HandTables& tables = Tables();
    // Class 0, the three aces, has four hands and so covers entries 0 to 3 of ClassHands.
    return std::span<const HandIndex>(tables.ClassHands)
        .subspan(tables.ClassStart[suitClass],
                 tables.ClassStart[suitClass + 1] - tables.ClassStart[suitClass]);
}

} // namespace varnix
