// The commands of the trials screen that change the table: clearing cards (F10), adding a
// player (Ins) and removing the last one (Del).
#pragma once

namespace varnix {

// F10: a prompt box; Enter clears the card under the cursor, Y all cards, Esc nothing.
void ClearCardsCommand();

// The card under the cursor back to the picker; the setup synchronised and redrawn.
void ClearOneCard();

// Every card back to the picker; the setup synchronised and redrawn.
void ClearAllCards();

// Ins: the next player takes part (his "Out" mark goes); with ten players, a beep.
void AddPlayer();

// Del: the last player's cards back to the picker and, unless he is player 1, the player out
// (with a beep for player 1). The caller synchronises the community cards first.
void RemovePlayer();

} // namespace varnix
