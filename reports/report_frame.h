// The fixed parts of the report screen: the frame that the browser draws, its mode label and
// the command line, which printing draws again.
#pragma once

namespace varnix {

// The fixed parts of the report screen: the title bar, the column headings, the category
// names, the card boxes, the mode box, the labels of rows 23 and 24, the community cards.
void DrawReportFrame();

// "3-CARD MODE" or "2-OF-3 MODE" inside the mode box.
void DrawModeLabel();

// The command line of the current mode on row 25, as a bar.
void DrawCommandLine();

} // namespace varnix
