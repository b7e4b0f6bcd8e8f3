// varnix-batch from its command line to its exit code.
#pragma once

#include <ostream>

namespace varnix::batch {

struct BatchStreams {
    std::ostream& Out;          // the report
    std::ostream& Err;          // messages and the progress line
    bool ErrIsTerminal = false; // the progress line is drawn only there
    int ErrColumns = 0;         // its width, 0 when unknown
    bool Unicode = false;       // suit symbols and box lines in text reports
};

// Reads the command line, prepares the setup, plays the run, saves and reports; returns the
// exit code (ExitOk, ExitFailed, ExitRefused). A refused run writes no file.
int BatchMain(int argc, const char* const* argv, const BatchStreams& streams);

// From now on an exception that nothing catches ends the program with
// "varnix-batch: stopped by an uncaught error: " and why on standard error and exit code
// ExitFailed, after what was written to the standard streams.
void CatchUncaughtErrors();

} // namespace varnix::batch
