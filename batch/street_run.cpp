#include "batch/street_run.h"

#include <csignal>

#include "platform/interrupt.h"

namespace varnix::batch {

PlannedStreet PlanStreetRun(const BatchOptions& options, const PreparedSetup& setup,
                            std::uint64_t seed) {
    PlannedStreet planned = PlanStreet(setup.Setup, RequestOf(options, setup.Start, seed));
    switch (planned.Refusal) {
    case StreetRefusal::None: break;
    case StreetRefusal::BoardComplete:
        throw BatchError{ExitRefused,
                         "--report streets: the board is complete, so no street is left to come"};
    case StreetRefusal::OnePlayer:
        throw BatchError{ExitRefused, "--report streets: with one player no wins are counted"};
    case StreetRefusal::Ranges:
        throw BatchError{ExitRefused, RefusalText(options, setup.Setup, planned.Ranges)};
    }
    return planned;
}

RunFacts PlayStreetRun(const BatchOptions& options, const PreparedSetup& setup,
                       const PlannedStreet& planned, const ProgressReport& report) {
    const StreetAnalysis analysis = PlayPlannedStreet(
        planned,
        [&](const RunProgress& point) {
            if (report) report(point.DealsPlayed, point.DealsPlanned);
        },
        StopToken(platform::InterruptRequested));
    RunFacts facts;
    // Exact when no board was played by random deals.
    facts.Exact = analysis.EveryBoard && analysis.SampledBoards == 0;
    if (!facts.Exact) facts.Seed = analysis.Seed;
    facts.Threads = analysis.Threads;
    facts.RunDeals = analysis.Totals.Totals.DealsDone;
    // The deals of a board are known as it is played.
    facts.PlannedDeals = analysis.Stopped ? planned.PlannedDeals : facts.RunDeals;
    facts.Interrupted = analysis.Stopped;
    if (analysis.Stopped) {
        facts.StopSignal =
            platform::InterruptSignal != 0 ? platform::InterruptSignal.load() : SIGINT;
    }
    facts.LoadedFile = setup.Start.File;
    facts.Dead = options.Dead;
    facts.Ranges = RangesOf(setup.Setup);
    facts.Played = analysis.Totals;
    facts.Totals = analysis.Totals.Totals;
    for (const StreetPlayer& player : analysis.Players) {
        facts.EquityPercent[player.Player] = player.EquityPercent;
        facts.EquityDeals[player.Player] = facts.RunDeals;
    }
    facts.Streets = analysis;
    return facts;
}

} // namespace varnix::batch
