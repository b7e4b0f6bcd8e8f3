// One command line of varnix-batch played: the run, merge, listing or text that it asks for,
// written to the output.
#pragma once

#include <istream>
#include <ostream>

#include "batch/batch_error.h"
#include "batch/batch_options.h"
#include "batch/batch_session.h"

namespace varnix::batch {

struct BatchStreams {
    std::ostream& Out;          // the report
    std::ostream& Err;          // messages and the progress line
    bool ErrIsTerminal = false; // the progress line is drawn only there
    int ErrColumns = 0;         // its width, 0 when unknown
    bool Unicode = false;       // suit symbols and box lines in text reports
    std::istream* In = nullptr; // standard input, which --spots - reads
    bool JsonLines = false;     // each JSON document on one line (the spots' JSON Lines)
};

// Plays what the command line asks for in the session (whose hand ranking its ranges read) and
// writes it to streams.Out; returns the exit code. A failed save is said on streams.Err and
// still writes the report; what ends it early (a setup refused, a file that cannot be loaded, a
// report that cannot be written) is thrown as a BatchError. --spots is not taken here.
int RunCommandLine(const CommandLine& line, const BatchStreams& streams, BatchSession& session);

} // namespace varnix::batch
