// The program entry: the run-time brought up, the exit handler installed, the start-up steps
// of the subsystems in their order, and the main loop on the main menu until Quit.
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

// StartUp, the defaults of the engine and of the workbench, the evaluator's tables, the
// opening notice and the count of the players.
void StartProgram();

// Gets a letter from MainMenu and dispatches it, while MainLoopRunning.
void MainLoop();

// The whole program: --help and --version answered on standard output; otherwise the
// terminal and the printer channel brought up, then the exit handler, the start-up and the
// main loop. Returns the exit code: 0, or 1 when standard input and output are no terminal
// (an uncaught exception also ends the run with 1, see CatchUncaughtErrors).
int ProgramEntry(int argc, char** argv);

} // namespace varnix
