// --spots FILE: many spots in one call. Each line of the file (or of standard input, for "-")
// is a command line of its own, split as a shell splits one (batch/spot_lines.h) and put after
// the arguments given outside the file, which are so its defaults; it is played through the same
// path as one invocation of the program (RunCommandLine), in one session, so that what is read
// or built once (the hand ranking, the evaluator's tables) serves every spot. Blank lines and
// comments are skipped.
//
// Each spot is written as it is played, in the format given outside the file: in text a block
// headed by the line's number and text; in CSV the rows of one table whose first columns are the
// line, its text, its exit status and its error; in JSON one line of JSON Lines, the report (or
// listing, or failure) with its spot and exit status. A line that fails writes its error in the
// same stream, and on standard error, and the next line is played.
#pragma once

#include "batch/command_run.h"

namespace varnix::batch {

// Plays the lines of `line.Options.Spots` after `line.SpotDefaults`. The exit status: 0 when
// every spot was played, 1 when one failed or the file could not be read, 128 + the signal
// when a stop signal ended it (after the spot that it stopped).
int PlaySpots(const CommandLine& line, const BatchStreams& streams, BatchSession& session);

} // namespace varnix::batch
