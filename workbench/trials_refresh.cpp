#include "workbench/trials_refresh.h"

#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "engine/game_data.h"
#include "workbench/live_panels.h"
#include "workbench/message_line.h"
#include "workbench/trials_entry.h"
#include "workbench/trials_screen.h"

namespace varnix {

void BuildTrialsScreen() {
    SetCursorShape(CursorHidden);
    CurrentAttr = AttrBackdrop;
    ClearScreen();
    DrawTableBoxes();
    // PanelTop and DealsRow are each set before the drawing that reads them.
    PanelTop = 20;
    DrawPlayerPanel();
    DealsRow = 8;
    DrawDealsLine();
    MessageRow = 25;
    ShowKeyLegend();
}

void RefreshAll() {
    ShowDealsTarget();
    ShowDealsDone();
    ShowSetupInSlots();
    CursorSlot = 1;
    PanelMode = PlayerPanel;
    PanelGroup = 1;
    PanelPlayer = 1;
    DrawPlayerPanel();
    ShowPlayerPanel(PanelRefresh::Full);
    for (int p = PlayerMax; p >= 2; --p) ShowOutMark(p);
    PlaceCursor();
    SetCursorShape(NormalCursorShape);
}

} // namespace varnix
