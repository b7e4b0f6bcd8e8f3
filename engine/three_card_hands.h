// Three-card hands as sets of cards, whatever the order they are held in: an index for each of
// the 22,100 hands of three cards from the deck, sets of hands (ranges), and the suit classes,
// the groups of hands that are equal up to a change of suits.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>
#include <span>
#include <utility>

#include "engine/cards.h"

namespace varnix {

constexpr int CardCodeCount = 52;
constexpr int HandCount = 22100;     // 52 choose 3
constexpr int SuitClassCount = 1755; // hands apart from their suits

// A card as 0..51, suit-major in suit code order (the order in which BuildDeck lays the deck
// out): (suit - 3) * 13 + rank - 1.
constexpr int CardCode(const Card& card) {
    return (card.Suit - SuitHearts) * 13 + card.Rank - 1;
}

constexpr Card CardOfCode(int code) {
    return {static_cast<std::uint8_t>(code % 13 + 1),
            static_cast<std::uint8_t>(code / 13 + SuitHearts), 0, 0};
}

// 0..HandCount - 1; the hand of codes a < b < c has C(c, 3) + C(b, 2) + a.
using HandIndex = std::uint16_t;

// The card codes of a hand, lowest first.
using HandCodes = std::array<std::uint8_t, 3>;

// C(n, 2) and C(n, 3) for n = 0 .. 51: the index of the set of numbers a < b < c of 0 .. 51 is
// TriplesBelow[c] + PairsBelow[b] + a.
inline constexpr std::array<std::uint16_t, CardCodeCount> PairsBelow = [] {
    std::array<std::uint16_t, CardCodeCount> below{};
    for (int n = 0; n < CardCodeCount; ++n) below[n] = static_cast<std::uint16_t>(n * (n - 1) / 2);
    return below;
}();
inline constexpr std::array<std::uint16_t, CardCodeCount> TriplesBelow = [] {
    std::array<std::uint16_t, CardCodeCount> below{};
    for (int n = 0; n < CardCodeCount; ++n) {
        below[n] = static_cast<std::uint16_t>(n * (n - 1) * (n - 2) / 6);
    }
    return below;
}();

// The index of a set of three different numbers of 0 .. 51 in any order, by the tables, for
// loops that work out many: HandIndexOf for card codes, and the same for another numbering of
// the cards.
constexpr unsigned SetIndexOf(unsigned a, unsigned b, unsigned c) {
    if (a > b) std::swap(a, b);
    if (b > c) std::swap(b, c);
    if (a > b) std::swap(a, b);
    return TriplesBelow[c] + PairsBelow[b] + a;
}

// Three different card codes in any order.
HandIndex HandIndexOf(int a, int b, int c);
const HandCodes& CodesOfHand(HandIndex hand);

// The set of a hand's cards: bit c for card code c.
inline std::uint64_t CodesOf(HandIndex hand) {
    const HandCodes& codes = CodesOfHand(hand);
    return std::uint64_t{1} << codes[0] | std::uint64_t{1} << codes[1] |
           std::uint64_t{1} << codes[2];
}

// The cards of a hand in the order in which a player holds a hand dealt as a whole (from a
// range, or all three positions of an exact run's open hand): the highest rank first, cards of
// one rank in suit code order. So his first pair is his two highest cards.
using HandCards = std::array<Card, 3>;
const HandCards& CardsOfHand(HandIndex hand);

// Card codes in that order: higher ranks first, one rank's cards in suit order.
constexpr bool HeldBefore(int a, int b) {
    return a % 13 != b % 13 ? a % 13 > b % 13 : a < b;
}

// A set of three-card hands: what a range stands for.
struct HandRange {
    std::bitset<HandCount> Hands;
};

// Takes out every hand that holds one of these cards (cards of rank 0 are skipped).
void RemoveHandsHolding(HandRange& range, std::span<const Card> cards);

// What the hands of a suit class share: three ranks, highest first, and for each the suit as a
// variable 0..2, numbered in order of first appearance. Of the ways of writing a hand with equal
// ranks, the one with the lowest variables in order is taken (AhAdKh is 0 1 0, not 0 1 1).
struct SuitClassShape {
    std::array<std::uint8_t, 3> Ranks;
    std::array<std::uint8_t, 3> Suits;
};

// Classes are numbered by their shapes: ranks from the highest down (AAA, AAK, ..., AKK, AKQ,
// ...), then suit patterns 000, 001, 010, 011, 012.
int SuitClassOf(HandIndex hand);
// The classes of all hands by index, for loops that look many up.
const std::array<std::uint16_t, HandCount>& SuitClassesOfHands();
const SuitClassShape& ShapeOfSuitClass(int suitClass);
// The hands of a class in increasing index.
std::span<const HandIndex> HandsOfSuitClass(int suitClass);

} // namespace varnix
