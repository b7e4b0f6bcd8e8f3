// The card picker: the 52 cards and the empty card that a card box cycles through, each card
// marked while it stands in one of the 35 slots, so that no card can be placed twice.
#pragma once

#include "engine/cards.h"
#include "platform/one_based.h"
#include "workbench/direction.h"

namespace varnix {

inline constexpr int PickerCount = 53;
inline constexpr int EmptyPickerEntry = 53;

// Entry (suit - 3) * 13 + rank: that card; entry 53: the empty card. Placed is set while the
// entry is in use.
constexpr int PickerIndex(const Card& card) {
    return card.Rank != 0 ? (card.Suit - SuitHearts) * 13 + card.Rank : EmptyPickerEntry;
}

constexpr OneBased<Card, PickerCount> StartCardPicker() {
    OneBased<Card, PickerCount> picker{};
    for (int suit = SuitHearts; suit <= SuitSpades; ++suit) {
        for (int rank = 1; rank <= RankAce; ++rank) {
            const Card card{static_cast<std::uint8_t>(rank), static_cast<std::uint8_t>(suit), 0, 0};
            picker[PickerIndex(card)] = card;
        }
    }
    return picker;
}

inline OneBased<Card, PickerCount> CardPicker = StartCardPicker();

// The entry of that card free again (nothing for the empty card).
void FreePickerEntry(const Card& card);

// After a load: an entry is in use exactly when its card stands in one of the 35 slots.
void MarkPickerFromSlots();

// Left and Right on a box: the slot under the cursor takes the next free card before (backward)
// or after its own, the empty card lying between the Ace of spades and the Two of hearts. The
// hole boxes of a player who is out refuse.
void AssignCard(Direction direction);

} // namespace varnix
