// The report browser: the full-screen report of each player (3-CARD mode) or of each of his
// hole-card pairs (2-OF-3 mode), paged with the keyboard and printed.
#pragma once

namespace varnix {

// The reports, from the main menu's R and the trials screen's F5, until Esc. Without any
// completed deal only the empty-report message is shown. On return the screen still shows
// the report; the caller redraws or restores its own screen.
void ShowReports();

// The fixed parts of the report screen: the title bar, the column headings, the category
// names, the card boxes, the mode box, the labels of rows 23 and 24, the community cards.
void DrawReportFrame();

// "3-CARD MODE" or "2-OF-3 MODE" inside the mode box.
void DrawModeLabel();

// The command line of the current mode on row 25, as a bar.
void DrawCommandLine();

// The browsing loops of the two modes; each returns when the mode changes or Esc is pressed.
void BrowsePlayers();
void BrowseCombos();

} // namespace varnix
