#include "engine/parallel_run.h"

#include <algorithm>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/processors.h"

namespace varnix {

std::int64_t PlannedBlocks(const RunPlan& plan) {
    const std::int64_t blocks = (plan.Deals + plan.BlockDeals - 1) / plan.BlockDeals;
    if (plan.FirstBlock >= blocks) return 0;
    return (blocks - plan.FirstBlock + plan.BlockStep - 1) / plan.BlockStep;
}

RunBlock PlannedBlock(const RunPlan& plan, std::int64_t i) {
    const std::int64_t number = plan.FirstBlock + i * plan.BlockStep;
    const std::int64_t first = number * plan.BlockDeals;
    return {number, first, std::min(plan.BlockDeals, plan.Deals - first)};
}

std::int64_t PlannedDeals(const RunPlan& plan) {
    const std::int64_t blocks = PlannedBlocks(plan);
    if (blocks == 0) return 0;
    return (blocks - 1) * plan.BlockDeals + PlannedBlock(plan, blocks - 1).Count;
}

int PlayingThreads(const RunPlan& plan) {
    return static_cast<int>(std::clamp<std::int64_t>(PlannedBlocks(plan), 1, plan.Threads));
}

int HardwareThreads() {
    return platform::UsableProcessors();
}

int BlocksAhead(int threads) {
    return 4 * threads;
}

namespace {

// The totals of one block, aligned apart, so that the counting of one block never shares a
// cache line with another's.
struct alignas(64) BlockTotals {
    RunTotals Totals;
};

constexpr std::int64_t NoBlock = -1;

struct RunState {
    RunState(const RunPlan& plan, const BlockFunction& play, int threads)
        : Plan(plan), Play(play), Blocks(PlannedBlocks(plan)), Ahead(BlocksAhead(threads)),
          Slots(static_cast<std::size_t>(Ahead)),
          SlotBlock(static_cast<std::size_t>(Ahead), NoBlock), Limit(Blocks) {}

    const RunPlan& Plan;
    const BlockFunction& Play;
    const std::int64_t Blocks;
    const int Ahead;
    std::vector<BlockTotals> Slots; // block i in Slots[i % Ahead]

    std::mutex Lock;
    // Workers wait for a free slot (or the end of the run), the calling thread for the block
    // it adds next; each is woken only when what it waits for may have come, so that a run of
    // short blocks does not wake every thread for every block.
    std::condition_variable SlotFreed;
    std::condition_variable BlockDone;
    std::vector<std::int64_t> SlotBlock; // the block whose totals are done in the slot
    std::int64_t NextBlock = 0;          // the next block to hand out
    std::int64_t Added = 0;              // blocks added; the calling thread awaits this one
    std::int64_t Limit;                  // blocks to play, lowered when the run stops early
    std::int64_t GivenUp = NoBlock;      // the first block that its function gave up
    std::exception_ptr Failure;

    std::size_t SlotOf(std::int64_t block) const { return static_cast<std::size_t>(block % Ahead); }
};

// A thread plays the next block that nobody has taken, until the run is over. The slot of
// block i is free once block i - Ahead, which used it, has been added.
void Work(RunState& run, int worker) {
    for (;;) {
        std::int64_t block;
        {
            std::unique_lock lock(run.Lock);
            run.SlotFreed.wait(lock, [&] {
                return run.NextBlock >= run.Limit || run.NextBlock < run.Added + run.Ahead;
            });
            if (run.NextBlock >= run.Limit) return;
            block = run.NextBlock++;
        }
        RunTotals& totals = run.Slots[run.SlotOf(block)].Totals;
        try {
            totals = {};
            run.Play(worker, PlannedBlock(run.Plan, block), totals);
        } catch (const BlockGivenUp&) {
            // No block from this one on is added; the calling thread may be waiting for it.
            {
                std::lock_guard lock(run.Lock);
                if (run.GivenUp == NoBlock || block < run.GivenUp) run.GivenUp = block;
                run.Limit = std::min(run.Limit, block);
            }
            run.SlotFreed.notify_all();
            run.BlockDone.notify_one();
            return;
        } catch (...) {
            {
                std::lock_guard lock(run.Lock);
                if (!run.Failure) run.Failure = std::current_exception();
                run.Limit = 0;
            }
            run.SlotFreed.notify_all();
            run.BlockDone.notify_one();
            return;
        }
        bool awaited;
        {
            std::lock_guard lock(run.Lock);
            run.SlotBlock[run.SlotOf(block)] = block;
            awaited = block == run.Added;
        }
        if (awaited) run.BlockDone.notify_one();
    }
}

enum class BlockWait { Done, Failed, Stopped };

// Waits until the block is done, or the run failed, or `wait` (when given) returned false, or
// the block or one before it was given up.
BlockWait AwaitBlock(RunState& run, std::int64_t block, const WaitFunction& wait) {
    const auto done = [&] { return run.SlotBlock[run.SlotOf(block)] == block; };
    const auto givenUp = [&] { return run.GivenUp != NoBlock && run.GivenUp <= block; };
    const auto over = [&] { return run.Failure || done() || givenUp(); };
    std::unique_lock lock(run.Lock);
    if (wait) {
        while (!over()) {
            lock.unlock();
            if (!wait()) return BlockWait::Stopped;
            lock.lock();
        }
    } else {
        run.BlockDone.wait(lock, over);
    }
    if (run.Failure) return BlockWait::Failed;
    return done() ? BlockWait::Done : BlockWait::Stopped;
}

void StopAfter(RunState& run, std::int64_t blocks) {
    {
        std::lock_guard lock(run.Lock);
        run.Limit = std::min(run.Limit, blocks);
    }
    run.SlotFreed.notify_all();
}

// The run on the calling thread alone, block after block: a thread of its own would only cost
// its start.
RunTotals PlayHere(const RunPlan& plan, const BlockFunction& play,
                   const ProgressFunction& progress) {
    const std::int64_t blocks = PlannedBlocks(plan);
    const std::int64_t planned = PlannedDeals(plan);
    RunTotals result{};
    std::int64_t played = 0;
    for (std::int64_t i = 0; i < blocks; ++i) {
        const RunBlock block = PlannedBlock(plan, i);
        RunTotals totals{};
        try {
            play(0, block, totals);
        } catch (const BlockGivenUp&) {
            break;
        }
        MergeRunTotals(result, totals);
        SettleBalances(result, plan.Players);
        played += block.Count;
        if (progress && !progress({played, planned, result})) break;
    }
    return result;
}

} // namespace

RunTotals ParallelRun(const RunPlan& plan, const BlockFunction& play,
                      const ProgressFunction& progress, const WaitFunction& wait) {
    const int threads = PlayingThreads(plan);
    if (threads == 1 && !wait) return PlayHere(plan, play, progress);
    RunState run(plan, play, threads);
    const std::int64_t planned = PlannedDeals(plan);
    RunTotals result{};
    {
        std::vector<std::jthread> workers;
        workers.reserve(static_cast<std::size_t>(threads));
        // Whatever ends this block early (a thread that cannot be started, a progress
        // function that throws), the threads already running stop before they are joined.
        struct StopOnExit {
            RunState& Run;
            ~StopOnExit() { StopAfter(Run, 0); }
        } stopOnExit{run};
        for (int t = 0; t < threads; ++t) workers.emplace_back(Work, std::ref(run), t);

        std::int64_t played = 0;
        for (std::int64_t block = 0; block < run.Blocks; ++block) {
            const BlockWait waited = AwaitBlock(run, block, wait);
            if (waited == BlockWait::Stopped) StopAfter(run, block);
            if (waited != BlockWait::Done) break;
            // Only this thread reads the slot until it has been added.
            MergeRunTotals(result, run.Slots[run.SlotOf(block)].Totals);
            SettleBalances(result, plan.Players);
            {
                std::lock_guard lock(run.Lock);
                run.Added = block + 1;
            }
            run.SlotFreed.notify_one(); // the slot of this block, for block + Ahead
            played += PlannedBlock(plan, block).Count;
            if (progress && !progress({played, planned, result})) {
                StopAfter(run, block + 1);
                break;
            }
        }
    }
    if (run.Failure) std::rethrow_exception(run.Failure);
    return result;
}

} // namespace varnix
