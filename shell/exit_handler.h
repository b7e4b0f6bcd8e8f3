// The program's own exit handler in the run-time's chain, which the Quit command of the main
// menu runs too, and the main loop that it ends.
#pragma once

#include "shell/exit_chain.h"

namespace varnix {

// The main loop runs while this is true; the exit handler clears it.
inline bool MainLoopRunning = true;

// The exit handler that ExitHandler replaced in the chain, and puts back.
inline ExitRoutine SavedExitProcedure = nullptr;

// The program's exit handler: called by termination while it is installed, and by the Quit
// command. It puts the saved handler back (so that it runs once), restores the cursor shape of
// start-up and the normal colours, ends the main loop and leaves the cursor at column 1 of
// row 24 with row 25 cleared, for the shell's prompt.
void ExitHandler();

// Saves the chain's handler and installs ExitHandler in its place.
void InstallExitHandler();

} // namespace varnix
