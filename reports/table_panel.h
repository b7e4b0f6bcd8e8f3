// The table panel: a double-line box (rows 18 to 22, from column 16) with every player's
// fixed hole cards in two rows around the community cards, like seats around a card table.
#pragma once

namespace varnix {

// Players 1 to 5 on row 19, 10 down to 6 on row 21, the community cards on row 20; the
// right edge stands after the wider of the two player rows.
void DrawTablePanel();

} // namespace varnix
