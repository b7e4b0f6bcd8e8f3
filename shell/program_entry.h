// The program entry: the run-time brought up, the exit handler installed, the start-up steps
// of the subsystems in their order, and the main loop on the main menu until Quit.
#pragma once

namespace varnix {

// StartUp, the defaults of the engine and of the workbench, the evaluator's tables, the
// opening notice and the count of the players.
void StartProgram();

// Gets a letter from MainMenu and dispatches it, while MainLoopRunning.
void MainLoop();

// StartProgram and MainLoop. Esc or Ctrl+C while the terminal is too small for the screen
// (platform::QuitRequest, wherever the program stood) ends them as the Quit command does.
void RunProgram();

// The whole program: --help and --version answered on standard output; otherwise the
// terminal and the printer channel brought up, then the exit handler, the start-up and the
// main loop. Returns the exit code: 0, or 1 when standard input and output are no terminal
// (an uncaught exception also ends the run with 1, see CatchUncaughtErrors).
int ProgramEntry(int argc, char** argv);

} // namespace varnix
