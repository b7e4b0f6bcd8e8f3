#include "batch/batch_run.h"

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "batch/exact_deals.h"
#include "engine/deal_blocks.h"
#include "engine/deck.h"
#include "engine/figures.h"
#include "engine/parallel_run.h"
#include "engine/range_seats.h"
#include "engine/setup.h"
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

// Random deals draw the range players' hands again until no two share a card. Ranges that
// share cards so often that fewer than about 1 draw in 1000 gives a deal are refused before the
// run, from a trial of draws with a seed of its own, so that the answer depends on the setup
// alone; "" when they may be played. The refusal points to --exact only where an exact run
// would take the setup.
std::string CrowdedRanges(const BatchOptions& options) {
    constexpr std::int64_t Draws = 1 << 16;
    constexpr std::uint64_t TrialSeed = 0x5EED0F7A11D3A15ull;
    if (SetupRanges.size() < 2) return "";
    const std::int64_t clean = DrawsWithoutCollision(ReadBlockSetup(), TrialSeed, Draws);
    if (clean * 1000 >= Draws) return "";
    const ExactCount count = ExactDealCount();
    if (count.Deals && *count.Deals == 0) return NoWayToDeal(options);
    const bool exactTakesIt = count.Deals && !count.Crowded;
    return "the ranges of " + RangeNames(options) + " share cards so often that " +
           std::to_string(clean) + " of " + std::to_string(Draws) +
           " draws of their hands give a deal, fewer than 1 in 1000; narrow them" +
           (exactTakesIt ? ", or play every deal once with --exact" : "");
}

RunSize PlanExactRun(const BatchOptions& options) {
    const ExactCount count = ExactDealCount();
    const std::string cards = SetupRanges.empty() ? "the open cards" : "the open cards and ranges";
    if (!count.Deals) {
        const std::string ways =
            count.Text.empty() ? "more ways than" : count.Text + " ways, more than";
        return {0, "--exact: " + cards + " can be dealt in " + ways + " the " +
                       std::to_string(ExactDealsLimit) +
                       " deals of an exact run; play random deals with --deals instead"};
    }
    if (*count.Deals == 0) {
        return {0, "--exact: " + NoWayToDeal(options)};
    }
    if (count.Crowded) {
        return {0, "--exact: the ranges of " + RangeNames(options) +
                       " share so many cards that most ways of dealing them give a card twice, "
                       "too many to go through; narrow them, or play random deals with --deals"};
    }
    if (!options.Save.empty() && *count.Deals > DealsLimit) {
        return {0, "--save: a results file holds at most " + std::to_string(DealsLimit) +
                       " deals, and this exact run plays " + count.Text};
    }
    return {*count.Deals, ""};
}

} // namespace

RunSize PlanRun(const BatchOptions& options, const StartingPoint& start) {
    if (options.Exact) return PlanExactRun(options);
    if (const std::string crowded = CrowdedRanges(options); !crowded.empty()) return {0, crowded};
    const std::int64_t before = start.File.empty() ? 0 : start.FileTotals.DealsDone;
    if (before + options.Deals > DealsLimit) {
        return {0, "--deals " + std::to_string(options.Deals) + ": with the " +
                       std::to_string(before) + " deals of " + start.File + " that is past " +
                       std::to_string(DealsLimit) + " deals"};
    }
    return {options.Deals, ""};
}

namespace {

// The threads a run plays on: the totals are the same on any number of threads, and more
// threads than the machine has only take turns on its cores.
int RunThreads(const BatchOptions& options) {
    return std::min(options.Threads, HardwareThreads());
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

} // namespace

ExactPlay::ExactPlay(const BatchOptions& options, std::int64_t deals)
    : Stretch(ExactPartRange(Enumeration.Positions(), options.Shard.value_or(RunPart{}))),
      // The deals of a part are those that its stretch of the enumeration holds.
      Deals(options.Shard ? Enumeration.DealsIn(Stretch) : deals) {}

std::string ExactRunNote(const BatchOptions& options, const ExactPlay& exact) {
    const ExactEnumeration& enumeration = exact.Enumeration;
    const PositionRange stretch = exact.Stretch;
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
    const int threads = RunThreads(options);
    const double seconds = static_cast<double>(elapsed) / 1000 *
                           static_cast<double>(stretch.Count) /
                           static_cast<double>(std::max<std::int64_t>(1, played)) / threads;
    return "--exact: " + std::to_string(exact.Deals) + " deals, " + AboutTime(seconds) + " on " +
           std::to_string(threads) + (threads == 1 ? " thread" : " threads");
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

std::vector<RangeFacts> RangesOf(const BatchOptions& options) {
    std::vector<RangeFacts> ranges;
    for (const RangeSeat& seat : SetupRanges) {
        const auto hole = std::ranges::find(options.Holes, seat.Player, &HoleOption::Player);
        ranges.push_back({seat.Player, hole->Range, static_cast<std::int64_t>(seat.Hands.size())});
    }
    return ranges;
}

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
                 std::int64_t deals, const ExactPlay* exact, const ProgressReport& report) {
    RunFacts facts;
    facts.Exact = options.Exact;
    facts.Seed = seed;
    const int threads = RunThreads(options);
    facts.Threads = threads;
    facts.TargetSe = options.TargetSe;
    facts.LoadedFile = start.File;
    facts.Dead = options.Dead;
    facts.Ranges = RangesOf(options);

    const ProgressFunction progress = [&](const RunProgress& point) {
        // An exact run's blocks are positions of its enumeration: its progress is told in deals.
        if (report) {
            report(options.Exact ? point.Totals.Totals.DealsDone : point.DealsPlayed,
                   facts.PlannedDeals);
        }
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
    RunTotals run;
    std::int64_t blockDeals = DefaultBlockDeals;
    if (exact != nullptr) {
        blockDeals = ExactBlockPositions(exact->Enumeration.Positions());
        facts.PlannedDeals = exact->Deals;
        run = ExactRun(exact->Enumeration, threads, progress, exact->Stretch);
    } else {
        facts.PlannedDeals = SampledPartDeals(deals, DefaultBlockDeals, part);
        run = SampleRun(SampledPartPlan(threads, deals, DefaultBlockDeals, part), seed, progress);
    }
    if (options.Shard) {
        facts.Part = PartFacts{part, deals, blockDeals, std::nullopt};
        if (!start.File.empty()) facts.Part->FileDigest = start.FileDigest;
    }
    TakeRunTotals(start, run, facts);
    return facts;
}

} // namespace varnix::batch
