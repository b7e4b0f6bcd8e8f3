// Where the trials screen writes the card of each of its 35 slots. A results file carries
// these positions in its slot table, so every writer of results files stores them.
#pragma once

#include <cstdint>

#include "engine/cards.h"

namespace varnix {

struct SlotPosition {
    std::uint8_t X; // column, 1..80
    std::uint8_t Y; // row, 1..25

    friend constexpr bool operator==(const SlotPosition&, const SlotPosition&) = default;
};

// The card text position of slot s (1..35): players 1 to 5 side by side on top, players 10
// down to 6 from left to right below, the community cards between them.
SlotPosition TrialsSlotPosition(int slot);

} // namespace varnix
