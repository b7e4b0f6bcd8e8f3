// Deals played on several threads at once. The deals of a run form as many streams as there
// are threads; each stream plays its deals in order, on a deck and a generator of its own,
// into totals of its own. The run goes in rounds of a fixed number of deals, each round cut
// into one part per stream; a thread plays the next part of whichever stream lags most, so a
// slow core holds nobody up. After each round the streams' totals are merged, in stream
// order, and handed to a progress function, which may stop the run there; meanwhile the
// threads go on with the next rounds.
//
// Which deals a stream plays depends only on the plan (the number of deals, of threads and
// the round size), never on the timing or on which thread plays them, and the merge order is
// fixed, so a run repeated with the same plan and the same deals gives the same totals to
// the last bit, wherever it stops.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/game_data.h"

namespace varnix {

// Each player's part of the pots, in units of 1/PotUnits of a pot: 2520 is divisible by every
// winner count 1..10, so the shares of split pots add up exactly.
constexpr std::int64_t PotUnits = 2520;

// The totals of a run: the engine's totals and, beside them, the pot shares that the totals
// do not keep (the balance adds the shares up in floating point, mixed with the stakes).
struct RunTotals {
    varnix::Totals Totals;
    OneBased<std::int64_t, PlayerMax> PotShares; // counted only with more than one player
};

// Adds each winner's share of the deal's pot, with more than one active player.
void TallyPotShares(const DealResults& results, RunTotals& totals);

// into += from, counter by counter (MergeTotals for the engine's totals).
void MergeRunTotals(RunTotals& into, const RunTotals& from);

// Deals of all threads together between two progress points.
constexpr std::int64_t DefaultRoundDeals = 1 << 17;

struct RunPlan {
    int Threads = 1;                             // at least 1; as many streams
    std::int64_t Deals = 0;                      // deals to play
    std::int64_t RoundDeals = DefaultRoundDeals; // at least 1
};

struct RunProgress {
    std::int64_t DealsPlayed;  // by the end of this round
    std::int64_t DealsPlanned; // RunPlan::Deals
    const RunTotals& Totals;   // of the deals played
};

// Called on the calling thread after every round; false stops the run at this point.
using ProgressFunction = std::function<bool(const RunProgress&)>;

// Called on the calling thread again and again while it waits for the streams to finish a
// round, instead of sleeping until they have: each call waits a moment itself before it
// returns (the trials screen polls the keyboard and waits a millisecond by the terminal's
// clock). False stops the run after the rounds merged so far.
using WaitFunction = std::function<bool()>;

// How many rounds a stream may run ahead of the merge: while the progress function of round
// r runs, and while the calling thread waits for round r + 1, streams play rounds up to
// r + RoundsAhead at most.
constexpr int RoundsAhead = 4;

// Adds deals first .. first + count - 1 of the run (numbered from 0) to the totals of stream
// `stream` (0 .. Threads - 1): once per round for each stream, in increasing `first`, never
// for one stream on two threads at once, though on any thread.
using DealsFunction =
    std::function<void(int stream, std::int64_t first, std::int64_t count, RunTotals& totals)>;

// Round r (from 0) holds deals r * RoundDeals up to the plan's end; each round is cut into
// Threads consecutive parts, the first ones a deal longer when it does not divide evenly.
// The part of stream s in the round that starts at deal `first` and holds `deals` deals:
struct StreamPart {
    std::int64_t First;
    std::int64_t Count;
};
StreamPart StreamPartOf(std::int64_t first, std::int64_t deals, int streams, int stream);

// How many deals stream s plays in the whole run when nothing stops it.
std::int64_t StreamDeals(const RunPlan& plan, int stream);

// Plays the plan on plan.Threads threads and returns the merged totals of the deals played:
// all of them, or those up to the round after which `progress` returned false, or up to the
// last round merged before `wait` returned false. Without `wait` the calling thread sleeps
// until each round is done. An exception thrown by `deals` ends the run and is thrown again
// here, after every thread has ended.
RunTotals ParallelRun(const RunPlan& plan, const DealsFunction& deals,
                      const ProgressFunction& progress, const WaitFunction& wait = {});

// The seed of stream s's generator in a sampled run with this seed.
std::uint64_t StreamSeed(std::uint64_t seed, int stream);

// The deck that stream s deals from in a run with this seed: a copy of GameDeck, its
// generator seeded with StreamSeed(seed, s).
Deck StreamDeck(std::uint64_t seed, int stream);

// Random deals of the current setup, which the caller has synchronised and counted
// (SyncHoleCards, SyncBoardCards, CountPlayers) and leaves alone during the run: stream s
// plays its deals one after the other, as PlayDealOn plays them, on StreamDeck(seed, s).
RunTotals SampleRun(const RunPlan& plan, std::uint64_t seed, const ProgressFunction& progress);

} // namespace varnix
