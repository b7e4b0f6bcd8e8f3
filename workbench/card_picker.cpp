/*
 * Keeps the picker's marks in step with the card slots, so that stepping through the cards skips
 * those already on the table.
 */
#include "workbench/card_picker.h"

#include "engine/game_data.h"
#include "workbench/trials_screen.h"

namespace varnix {

void FreePickerEntry(const Card& card) {
    if (card.Rank != 0) CardPicker[PickerIndex(card)].Placed = 0;
}

void MarkPickerFromSlots() {
    for (Card& entry : CardPicker) entry.Placed = 0;
    for (const CardSlot& slot : CardSlots) {
        if (slot.Card.Rank != 0) CardPicker[PickerIndex(slot.Card)].Placed = MarkSet;
    }
}

namespace {

bool RefusesCards(int slot) {
    // Slots 1 to 3 give player 1 and slots 4 to 6 player 2; the community slots lie above
    // BoardSlot and accept cards.
    return slot <= BoardSlot && !PlayerActive[(slot + 2) / 3];
}

int StepPicker(int n, Direction direction) {
    if (direction == Direction::Backward) return n == 1 ? PickerCount : n - 1;
    return n == PickerCount ? 1 : n + 1;
}

} // namespace

void AssignCard(Direction direction) {
    if (RefusesCards(CursorSlot)) return;
    Card& card = CardSlots[CursorSlot].Card;
    const int c = PickerIndex(card);
    int n = c;
    do {
        // Ends at entry 53 at the latest, because the empty card is left unmarked below.
        n = StepPicker(n, direction);
    } while (CardPicker[n].Placed != 0);
    // The old card is freed only after the search: forward from 13 with 14 taken gives 15, and 13
    // becomes free.
    CardPicker[c].Placed = 0;
    if (n != EmptyPickerEntry) CardPicker[n].Placed = MarkSet;
    card = CardPicker[n];
    DrawSlot(CursorSlot);
}

} // namespace varnix
