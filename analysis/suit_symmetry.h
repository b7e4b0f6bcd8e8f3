// The changes of suits that leave a setup as it is, for the exact enumeration: when the fixed
// cards, the dead cards and the ranges do not tell two suits apart, a deal and the deal with
// those suits exchanged count alike, and one of them can be played for both.
//
// Cards are codes 0..51 (CardCode: suit-major), sets of cards 52-bit masks.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/three_card_hands.h"

namespace varnix {

// Suit s (0 hearts .. 3 spades) becomes To[s].
struct SuitChange {
    std::array<std::uint8_t, 4> To;
};

// The set of a list of card codes (of a hand: CodesOf, engine/three_card_hands.h).
std::uint64_t CodesOf(std::span<const int> codes);

// The set of cards with every suit changed.
std::uint64_t ChangeSuits(std::uint64_t cards, const SuitChange& change);

// What a setup is made of, for the changes that keep it.
struct SymmetrySetup {
    std::uint64_t FixedHole;  // the players' fixed hole cards: kept card by card
    std::uint64_t FixedBoard; // kept as a set
    std::uint64_t Dealable;   // kept as a set (and so the dead cards)
    std::vector<std::span<const HandIndex>> Ranges; // each kept as a set of hands
};

// The changes that keep the setup, the identity first: the group that the enumeration may use.
std::vector<SuitChange> SetupSymmetries(const SymmetrySetup& setup);

// How the changes of a group reorder a player's cards. A player holds cards dealt as a set in
// their held order (HeldBefore: rank, then suit); a change of suits can swap cards of one rank,
// so that the changed deal holds them in other positions. Count[i] tells how many changes of
// the group give the reordering Orders[i] (new position -> old one) of the positions 0..2,
// positions not in the set staying where they are.
inline constexpr std::array<std::array<std::uint8_t, 3>, 6> Orders{
    {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}}};

struct Reorderings {
    std::array<std::uint8_t, 6> Count;
    bool None; // every change keeps the order
};

// For cards in held order at positions `positions` (ascending) of a hand of three.
Reorderings ReorderingsOf(std::span<const int> codes, std::span<const int> positions,
                          std::span<const SuitChange> group);

// The pair (1..3, PairTable order) that the first-best search keeps after the reordering:
// `best` has bit i set for each pair i (0..2) of the old order that makes the best hand.
int PairAfterReordering(unsigned best, int order);

} // namespace varnix
