// Deals played on several threads at once, in blocks. A run's deals, numbered from 0, are cut
// into blocks of a fixed size, the last one shorter when the deals do not fill it, and the
// plan says which of the blocks the run plays. Every block is played on its own into totals of
// its own, whichever thread plays it; threads take the next block that nobody has taken, so a
// core slowed by other work holds nobody up. The calling thread adds the blocks' totals in
// block order and after every block hands them to a progress function, which may stop the run
// there; meanwhile the threads go on with the next blocks.
//
// What a block plays depends only on the plan and the block's number, and the totals are
// whole numbers added in a fixed order with balances settled from the pot shares, so a run
// gives the same totals to the last bit on any number of threads, wherever it stops.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/tally.h"

namespace varnix {

// Deals of a block of a sampled run or of the exact enumeration.
constexpr std::int64_t DefaultBlockDeals = 1 << 16;

struct RunPlan {
    int Threads = 1;                             // at least 1
    std::int64_t Deals = 0;                      // of the whole run, numbered 0 .. Deals - 1
    std::int64_t BlockDeals = DefaultBlockDeals; // at least 1
    // The blocks that this run plays: FirstBlock, FirstBlock + BlockStep, ... while they
    // start before Deals. A run cut into N parts that are played apart plays part K with
    // FirstBlock K and BlockStep N; the totals of the parts add up to those of the whole run.
    std::int64_t FirstBlock = 0;
    std::int64_t BlockStep = 1; // at least 1
    // The players at the table, whose balances are settled from the pot shares
    // (SettleBalances); 0 leaves every balance at 0.
    int Players = 0;
};

// One block of the run: its number among the run's blocks, and its deals.
struct RunBlock {
    std::int64_t Number;
    std::int64_t First;
    std::int64_t Count;
};

// The blocks of the plan, and the i-th of them (from 0), in the order they are added.
std::int64_t PlannedBlocks(const RunPlan& plan);
RunBlock PlannedBlock(const RunPlan& plan, std::int64_t i);

// The deals of all blocks of the plan.
std::int64_t PlannedDeals(const RunPlan& plan);

struct RunProgress {
    std::int64_t DealsPlayed;  // by the end of this block
    std::int64_t DealsPlanned; // PlannedDeals
    const RunTotals& Totals;   // of the deals played, balances settled
};

// Called on the calling thread after every block; false stops the run at this point.
using ProgressFunction = std::function<bool(const RunProgress&)>;

// Called on the calling thread again and again while it waits for the next block to be done,
// instead of sleeping until it is: each call waits a moment itself before it returns (the
// trials screen polls the keyboard and waits a millisecond by the terminal's clock). False
// stops the run after the blocks added so far.
using WaitFunction = std::function<bool()>;

// Adds the deals of one block to `totals`, which start at zero; `worker` (0 .. the threads
// playing - 1) tells which thread plays it, so that each can keep working state of its own.
using BlockFunction = std::function<void(int worker, const RunBlock& block, RunTotals& totals)>;

// The threads that play a plan: Threads, but never more than there are blocks.
int PlayingThreads(const RunPlan& plan);

// The processors this process may use (platform::UsableProcessors: its affinity, lowered to a
// CPU quota of its control group), at least 1. More threads than this play no faster, since
// the totals do not depend on the number of threads; callers cap their plans with it.
int HardwareThreads();

// How many blocks past the one added last the threads may be playing: while the progress
// function of block i runs, or the calling thread waits for block i + 1, threads play blocks up
// to i + BlocksAhead at most.
int BlocksAhead(int threads);

// Thrown by a block function that gives its block up in the middle, for a stop that it was told
// of: a block too long to wait for is played in pieces, with a look at the stop between them.
// The block is not added, and the run ends after the blocks added before it.
struct BlockGivenUp {};

// Plays the plan and returns the totals of the blocks added, balances settled: all of them,
// or those up to the block after which `progress` returned false, or up to the last block
// added before `wait` returned false or before the block that `play` gave up (BlockGivenUp).
// Without `wait` the calling thread sleeps until each block is done, or plays the blocks itself
// when one thread plays them: a thread started for a run of a few microseconds would cost more
// than the run. Any other exception thrown by `play` ends the run and is thrown again here,
// after every thread has ended.
RunTotals ParallelRun(const RunPlan& plan, const BlockFunction& play,
                      const ProgressFunction& progress, const WaitFunction& wait = {});

} // namespace varnix
