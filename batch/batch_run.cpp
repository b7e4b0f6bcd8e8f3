#include "batch/batch_run.h"

#include <algorithm>
#include <csignal>

#include "batch/exact_deals.h"
#include "engine/deck.h"
#include "engine/parallel_run.h"
#include "engine/setup.h"
#include "engine/tally.h"
#include "platform/interrupt.h"

namespace varnix::batch {

RunSize PlanRun(const BatchOptions& options, const StartingPoint& start) {
    if (options.Exact) {
        const ExactCount count = ExactDealCount();
        if (!count.Deals) {
            return {0, "--exact: the open cards can be dealt in " + count.Text +
                           " ways, more than the " + std::to_string(DealsLimit) +
                           " deals that totals hold"};
        }
        return {*count.Deals, ""};
    }
    // A shuffle pass exchanges every position with another one, so with two cards it exchanges
    // them twice and leaves them as they were: random deals would deal them alike every time.
    if (DeckSize == 2 && OpenPositions() > 0) {
        return {0, "two cards are left to deal the open positions from, too few for random "
                   "deals (the shuffle would leave them in one order); play them all with --exact"};
    }
    const std::int64_t before = start.File.empty() ? 0 : start.FileTotals.DealsDone;
    if (before + options.Deals > DealsLimit) {
        return {0, "--deals " + std::to_string(options.Deals) + ": with the " +
                       std::to_string(before) + " deals of " + start.File + " that is past " +
                       std::to_string(DealsLimit) + " deals"};
    }
    return {options.Deals, ""};
}

namespace {

// True when every active player's win percentage, over the starting and the run's deals,
// has a standard error of at most `target` points.
bool TargetMet(const StartingPoint& start, const RunTotals& run, double target) {
    for (int p = 1; p <= PlayerCount; ++p) {
        const std::int64_t wins = std::int64_t{start.FileTotals.Wins[p]} + run.Totals.Wins[p];
        const std::int64_t decided = wins + start.FileTotals.Losses[p] + run.Totals.Losses[p];
        if (decided == 0 || WinPercentError(wins, decided) > target) return false;
    }
    return true;
}

// The loaded file's deals can be counted into the equity when its balances tell its pot
// shares: when all its deals were played by the same players (each player at the table in
// every deal, nobody else in any).
bool FileSharesKnown(const StartingPoint& start) {
    const Totals& file = start.FileTotals;
    for (int p = 1; p <= PlayerMax; ++p) {
        const std::int64_t decided = std::int64_t{file.Wins[p]} + file.Losses[p];
        const bool seated = start.FilePlayers > 1 && p <= start.FilePlayers;
        if (decided != (seated ? file.DealsDone : 0)) return false;
    }
    return true;
}

// Each winner's share of every pot, over the deals that can be counted in.
void SetEquity(const StartingPoint& start, const RunTotals& run, bool withFile, RunFacts& facts) {
    const Totals& file = start.FileTotals;
    for (int p = 1; p <= PlayerCount; ++p) {
        double pots = static_cast<double>(run.PotShares[p]) / PotUnits;
        std::int64_t deals = run.Totals.Wins[p] + run.Totals.Losses[p];
        if (withFile && start.FilePlayers > 1 && p <= start.FilePlayers) {
            // Each deal staked one unit and paid FilePlayers units times the share.
            const std::int64_t fileDeals = std::int64_t{file.Wins[p]} + file.Losses[p];
            pots += (file.Balance[p] + static_cast<double>(fileDeals)) / start.FilePlayers;
            deals += fileDeals;
        }
        facts.EquityPercent[p] = deals == 0 ? 0 : pots / static_cast<double>(deals) * 100;
        facts.EquityDeals[p] = deals;
    }
}

} // namespace

void TakeRunTotals(const StartingPoint& start, const RunTotals& run, RunFacts& facts) {
    facts.RunDeals = run.Totals.DealsDone;
    facts.Played = run;
    // An exact run stands for itself: totals of other deals would blur its figures.
    const bool withFile = !facts.Exact && !start.File.empty();
    facts.Totals = {};
    if (withFile) MergeTotals(facts.Totals, start.FileTotals);
    MergeTotals(facts.Totals, run.Totals);
    ClearTotals();
    MergeTotals(GameTotals, facts.Totals);
    // A results file keeps no ties: they are known for this run's deals alone.
    facts.TiesOfRunOnly = withFile && start.FileTotals.DealsDone != 0;

    const bool fileShares = withFile && FileSharesKnown(start);
    facts.EquityOfRunOnly = withFile && !fileShares && start.FileTotals.DealsDone != 0;
    SetEquity(start, run, fileShares, facts);
}

RunFacts PlayRun(const BatchOptions& options, std::uint64_t seed, const StartingPoint& start,
                 std::int64_t deals, const ProgressReport& report) {
    RunFacts facts;
    facts.Exact = options.Exact;
    facts.Seed = seed;
    // The totals are the same on any number of threads, and more threads than the machine has
    // only take turns on its cores.
    const int threads = std::min(options.Threads, HardwareThreads());
    facts.Threads = threads;
    facts.TargetSe = options.TargetSe;
    facts.LoadedFile = start.File;
    facts.Dead = options.Dead;

    const ProgressFunction progress = [&](const RunProgress& point) {
        if (report) report(point.DealsPlayed, point.DealsPlanned);
        if (platform::InterruptRequested) {
            facts.Interrupted = point.DealsPlayed < point.DealsPlanned;
            facts.StopSignal =
                platform::InterruptSignal != 0 ? platform::InterruptSignal.load() : SIGINT;
            return false;
        }
        if (options.TargetSe && TargetMet(start, point.Totals, *options.TargetSe)) {
            facts.StoppedEarly = point.DealsPlayed < point.DealsPlanned;
            return false;
        }
        return true;
    };
    // A run that is not cut into parts is its only part.
    const RunPart part = options.Shard.value_or(RunPart{});
    const RunTotals run =
        options.Exact
            ? ExactRun(threads, progress, ExactPartRange(deals, part))
            : SampleRun(SampledPartPlan(threads, deals, DefaultBlockDeals, part), seed, progress);
    facts.PlannedDeals = PartDeals(options.Exact, deals, DefaultBlockDeals, part);
    if (options.Shard) {
        facts.Part = PartFacts{part, deals, DefaultBlockDeals, std::nullopt};
        if (!start.File.empty()) facts.Part->FileDigest = start.FileDigest;
    }
    TakeRunTotals(start, run, facts);
    return facts;
}

} // namespace varnix::batch
