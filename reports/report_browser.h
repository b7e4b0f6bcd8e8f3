// The report browser: the full-screen report of each player (3-CARD mode) or of each of his
// hole-card pairs (2-OF-3 mode), paged with the keyboard and printed.
#pragma once

namespace varnix {

// The reports, from the main menu's R and the trials screen's F5, until Esc. Without any
// completed deal only the empty-report message is shown. On return the screen still shows
// the report; the caller redraws or restores its own screen.
void ShowReports();

// The browsing loops of the two modes; each returns when the mode changes or Esc is pressed.
void BrowsePlayers();
void BrowseCombos();

} // namespace varnix
