#include "analysis/run_request.h"

#include <algorithm>

#include "analysis/block_setup.h"
#include "engine/figures.h"
#include "engine/parallel_run.h"

namespace varnix {
namespace {

// Ranges that share cards so often that fewer than 1 draw in 1000 gives a deal are refused
// before a sampled run, from a trial with a seed of its own, so that the answer depends on the
// setup alone.
constexpr std::int64_t TrialDraws = 1 << 16;
constexpr std::uint64_t TrialSeed = 0x5EED0F7A11D3A15ull;

void PlanExact(const DealSetup& setup, PlannedRun& planned) {
    planned.Count = ExactDealCount(setup);
    const ExactCount& count = planned.Count;
    if (!count.Deals) {
        planned.Refusal = RunRefusal::ExactTooLarge;
    } else if (*count.Deals == 0) {
        planned.Refusal = RunRefusal::RangesNeverApart;
    } else if (count.Crowded) {
        planned.Refusal = RunRefusal::RangesTooCrowded;
    }
    if (planned.Refusal != RunRefusal::None) return;
    const RunRequest& request = planned.Request;
    auto enumeration =
        std::make_shared<const ExactEnumeration>(setup, request.SuitSymmetry, request.HandClasses);
    planned.Positions = enumeration->Positions();
    planned.Stretch = ExactPartRange(planned.Positions, request.Part);
    // The deals of a part are those that its stretch of the enumeration holds.
    planned.PlannedDeals =
        request.Part.Parts > 1 ? enumeration->DealsIn(planned.Stretch) : *count.Deals;
    planned.BlockSize = ExactBlockPositions(planned.Positions);
    planned.Enumeration = std::move(enumeration);
}

void PlanSampled(const DealSetup& setup, PlannedRun& planned) {
    BlockSetup read = ReadBlockSetup(setup);
    for (int p = 1; p <= setup.Players && planned.Request.HandClasses; ++p) {
        if (HandIsDealt(setup, p)) read.ClassPlayers |= 1u << (p - 1);
    }
    auto blocks = std::make_shared<const BlockSetup>(std::move(read));
    if (setup.Ranges.size() >= 2) {
        planned.TrialDraws = TrialDraws;
        planned.CleanDraws = DrawsWithoutCollision(*blocks, TrialSeed, TrialDraws);
        if (planned.CleanDraws * 1000 < TrialDraws) {
            planned.Count = ExactDealCount(setup);
            const ExactCount& count = planned.Count;
            if (count.Deals && *count.Deals == 0) {
                planned.Refusal = RunRefusal::RangesNeverApart;
            } else {
                planned.Refusal = RunRefusal::RangesCollide;
                planned.ExactTakesIt = count.Deals && !count.Crowded;
            }
            return;
        }
        planned.PieceDeals = SampledPieceDeals(planned.CleanDraws, TrialDraws);
    }
    const RunRequest& request = planned.Request;
    planned.PlannedDeals = SampledPartDeals(request.Deals, DefaultBlockDeals, request.Part);
    planned.BlockSize = DefaultBlockDeals;
    planned.Blocks = std::move(blocks);
}

} // namespace

const char* RunRefusalReason(RunRefusal refusal) {
    switch (refusal) {
    case RunRefusal::None: break;
    case RunRefusal::ExactTooLarge: return "more deals than an exact run plays";
    case RunRefusal::RangesNeverApart: return "every way of dealing the ranges gives a card twice";
    case RunRefusal::RangesTooCrowded:
        return "most ways of dealing the ranges give a card twice, too many to go through";
    case RunRefusal::RangesCollide:
        return "fewer than 1 in 1000 draws of the ranges' hands give a deal";
    }
    return "";
}

bool TargetSeMet(const WideTotals& start, const RunTotals& run, int players, double target) {
    for (int p = 1; p <= players; ++p) {
        const std::int64_t played = run.Totals.Wins[p] + run.Totals.Losses[p];
        const std::int64_t deals = played + start.Wins[p] + start.Losses[p];
        const double error =
            EquityPercentError(run.PotShares[p], run.SquaredPotShares[p], played, deals);
        // An error that is not known (no deal of the run yet) is no error within the target.
        if (deals == 0 || !(error <= target)) return false;
    }
    return true;
}

PlannedRun PlanRequest(const DealSetup& setup, const RunRequest& request) {
    PlannedRun planned;
    planned.Request = request;
    planned.Players = setup.Players;
    // The totals are the same on any number of threads, and more threads than the machine has
    // only take turns on its cores.
    planned.Threads = std::clamp(request.Threads, 1, HardwareThreads());
    if (request.Mode == RunMode::Exact) {
        PlanExact(setup, planned);
    } else {
        PlanSampled(setup, planned);
    }
    return planned;
}

RunResult PlayPlannedRun(const PlannedRun& planned, const RunProgressCallback& progress,
                         StopToken stop) {
    const RunRequest& request = planned.Request;
    RunResult result;
    result.PlannedDeals = planned.PlannedDeals;
    result.Positions = planned.Positions;
    result.Seed = request.Seed;
    result.Threads = planned.Threads;
    result.BlockSize = planned.BlockSize;
    const bool exact = request.Mode == RunMode::Exact;
    // The run's own count of what it has played: deals, or an exact run's positions.
    std::int64_t added = 0, toAdd = 0;
    RunTotals before{};
    const ProgressFunction blockDone = [&](const RunProgress& point) {
        added = point.DealsPlayed;
        toAdd = point.DealsPlanned;
        if (exact) {
            AddBlock(result.Spread, before, point.Totals);
            before = point.Totals;
        }
        // An exact run's blocks are positions of its enumeration: its progress is told in deals.
        if (progress) {
            progress({exact ? point.Totals.Totals.DealsDone : point.DealsPlayed,
                      planned.PlannedDeals, point.Totals});
        }
        if (stop.StopRequested()) return false;
        if (request.TargetSe &&
            TargetSeMet(request.StartTotals, point.Totals, planned.Players, *request.TargetSe)) {
            result.TargetMet = point.DealsPlayed < point.DealsPlanned;
            return false;
        }
        return true;
    };
    if (exact) {
        result.Spread.RunBlocks =
            (planned.Stretch.Count + planned.BlockSize - 1) / planned.BlockSize;
        result.Totals = ExactRun(*planned.Enumeration, planned.Threads, blockDone, planned.Stretch,
                                 stop, request.Seed);
        toAdd = planned.Stretch.Count;
    } else {
        RunPlan plan =
            SampledPartPlan(planned.Threads, request.Deals, DefaultBlockDeals, request.Part);
        plan.Players = planned.Players;
        toAdd = PlannedDeals(plan);
        result.Totals =
            SampleRun(*planned.Blocks, plan, request.Seed, blockDone, stop, planned.PieceDeals);
    }
    result.DealsPlayed = result.Totals.Totals.DealsDone;
    result.Stopped = stop.StopRequested() && added < toAdd;
    return result;
}

Outcome<RunResult> PlayRequest(const DealSetup& setup, const RunRequest& request,
                               const RunProgressCallback& progress, StopToken stop) {
    const PlannedRun planned = PlanRequest(setup, request);
    if (planned.Refusal != RunRefusal::None) {
        return Outcome<RunResult>::Refused(RunRefusalReason(planned.Refusal));
    }
    return Given(PlayPlannedRun(planned, progress, stop));
}

} // namespace varnix
