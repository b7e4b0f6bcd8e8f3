#include "batch/batch_run.h"

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "analysis/quoted.h"
#include "engine/tally.h"
#include "platform/clock.h"
#include "platform/interrupt.h"

namespace varnix::batch {

namespace {

// The origins of the range players' hands, as "hand 2, --hole 3 and hand 4".
std::string RangeNames(const BatchOptions& options) {
    std::vector<std::string> names;
    for (const HoleOption& hole : options.Holes) {
        if (!hole.Range.empty()) names.push_back(hole.Origin);
    }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        text += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    }
    return text;
}

std::string NoWayToDeal(const BatchOptions& options) {
    return "the ranges of " + RangeNames(options) +
           " cannot be dealt together: every way of dealing them gives a card twice";
}

// "less than a second", "about 12 seconds", "about 5 minutes", "about 2 hours"
std::string AboutTime(double seconds) {
    const auto say = [](double value, const char* unit) {
        const auto whole = static_cast<std::int64_t>(value + 0.5);
        return "about " + std::to_string(whole) + " " + unit + (whole == 1 ? "" : "s");
    };
    if (seconds < 1) return "less than a second";
    if (seconds < 90) return say(seconds, "second");
    if (seconds < 90 * 60) return say(seconds / 60, "minute");
    return say(seconds / 3600, "hour");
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
void SetEquity(const StartingPoint& start, const RunTotals& run, int players, bool withFile,
               RunFacts& facts) {
    const Totals& file = start.FileTotals;
    for (int p = 1; p <= players; ++p) {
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

std::string RefusalText(const BatchOptions& options, const DealSetup& setup,
                        const PlannedRun& planned) {
    const ExactCount& count = planned.Count;
    switch (planned.Refusal) {
    case RunRefusal::None: break;
    case RunRefusal::ExactTooLarge: {
        const std::string cards =
            setup.Ranges.empty() ? "the open cards" : "the open cards and ranges";
        const std::string ways =
            count.Text.empty() ? "more ways than" : count.Text + " ways, more than";
        return "--exact: " + cards + " can be dealt in " + ways + " the " +
               std::to_string(ExactDealsLimit) +
               " deals of an exact run; play random deals with --deals instead";
    }
    case RunRefusal::RangesNeverApart:
        return (options.Exact ? "--exact: " : "") + NoWayToDeal(options);
    case RunRefusal::RangesTooCrowded:
        return "--exact: the ranges of " + RangeNames(options) +
               " share so many cards that most ways of dealing them give a card twice, too "
               "many to go through; narrow them, or play random deals with --deals";
    case RunRefusal::RangesCollide:
        return "the ranges of " + RangeNames(options) + " share cards so often that " +
               std::to_string(planned.CleanDraws) + " of " + std::to_string(planned.TrialDraws) +
               " draws of their hands give a deal, fewer than 1 in 1000; narrow them" +
               (planned.ExactTakesIt ? ", or play every deal once with --exact" : "");
    }
    return "the run is refused";
}

RunRequest RequestOf(const BatchOptions& options, const StartingPoint& start, std::uint64_t seed) {
    RunRequest request;
    request.Mode = options.Exact ? RunMode::Exact : RunMode::Sampled;
    request.Deals = options.Deals;
    request.Seed = seed;
    request.Threads = options.Threads;
    request.TargetSe = options.TargetSe;
    // A run that is not cut into parts is its only part.
    request.Part = options.Shard.value_or(RunPart{});
    request.HandClasses = options.Report == ReportKind::Hands;
    // The target is that of the equity reported, which counts the loaded deals in only when
    // their shares are known.
    if (!start.File.empty() && FileSharesKnown(start)) {
        MergeTotals(request.StartTotals, start.FileTotals);
    }
    return request;
}

PlannedRun PlanRun(const BatchOptions& options, const PreparedSetup& setup, std::uint64_t seed) {
    const StartingPoint& start = setup.Start;
    // An exact run too large for --save is refused before its enumeration is made.
    if (options.Exact && !options.Save.empty()) {
        const ExactCount count = ExactDealCount(setup.Setup);
        if (count.Deals && *count.Deals > DealsLimit && !count.Crowded) {
            throw BatchError{ExitRefused, "--save: a results file holds at most " +
                                              std::to_string(DealsLimit) +
                                              " deals, and this exact run plays " + count.Text};
        }
    }
    // The ranges are tried before the deals are counted.
    PlannedRun planned = PlanRequest(setup.Setup, RequestOf(options, start, seed));
    if (planned.Refusal != RunRefusal::None) {
        throw BatchError{ExitRefused, RefusalText(options, setup.Setup, planned)};
    }
    const std::int64_t before = start.File.empty() ? 0 : start.FileTotals.DealsDone;
    if (!options.Exact && before + options.Deals > DealsLimit) {
        throw BatchError{ExitRefused, "--deals " + std::to_string(options.Deals) + ": with the " +
                                          std::to_string(before) + " deals of " +
                                          ShownText(start.File) + " that is past " +
                                          std::to_string(DealsLimit) + " deals"};
    }
    return planned;
}

std::string ExactRunNote(const PlannedRun& planned) {
    const ExactEnumeration& enumeration = *planned.Enumeration;
    const PositionRange stretch = planned.Stretch;
    // Windows spread evenly over the stretch, longer and longer until they took long enough.
    constexpr int Windows = 32;
    constexpr std::int64_t SampleMilliseconds = 30;
    const std::int64_t start = platform::ClockMilliseconds();
    std::int64_t played = 0, elapsed = 0;
    RunTotals sample{};
    for (std::int64_t window = 256; played < stretch.Count && elapsed < SampleMilliseconds;
         window *= 4) {
        for (int i = 0; i < Windows; ++i) {
            const std::int64_t first = stretch.Count / Windows * i;
            const std::int64_t count = std::min(window, stretch.Count - first);
            enumeration.Play({stretch.First + first, count}, sample);
            played += count;
        }
        elapsed = platform::ClockMilliseconds() - start;
    }
    const int threads = planned.Threads;
    const double seconds = static_cast<double>(elapsed) / 1000 *
                           static_cast<double>(stretch.Count) /
                           static_cast<double>(std::max<std::int64_t>(1, played)) / threads;
    return "--exact: " + std::to_string(planned.PlannedDeals) + " deals, " + AboutTime(seconds) +
           " on " + std::to_string(threads) + (threads == 1 ? " thread" : " threads");
}

std::vector<RangeFacts> RangesOf(const DealSetup& setup) {
    std::vector<RangeFacts> ranges;
    for (const RangeSeat& seat : setup.Ranges) {
        ranges.push_back({seat.Player, seat.Text, static_cast<std::int64_t>(seat.Hands.size())});
    }
    return ranges;
}

void TakeRunTotals(const StartingPoint& start, const RunTotals& run, int players, RunFacts& facts) {
    facts.RunDeals = run.Totals.DealsDone;
    facts.Played = run;
    // An exact run stands for itself: totals of other deals would blur its figures.
    const bool withFile = !facts.Exact && !start.File.empty();
    facts.Totals = {};
    if (withFile) MergeTotals(facts.Totals, start.FileTotals);
    MergeTotals(facts.Totals, run.Totals);
    // A results file keeps no ties: they are known for this run's deals alone.
    facts.TiesOfRunOnly = withFile && start.FileTotals.DealsDone != 0;

    const bool fileShares = withFile && FileSharesKnown(start);
    facts.EquityOfRunOnly = withFile && !fileShares && start.FileTotals.DealsDone != 0;
    facts.EquitySpreadOfRunOnly = fileShares && start.FileTotals.DealsDone != 0;
    SetEquity(start, run, players, fileShares, facts);
}

RunFacts PlayRun(const BatchOptions& options, const PreparedSetup& setup, const PlannedRun& planned,
                 const ProgressReport& report) {
    const StartingPoint& start = setup.Start;
    RunFacts facts;
    facts.Exact = options.Exact;
    if (!options.Exact) facts.Seed = planned.Request.Seed;
    facts.Threads = planned.Threads;
    facts.TargetSe = options.TargetSe;
    facts.LoadedFile = start.File;
    facts.Dead = options.Dead;
    facts.Ranges = RangesOf(setup.Setup);
    facts.PlannedDeals = planned.PlannedDeals;

    const RunResult result = PlayPlannedRun(
        planned,
        [&](const RunProgress& point) {
            if (report) report(point.DealsPlayed, point.DealsPlanned);
        },
        StopToken(platform::InterruptRequested));
    facts.Interrupted = result.Stopped;
    if (result.Stopped) {
        facts.StopSignal =
            platform::InterruptSignal != 0 ? platform::InterruptSignal.load() : SIGINT;
    }
    facts.StoppedEarly = result.TargetMet;
    // A stopped exact run played a sample of its blocks: an estimate, with the seed that chose
    // them.
    facts.Estimate = options.Exact && result.Stopped;
    if (facts.Estimate) facts.Seed = planned.Request.Seed;
    facts.Spread = result.Spread;
    if (options.Shard) {
        facts.Part = PartFacts{planned.Request.Part,
                               options.Exact ? planned.Count.Deals.value_or(0) : options.Deals,
                               planned.BlockSize, std::nullopt};
        if (!start.File.empty()) facts.Part->FileDigest = start.FileDigest;
    }
    TakeRunTotals(start, result.Totals, setup.Setup.Players, facts);
    return facts;
}

} // namespace varnix::batch
