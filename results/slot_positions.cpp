#include "results/slot_positions.h"

namespace varnix {

SlotPosition TrialsSlotPosition(int slot) {
    if (slot > BoardSlot) {
        const int c = slot - BoardSlot;
        return {static_cast<std::uint8_t>(11 * (c - 1) + 16), 10};
    }
    const int p = (slot + 2) / 3;
    const int k = slot - 3 * (p - 1);
    // Column j of the top row holds player j, of the bottom row player 11 - j.
    const bool top = p <= 5;
    const int j = top ? p : 11 - p;
    const int left = 16 * (j - 1) + 2; // the left column of the player's boxes
    const int row = top ? 2 : 14;      // the top row of his boxes
    switch (k) {
    case 1: return {static_cast<std::uint8_t>(left + 1), static_cast<std::uint8_t>(row + 1)};
    case 2: return {static_cast<std::uint8_t>(left + 1), static_cast<std::uint8_t>(row + 3)};
    default: return {static_cast<std::uint8_t>(left + 6), static_cast<std::uint8_t>(row + 1)};
    }
}

} // namespace varnix
