// The exact equity of every three-card hand heads-up against one random hand, with five random
// community cards: every board and every opposing hand counted once, split pots as half a pot.
//
// The count goes board by board. On one board every hand of three of the other 47 cards is
// evaluated once and the hands are sorted by strength; a hand then beats the hands below it and
// ties with the hands beside it, less those that share a card with it, which counters per card
// and per pair of cards give as the sort is walked. Boards that are equal up to a change of
// suits give the suit classes of hands the same sums, so only one board of each suit class of
// boards is played, weighted by the boards of its class.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/three_card_hands.h"

namespace varnix {

using BoardCodes = std::array<std::uint8_t, 5>;

// One board of each suit class of five-card boards, with the number of boards in the class.
struct BoardClass {
    BoardCodes Board;
    int Boards;
};
std::vector<BoardClass> SuitClassesOfBoards();

// On one board, for a hand of three of the other 47 cards: how many of the hands of the 44
// cards left it beats and ties with.
struct Showdowns {
    HandIndex Hand;
    std::uint16_t Wins;
    std::uint16_t Ties;
};
std::vector<Showdowns> ShowdownsOnBoard(const BoardCodes& board);

// The sums of a suit class over every deal of each of its hands.
struct ClassEquity {
    std::uint64_t HalfPots; // two for a deal won, one for a split pot
    std::uint64_t Deals;    // its hands * C(49, 5) boards * C(44, 3) opposing hands
};

// Per suit class (SuitClassOf numbering), counted on `threads` threads.
std::vector<ClassEquity> HeadsUpEquities(int threads);

} // namespace varnix
