// The run of varnix-batch: the request of its options (analysis/run_request.h) on the setup
// that they make, added to the totals it started from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "analysis/run_request.h"
#include "batch/batch_options.h"
#include "batch/batch_setup.h"
#include "batch/report_figures.h"

namespace varnix::batch {

// Told the deals played so far and planned, after every block of the run.
using ProgressReport = std::function<void(std::int64_t played, std::int64_t planned)>;

// The request that the options make over the starting point, with the run's seed (--seed, or
// one drawn at random).
RunRequest RequestOf(const BatchOptions& options, const StartingPoint& start, std::uint64_t seed);

// Why the analysis refused the run (planned.Refusal, never None), in the words of the options.
std::string RefusalText(const BatchOptions& options, const DealSetup& setup,
                        const PlannedRun& planned);

// The run made ready for the setup; refused (BatchError, ExitRefused) when a sampled run would
// take the totals past DealsLimit, ranges collide too often, or an exact run has more deals
// than it plays or than --save can keep.
PlannedRun PlanRun(const BatchOptions& options, const PreparedSetup& setup, std::uint64_t seed);

// What the exact run will take, told before it starts: "--exact: 25254771696 deals, about 14
// seconds on 15 threads". The time is estimated from a sample of the enumeration played on this
// thread for a few hundredths of a second.
std::string ExactRunNote(const PlannedRun& planned);

// The range players of the setup, with their ranges as given.
std::vector<RangeFacts> RangesOf(const DealSetup& setup);

// Ends a run whose own totals are `run`, played or merged from parts: puts the totals it ends
// with (the starting totals plus the run's; for an exact run, facts.Exact, the run's alone), the
// run's own totals, its deals and the equity into the facts.
void TakeRunTotals(const StartingPoint& start, const RunTotals& run, int players, RunFacts& facts);

// Plays the planned run (the part of it that --shard names) and tells what the reports need
// beyond the setup. A stop request (platform::InterruptRequested: Ctrl+C, SIGTERM or SIGHUP)
// stops the run within a few milliseconds, with the totals of the blocks played.
RunFacts PlayRun(const BatchOptions& options, const PreparedSetup& setup, const PlannedRun& planned,
                 const ProgressReport& report);

} // namespace varnix::batch
