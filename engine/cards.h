// The card encoding and the constant tables every part of the program shares.
#pragma once

#include <cstdint>

#include "platform/one_based.h"

namespace varnix {

// Rank: 0 = no card, 1..13 = Two .. Ace. Suit: 0 = none, 3..6 = hearts, diamonds, clubs,
// spades (the code-page-437 codes of the suit glyphs). The layout is stored in results files.
struct Card {
    std::uint8_t Rank;
    std::uint8_t Suit;
    std::uint8_t BoardMark; // 0xFF on a community card
    std::uint8_t Placed;    // 0xFF on a card placed through the card picker; in-use mark there

    // All four bytes equal (the check marks compare cards this way).
    friend constexpr bool operator==(const Card&, const Card&) = default;
};

// Same rank and suit: the same card of the deck, whatever its marks.
constexpr bool SameCard(const Card& a, const Card& b) {
    return a.Rank == b.Rank && a.Suit == b.Suit;
}

constexpr std::uint8_t MarkSet = 0xFF;

constexpr std::uint8_t SuitHearts = 3;
constexpr std::uint8_t SuitDiamonds = 4;
constexpr std::uint8_t SuitClubs = 5;
constexpr std::uint8_t SuitSpades = 6;

constexpr std::uint8_t RankTen = 9;
constexpr std::uint8_t RankJack = 10;
constexpr std::uint8_t RankQueen = 11;
constexpr std::uint8_t RankKing = 12;
constexpr std::uint8_t RankAce = 13;

// A screen position of the trials screen and the card shown there.
struct CardSlot {
    std::uint8_t X;
    std::uint8_t Y;
    varnix::Card Card;

    friend constexpr bool operator==(const CardSlot&, const CardSlot&) = default;
};

// Positions 1, 2: the two hole cards used; 3..5: the three community cards used. In
// SetupHands positions 1..3 hold a player's three hole cards and 4, 5 stay empty.
using FiveCardHand = OneBased<Card, 5>;

// Value = category * 100 + key rank; Second = secondary rank (full house, two pairs).
struct HandScore {
    std::int16_t Value;
    std::int16_t Second;
};

// 1 high card, 2 one pair, 3 two pairs, 4 trips, 5 straight, 6 flush, 7 full house,
// 8 four of a kind, 9 straight flush.
using HandCategory = int;

constexpr int PlayerMax = 10;
constexpr int SlotCount = 35;
constexpr int BoardSlot = 30; // slot of community card c is BoardSlot + c
constexpr int CategoryCount = 9;
constexpr int ComboCount = 3;
constexpr int TripleCount = 10;

// Slot of hole card k (1..3) of player p (1..10).
constexpr int HoleSlot(int p, int k) {
    return 3 * (p - 1) + k;
}

struct HolePair {
    int First;
    int Second;
};
struct BoardTriple {
    int First;
    int Second;
    int Third;
};

// The three ways of taking two of three hole cards, in combo order.
inline constexpr OneBased<HolePair, ComboCount> PairTable{{{1, 2}, {1, 3}, {2, 3}}};

// The ten ways of taking three of five community cards, in triple order.
inline constexpr OneBased<BoardTriple, TripleCount> TripleTable{{{1, 2, 3},
                                                                 {1, 2, 4},
                                                                 {1, 2, 5},
                                                                 {1, 3, 4},
                                                                 {1, 3, 5},
                                                                 {1, 4, 5},
                                                                 {2, 3, 4},
                                                                 {2, 3, 5},
                                                                 {2, 4, 5},
                                                                 {3, 4, 5}}};

// Ten characters each, indexed by hand category.
inline constexpr OneBased<const char*, CategoryCount> CategoryLabels{
    {" High Card", " One Pair ", " Two Pairs", "   Trips  ", " Straight ", "   Flush  ",
     "Full House", "   Fours  ", " Str Flush"}};

} // namespace varnix
