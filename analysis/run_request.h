// One request to the analysis: a setup value played at random or exactly, on threads, and what
// came of it. Sampled blocks and the exact enumeration are two ways of playing the same
// request; varnix-batch, the trials screen and other front ends ask through this alone.
//
// A request reads nothing but its arguments: no global, no file, no clock, no terminal, no
// signal. Its progress is told to a callback after every block, on the calling thread; it stops
// when its StopToken asks (within a few milliseconds, keeping the totals of the blocks played
// whole) or when the standard error target is met. Requests may run at once on threads of
// their own: each gives the totals it gives alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "analysis/block_spread.h"
#include "analysis/deal_setup.h"
#include "analysis/exact_enumeration.h"
#include "analysis/run_parts.h"
#include "analysis/stop_token.h"
#include "engine/deal_blocks.h"
#include "engine/tally.h"

namespace varnix {

enum class RunMode : std::uint8_t {
    Sampled, // random deals in blocks of DefaultBlockDeals, each seeded from the seed and its
             // number
    Exact,   // every deal of the setup once (ExactEnumeration)
};

struct RunRequest {
    RunMode Mode = RunMode::Sampled;
    std::int64_t Deals = 0; // of a sampled run, all its parts together; 0 .. DealsLimit
    // Of a sampled run's deals; of an exact run, the order in which it plays its blocks.
    std::uint64_t Seed = 0;
    int Threads = 1; // asked for, at least 1; a run plays on at most HardwareThreads()
    // Stop once every player's equity has a standard error of at most this many points, over
    // the deals of StartTotals and those played, checked after every block.
    std::optional<double> TargetSe;
    RunPart Part; // the part of the run that is played (the whole run: 1 of 1)
    // The totals whose deals the equity of the target counts beside the run's (a loaded
    // file's); their spread is not known, so the error takes the spread of the run's deals.
    WideTotals StartTotals{};
    bool SuitSymmetry = true; // exact: one deal of each class that a change of suits maps
                              // on each other, counted for the class (false: every deal)
    // The hands of the players whose hands are dealt (HandIsDealt) tallied by suit class too
    // (RunTotals::HandClasses), which costs the deal loop the class of each such hand.
    bool HandClasses = false;
};

// Why a request cannot be played; the facts of PlannedRun tell more.
enum class RunRefusal : std::uint8_t {
    None,
    ExactTooLarge,    // exact: more than ExactDealsLimit deals (Count)
    RangesNeverApart, // every way of dealing the ranges gives a card twice
    RangesTooCrowded, // exact: too many ways of dealing the ranges give a card twice to walk them
    RangesCollide,    // sampled: fewer than 1 in 1000 draws of the ranges' hands give a deal
};

// The refusal in one line, in the words of varnix-batch's messages; "" for None.
const char* RunRefusalReason(RunRefusal refusal);

// A request made ready to play: the setup read once into the form that plays it, and what is
// known before the first deal.
struct PlannedRun {
    RunRefusal Refusal = RunRefusal::None;
    ExactCount Count;            // exact, or sampled when RangesCollide: the setup's deals
    std::int64_t CleanDraws = 0; // sampled with ranges: of TrialDraws draws, those that give a deal
    std::int64_t TrialDraws = 0;
    bool ExactTakesIt = false; // RangesCollide: an exact run would play the setup
    // When it can be played:
    RunRequest Request;
    int Players = 0;
    int Threads = 1;               // that it plays on
    std::int64_t PlannedDeals = 0; // of the part played
    std::int64_t Positions = 0;    // exact: of the whole enumeration
    std::int64_t BlockSize = 0;    // of a block: deals, or for an exact run positions
    PositionRange Stretch;         // exact: the part's positions
    std::shared_ptr<const ExactEnumeration> Enumeration; // exact
    std::shared_ptr<const BlockSetup> Blocks;            // sampled
    std::int64_t PieceDeals = DefaultBlockDeals;         // sampled: deals between looks at a stop
};

// What a request gave.
struct RunResult {
    RunTotals Totals{}; // of the deals played (not StartTotals), balances settled
    std::int64_t DealsPlayed = 0;
    std::int64_t PlannedDeals = 0;
    bool Stopped = false;       // by the StopToken, before all its deals
    bool TargetMet = false;     // stopped at TargetSe, before all its deals
    std::int64_t Positions = 0; // exact: of the whole enumeration
    std::uint64_t Seed = 0;
    int Threads = 1; // played on: those asked for, at most HardwareThreads()
    std::int64_t BlockSize = 0;
    // Exact: the spread between the blocks added. Stopped, the run's figures are estimates of
    // its stretch's (PlannedDeals deals), whose errors SpreadError gives.
    BlockSpread Spread;
};

// After every block: the deals played so far and planned, and the totals of the deals played
// (balances settled).
using RunProgressCallback = std::function<void(const RunProgress&)>;

// The request read for the setup; a refused one has Refusal set and nothing to play.
PlannedRun PlanRequest(const DealSetup& setup, const RunRequest& request);

// Plays a request that PlanRequest did not refuse.
RunResult PlayPlannedRun(const PlannedRun& planned, const RunProgressCallback& progress = {},
                         StopToken stop = {});

// Both at once; a refusal as its reason.
Outcome<RunResult> PlayRequest(const DealSetup& setup, const RunRequest& request,
                               const RunProgressCallback& progress = {}, StopToken stop = {});

// True when every player at the table (1 .. players) has an equity, over the deals of both
// totals, with a standard error of at most `target` points (EquityPercentError, the spread
// of the run's deals).
bool TargetSeMet(const WideTotals& start, const RunTotals& run, int players, double target);

} // namespace varnix
