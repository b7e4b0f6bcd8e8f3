/*
 * Each function sets its colour before it clears the row, because the clearing paints in
 * CurrentAttr.
 */
#include "workbench/message_line.h"

#include "console/colours.h"
#include "console/screen_output.h"
#include "console/wait_key.h"
#include "workbench/trials_screen.h"

namespace varnix {

void ShowKeyLegend() {
    UseInverseColours();
    WriteAt(1, LegendRow, KeyLegendText);
    ClearToEndOfLine();
}

void ShowRunLine(std::string_view text, int column) {
    CurrentAttr = AttrReverse;
    MoveCursor(1, LegendRow);
    ClearToEndOfLine();
    WriteAt(column, LegendRow, text);
    CurrentAttr = AttrBackdrop;
}

void ShowStatusMessage(std::string_view text) {
    UseInverseColours();
    MoveCursor(1, MessageRow);
    ClearToEndOfLine();
    WriteAt(4, MessageRow, text);
    WaitKeyMessage();
    // The row is left blank after the key, so a caller that wants the legend back draws it, as
    // StopRun does.
    CurrentAttr = AttrBackdrop;
    MoveCursor(1, MessageRow);
    ClearToEndOfLine();
}

} // namespace varnix
