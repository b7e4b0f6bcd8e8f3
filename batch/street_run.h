// --report streets: the street analysis of the options' setup (analysis/street_analysis.h),
// played as varnix-batch plays a run: on its threads, with its progress line and its stop.
#pragma once

#include <cstdint>

#include "analysis/street_analysis.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/batch_setup.h"
#include "batch/report_figures.h"

namespace varnix::batch {

// The analysis made ready: every way the next street can come (--exact) or boards of it drawn
// at random (--deals of them in all, with --seed); refused (BatchError, ExitRefused) when the
// board is complete, one player sits at the table, or the ranges cannot be dealt.
PlannedStreet PlanStreetRun(const BatchOptions& options, const PreparedSetup& setup,
                            std::uint64_t seed);

// Plays it and tells what the reports need: the analysis, and the totals of the deals it
// played, which stand for themselves, as an exact run's do (a loaded file gives the setup).
RunFacts PlayStreetRun(const BatchOptions& options, const PreparedSetup& setup,
                       const PlannedStreet& planned, const ProgressReport& report);

} // namespace varnix::batch
