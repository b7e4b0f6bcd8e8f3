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
// down to 6 from left to right below, the community cards between them. A player's three
// boxes stand at left column B = 16 * (j - 1) + 2 (j his place in the row) and top row T = 2
// or 14: card 1 at (B + 1, T + 1), card 2 two rows lower, card 3 five columns right.
constexpr SlotPosition TrialsSlotPosition(int slot) {
    auto at = [](int x, int y) {
        return SlotPosition{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)};
    };
    if (slot > BoardSlot) return at(11 * (slot - BoardSlot - 1) + 16, 10);
    const int p = (slot + 2) / 3;
    const int k = slot - 3 * (p - 1);
    const int j = p <= 5 ? p : 11 - p;
    const int left = 16 * (j - 1) + 2;
    const int top = p <= 5 ? 2 : 14;
    return at(left + (k == 3 ? 6 : 1), top + (k == 2 ? 3 : 1));
}

} // namespace varnix
