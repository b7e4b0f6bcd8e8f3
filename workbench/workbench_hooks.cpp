/*
 * Gives the engine its way into the workbench: calls made through ScreenHooks reach the drawing,
 * run-stopping and reset functions installed here.
 */
#include "workbench/workbench_hooks.h"

#include "engine/engine_hooks.h"
#include "workbench/card_picker.h"
#include "workbench/live_panels.h"
#include "workbench/run_control.h"
#include "workbench/trials_screen.h"

namespace varnix {

void InstallWorkbenchHooks() {
    // Replaces the whole table, so no earlier hook survives; the mode lambdas read their values
    // afresh at each call.
    ScreenHooks = EngineHooks{
        .DrawSlot = &DrawSlot,
        .ShowDealsDone = &ShowDealsDone,
        .ShowPlayerPanel = &ShowPlayerPanel,
        .ShowHandNames = &ShowHandNames,
        .ShowHandsPanel = &ShowHandsPanel,
        .ShowStatusMessage = &ShowStatusMessage,
        .StopRun = &StopRun,
        .DisplayMode = [] { return DisplayMode; },
        .PanelMode = [] { return PanelMode; },
        .ResetWorkbench = &ResetWorkbench,
    };
}

void ResetWorkbench() {
    // Sets the variable only; the console cursor stays put until PlaceCursor runs.
    CursorSlot = 1;
    PanelGroup = 1;
    PanelPlayer = 1;
    CardPicker = StartCardPicker();
}

} // namespace varnix
