// --merge: the reports of the parts of one run (--shard) added up into the whole run, as if
// it had been played at once.
#pragma once

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_setup.h"
#include "batch/report_figures.h"
#include "batch/shard_report.h"

namespace varnix::batch {

struct MergedRun {
    RunFacts Facts;      // of the whole run
    PreparedSetup Setup; // its setup, from the reports, and the results file it started from
};

// A report as read from its file.
struct NamedShardReport {
    std::string File;
    ShardReport Report;
};

// Checks that the reports are the parts of one run, every part once and played in full: the
// same program version, setup, mode, seed, deal stream, deals, blocks and results file. Done
// when they are, otherwise why not.
Outcome<void> CheckParts(const std::vector<NamedShardReport>& parts);

// Reads the reports of options.MergeFiles, checks them (CheckParts), builds the run's setup
// from the reports' (over options.Load, the results file that the parts started from, when
// they did) and adds the parts' totals up into the facts of the whole run, as PlayRun gives
// them. Nothing is written. A report that cannot be read or is damaged ends the program with
// ExitFailed, reports that are not each part of one run once with ExitRefused (BatchError).
MergedRun MergeParts(const BatchOptions& options, BatchSession& session);

} // namespace varnix::batch
