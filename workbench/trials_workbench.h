// The trials workbench: the main working screen, entered with M from the main menu. Its key
// loop moves the cursor over the 35 card boxes, assigns cards, adds and removes players,
// clears cards and totals, starts runs, saves and loads results files and opens the reports.
#pragma once

#include "platform/screen.h"

namespace varnix {

// A new deck, the screen built and filled from the setup and the totals, then keys until Esc.
void TrialsWorkbench();

// F5: the reports over a copy of the whole screen of our own (the reports use
// ScreenSaveBuffer for their pop-ups); screen, cursor and attribute put back afterwards.
void OpenReports();

// Backspace: the totals cleared and shown; the cards, the players and the deal target stay.
void ClearTotalsCommand();

// The trials screen while the reports are open.
inline platform::ScreenImage TrialsScreenCopy;

// The workbench's own start-up state: CursorSlot, PanelGroup and PanelPlayer back to 1, every
// card of the picker free. Start-up calls it after the engine's ResetDefaults.
void ResetWorkbench();

} // namespace varnix
