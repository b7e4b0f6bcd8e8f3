/*
 * Draws the parts of the report screen that stay put while pages change, taking colours and mode
 * from the shared report state. DrawReportFrame clears the screen first, so it has to run before
 * any page content is drawn.
 */
#include "reports/report_frame.h"

#include "console/boxes.h"
#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "reports/card_boxes.h"
#include "reports/report_page.h"
#include "reports/report_state.h"
#include "reports/report_texts.h"

namespace varnix {

void DrawModeLabel() {
    MoveCursor(3, 21);
    CurrentAttr = AttrMessage;
    // Both mode names are six characters long, so one overwrites the other completely without any
    // clearing.
    WriteText(ReportMode == ReportModes::ThreeCard ? ThreeCardLabel : TwoOfThreeLabel);
    WriteText(ModeSuffix);
}

void DrawCommandLine() {
    CurrentAttr = AttrReverse;
    MoveCursor(1, 25);
    WriteText(ReportMode == ReportModes::ThreeCard ? PlayersCommandLine : CombosCommandLine);
    ClearToEndOfLine();
}

void DrawReportFrame() {
    SetCursorShape(CursorHidden);
    CurrentAttr = ReportColour;
    ClearScreen();
    UseInverseColours();
    MoveCursor(1, 1);
    ClearToEndOfLine();
    CurrentAttr = ReportColour;
    WriteAt(15, 2, HeadingLine1);
    WriteAt(15, 3, HeadingLine2);
    for (int h = 1; h <= CategoryCount; ++h) WriteAt(1, 3 + h, ReportCategoryNames[h]);
    DrawCardBoxes();
    CurrentAttr = ReportColour;
    DrawBox(20, 2, 22, 14);
    DrawModeLabel();
    // DrawModeLabel leaves AttrMessage set; the labels and DrawCommunityLine, which writes in
    // CurrentAttr, need the report colour.
    CurrentAttr = ReportColour;
    WriteAt(1, 23, TotalsLabels);
    WriteAt(1, 24, HoleCardsLabel);
    DrawCommunityLine();
}

} // namespace varnix
