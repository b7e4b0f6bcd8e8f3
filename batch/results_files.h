// Results files named by Linux paths, as a command line names them: ReadResultsFile and
// WriteResultsFile of the results file (results/results_file.h) on a state of varnix-batch's
// own, with the reason of a failure in words.
#pragma once

#include <string>

#include "analysis/outcome.h"
#include "platform/dos_file.h"
#include "results/results_record.h"

namespace varnix::batch {

// The file's state, or why not ("file not found", "not a results file that Varnix can load",
// ...).
Outcome<ResultsState> LoadResultsFile(const std::string& path);

// Takes the lock of the file that a save to `path` replaces (platform::LockForReplace), for a
// run to hold from before its load to after its save: done when it holds it (or there is
// nothing to lock), otherwise why the run cannot go on, naming the process that holds it.
// Another run that would save to the file at the same time would put its totals over this
// run's, or this run over that one's, and one run's deals would be lost.
Outcome<void> HoldForSave(const std::string& path, platform::ReplaceLock& lock);

// Writes the state, or says why not. The file is written beside the old one and renamed over
// it, so a failure leaves an old file as it was.
Outcome<void> SaveResultsFile(const std::string& path, const ResultsState& state);

} // namespace varnix::batch
