// varnix-batch from its command line to its exit code.
#pragma once

#include "batch/command_run.h"

namespace varnix::batch {

// Reads the command line, prepares the setup, plays the run, saves and reports; returns the
// exit code (ExitOk, ExitFailed, ExitRefused). A refused run writes no file. What ends the
// program early is said on standard error; with --format json also on standard output, as a
// JSON object (WriteJsonFailure), so that a script that reads the JSON learns why there is no
// report.
int BatchMain(int argc, const char* const* argv, const BatchStreams& streams);

// From now on an exception that nothing catches ends the program with
// "varnix-batch: stopped by an uncaught error: " and why on standard error and exit code
// ExitFailed, after what was written to the standard streams.
void CatchUncaughtErrors();

} // namespace varnix::batch
