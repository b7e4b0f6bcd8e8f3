// Players whose hole cards are drawn from a range of hands instead of being dealt card by card
// (varnix-batch): part of the live setup, beside SetupHands, whose positions of such a player
// stay open.
#pragma once

#include <vector>

#include "engine/three_card_hands.h"

namespace varnix {

struct RangeSeat {
    int Player; // at the table
    // The hands he may hold, in increasing index: those of his range that hold no fixed or
    // dead card (every card of each is in the dealable part of GameDeck). Never empty.
    std::vector<HandIndex> Hands;
};

// In player order; empty unless varnix-batch sets it. ResetDefaults clears it.
inline std::vector<RangeSeat> SetupRanges;

} // namespace varnix
