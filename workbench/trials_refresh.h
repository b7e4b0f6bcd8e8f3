// The trials screen as a whole: built on entry, and redrawn from the setup and the totals.
#pragma once

namespace varnix {

// Clears the screen and draws the 35 boxes, the player labels, the deals line, the panel
// frame and the key legend; sets the slot positions and the rows of trials_screen.h.
void BuildTrialsScreen();

// Redraws everything that depends on the setup and the totals: the deals line, the 35 cards,
// the per-player panel of players 1..5 and the "Out" marks; the cursor back on slot 1.
void RefreshAll();

} // namespace varnix
