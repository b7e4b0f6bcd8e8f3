#include "engine/setup.h"

#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/game_data.h"

namespace varnix {

void SyncHoleCards() {
    WorkHands = {};
    DeckSize = DeckCount;
    for (int p = 1; p <= PlayerMax; ++p) {
        for (int k = 1; k <= 3; ++k) {
            const Card& card = CardSlots[HoleSlot(p, k)].Card;
            if (card.Rank == 0) continue;
            WorkHands[p][k] = card;
            RemoveFromDeck(card.Rank, card.Suit);
        }
    }
    SetupHands = WorkHands;
}

void SyncBoardCards() {
    for (int c = 1; c <= 5; ++c) {
        // Taken by reference, so the mark lands in the slot itself as well as in the copy in
        // FixedBoard.
        Card& card = CardSlots[BoardSlot + c].Card;
        if (card.Rank != 0) {
            RemoveFromDeck(card.Rank, card.Suit);
            card.BoardMark = MarkSet;
        } else {
            card.BoardMark = 0;
        }
        FixedBoard[c] = card;
    }
}

void ClearTotals() {
    GameTotals = {};
    WinPercent = {};
    LossOdds = {};
}

void ResetDefaults() {
    ClearTotals();
    DealsMax = DealsLimit;
    DealsTarget = DealsMax;
    for (bool& active : PlayerActive) active = true;
    CardSlots = {};
    FixedBoard = {};
    WorkHands = {};
    SetupHands = {};
}

void CountPlayers() {
    // The bound is tested before the array is read; with players 1, 2 and 4 active the count is 2.
    int n = 0;
    while (n < PlayerMax && PlayerActive[n + 1]) ++n;
    PlayerCount = static_cast<std::uint8_t>(n);
}

} // namespace varnix
