// The run-time's chain of exit handlers and the ways a run can end.
//
// Termination calls the handler in ExitProcedure. A handler that installs itself saves the one
// it replaces and puts it back when it runs, so that the chain goes on with the older handler
// and every handler runs at most once, however often termination is reached.
//
// Every end of the run passes through here: the normal end and std::exit run the chain and
// then give the terminal back; an uncaught exception does the same, tells why and ends the
// run with exit code 1; every signal whose default action ends the run (SIGTERM, SIGHUP,
// SIGINT, SIGQUIT, SIGPIPE, SIGALRM, SIGUSR1, the real-time signals and the others, and the
// crash signals) gives the terminal back at once (a signal handler can do nothing more that
// is safe) and then ends the run with the signal's default action, so that the parent learns
// how it ended. Every end also ends the print command of a job under way (platform
// EndUnfinishedPrintJob).
#pragma once

namespace varnix {

using ExitRoutine = void (*)();

// The exit handler that termination calls next; none at start.
inline ExitRoutine ExitProcedure = nullptr;

// Termination: calls ExitProcedure, each one cleared before it is called, until none is left;
// then shows the final screen and gives the terminal back (platform RestoreTerminal).
void RunExitChain();

// An exception that nothing catches runs the chain, gives the terminal back, says
// "varnix: stopped by an uncaught error: " and why on standard error, and ends the run with
// exit code 1. Called first thing, before the terminal starts; InstallRunTimeExit calls it
// too.
void CatchUncaughtErrors();

// Makes every end of the run go through RunExitChain or the terminal's give-back: registers
// the chain with atexit, takes over std::terminate and catches the termination and crash
// signals. Called once, after the terminal has been started, so that the chain runs before
// the terminal's own objects are torn down.
void InstallRunTimeExit();

} // namespace varnix
