// The trials workbench's side of the engine's hook table: what a deal draws, as the display
// mode asks, and the workbench's start-up defaults.
#pragma once

namespace varnix {

// Fills ScreenHooks with the workbench's drawing operations. Call it before ResetDefaults, so
// that the defaults reach the workbench too.
void InstallWorkbenchHooks();

// CursorSlot, PanelGroup and PanelPlayer back to 1, every card of the picker free.
void ResetWorkbench();

} // namespace varnix
