/*
 * Readies the screen for the shell and ends the main loop, as a link in the exit chain.
 */
#include "shell/exit_handler.h"

#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_output.h"
#include "platform/screen.h"

namespace varnix {

void ExitHandler() {
    ExitProcedure = SavedExitProcedure;
    SetCursorShape(NormalCursorShape);
    UseNormalColours();
    MainLoopRunning = false;
    MoveCursor(1, platform::ScreenHeight);
    ClearToEndOfLine();
    MoveCursor(1, platform::ScreenHeight - 1);
}

// Call once: a second call would save ExitHandler as its own predecessor, and RunExitChain would
// never finish.
void InstallExitHandler() {
    SavedExitProcedure = ExitProcedure;
    ExitProcedure = &ExitHandler;
}

} // namespace varnix
