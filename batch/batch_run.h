// The run of varnix-batch: random deals or the exact enumeration on the live setup, added to
// the totals it started from.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/batch_setup.h"
#include "batch/exact_deals.h"
#include "batch/report_figures.h"

namespace varnix::batch {

// Told the deals played so far and planned, after every block of the run.
using ProgressReport = std::function<void(std::int64_t played, std::int64_t planned)>;

// The deals that the run will play, or the reason why it is refused (a sampled run that would
// take the totals past DealsLimit, an exact run of more deals than that).
struct RunSize {
    std::int64_t Deals = 0;
    std::string Refusal; // "" when the run can go ahead
};
RunSize PlanRun(const BatchOptions& options, const StartingPoint& start);

// An exact run's enumeration of the live setup, read once, and the part of it that the run
// plays: the whole row, or the stretch that --shard names.
struct ExactPlay {
    // `deals` as PlanRun gave them, for the whole row.
    ExactPlay(const BatchOptions& options, std::int64_t deals);

    ExactEnumeration Enumeration;
    PositionRange Stretch;
    std::int64_t Deals; // that the stretch holds
};

// What the exact run will take, told before it starts: "--exact: 25254771696 deals, about 14
// seconds on 15 threads". The time is estimated from a sample of the enumeration played on this
// thread for a few hundredths of a second.
std::string ExactRunNote(const BatchOptions& options, const ExactPlay& exact);

// The range players of the live setup (SetupRanges), with their hands as the options give them.
std::vector<RangeFacts> RangesOf(const BatchOptions& options);

// Ends a run whose own totals are `run`, played or merged from parts: puts the totals it ends
// with into the live totals (the starting totals plus the run's; for an exact run, facts.Exact,
// the run's alone), and the run's own totals, its deals and the equity into the facts.
void TakeRunTotals(const StartingPoint& start, const RunTotals& run, RunFacts& facts);

// Plays the run (the part of it that --shard names) on the live setup that PrepareSetup left,
// puts the totals it ends with into the live totals (TakeRunTotals) and tells what the reports
// need beyond them. A stop request (platform::InterruptRequested: Ctrl+C, SIGTERM or SIGHUP)
// stops the run at the end of a block.
// `exact` is the enumeration of an exact run (options.Exact), null for random deals.
RunFacts PlayRun(const BatchOptions& options, std::uint64_t seed, const StartingPoint& start,
                 std::int64_t deals, const ExactPlay* exact, const ProgressReport& report);

} // namespace varnix::batch
