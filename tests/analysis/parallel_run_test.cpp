// The parallel runner: the blocks of a plan cover its deals once, the last block cut to the
// target; each block played once and merged in block order, equal to the blocks played one
// after the other; the same totals on any number of threads; parts of a run that add up to
// the whole; stops at block ends; failures.
#include "engine/parallel_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/deal_blocks.h"
#include "engine/tally.h"
#include "tests/support/engine_setup.h"
#include "tests/support/live_setup.h"

namespace varnix {
namespace {

using test::SameRunTotals;

class ParallelRunTest : public ::testing::Test {
protected:
    // Four players, one with fixed hole cards, a fixed flop card: a little of everything.
    void SetUp() override {
        test::ResetEngine(11);
        test::UsePlayers(4);
        test::FixHole(2, "As Kd --");
        test::FixBoard("7c -- -- -- --");
        test::Synchronise();
    }
};

TEST_F(ParallelRunTest, ThePlannedBlocksCoverTheirDealsOnceInOrder) {
    struct Case {
        std::int64_t Deals, BlockDeals, FirstBlock, BlockStep;
        std::vector<std::int64_t> Numbers; // of the blocks played
    };
    const Case cases[] = {
        {10, 3, 0, 1, {0, 1, 2, 3}}, {9, 3, 0, 1, {0, 1, 2}},   {0, 5, 0, 1, {}},
        {1, 65536, 0, 1, {0}},       {10, 3, 1, 2, {1, 3}},     {10, 3, 0, 2, {0, 2}},
        {10, 3, 4, 2, {}},           {100, 7, 2, 5, {2, 7, 12}}};
    for (const Case& c : cases) {
        const RunPlan plan{1, c.Deals, c.BlockDeals, c.FirstBlock, c.BlockStep};
        SCOPED_TRACE(c.Deals);
        ASSERT_EQ(PlannedBlocks(plan), static_cast<std::int64_t>(c.Numbers.size()));
        std::int64_t deals = 0;
        for (std::size_t i = 0; i < c.Numbers.size(); ++i) {
            const RunBlock block = PlannedBlock(plan, static_cast<std::int64_t>(i));
            EXPECT_EQ(block.Number, c.Numbers[i]);
            EXPECT_EQ(block.First, c.Numbers[i] * c.BlockDeals);
            EXPECT_EQ(block.Count, std::min(c.BlockDeals, c.Deals - block.First));
            EXPECT_GT(block.Count, 0);
            deals += block.Count;
        }
        EXPECT_EQ(PlannedDeals(plan), deals);
    }
}

TEST_F(ParallelRunTest, PlaysExactlyTheDealsOfThePlan) {
    struct Case {
        int Threads;
        std::int64_t Deals, BlockDeals;
    };
    for (const Case c : {Case{1, 1, 1}, Case{3, 1000, 64}, Case{4, 7, 2}, Case{5, 3, 100},
                         Case{2, 0, 10}, Case{15, 20011, 4096}}) {
        const RunTotals run = test::LiveSampleRun({c.Threads, c.Deals, c.BlockDeals}, 5, {});
        EXPECT_EQ(run.Totals.DealsDone, c.Deals) << c.Threads << " threads";
        double balance = 0;
        for (int p = 1; p <= 4; ++p) {
            std::int64_t evaluated = 0;
            for (int h = 1; h <= CategoryCount; ++h) evaluated += run.Totals.ResultantHands[h][p];
            EXPECT_EQ(evaluated, c.Deals);
            EXPECT_EQ(run.Totals.Wins[p] + run.Totals.Losses[p], c.Deals);
            balance += run.Totals.Balance[p];
        }
        EXPECT_NEAR(balance, 0, 1e-6);
        std::int64_t shares = 0;
        for (int p = 1; p <= PlayerMax; ++p) shares += run.PotShares[p];
        EXPECT_EQ(shares, PotUnits * c.Deals) << "every pot is shared out in full";
    }
}

// The blocks of the plan played one after the other on this thread, added in block order.
RunTotals BlocksOneAfterTheOther(const RunPlan& plan, std::uint64_t seed) {
    const BlockSetup setup = test::LiveBlockSetup();
    RunTotals merged{};
    for (std::int64_t i = 0; i < PlannedBlocks(plan); ++i) {
        const RunBlock block = PlannedBlock(plan, i);
        Deck deck = BlockDeck(setup, seed, block.Number);
        RunTotals totals{};
        PlayBlock(setup, deck, block.Count, totals);
        MergeRunTotals(merged, totals);
    }
    SettleBalances(merged, PlayerCount);
    return merged;
}

TEST_F(ParallelRunTest, TheMergedTotalsAreThoseOfTheBlocksPlayedOneAfterTheOther) {
    const RunPlan plan{6, 50003, 1000};
    EXPECT_TRUE(SameRunTotals(test::LiveSampleRun(plan, 42, {}), BlocksOneAfterTheOther(plan, 42)));
}

TEST_F(ParallelRunTest, TheSameSeedGivesTheSameTotalsOnAnyNumberOfThreads) {
    const RunTotals one = test::LiveSampleRun({1, 40011, 3000}, 7, {});
    for (int threads : {3, 8}) {
        EXPECT_TRUE(SameRunTotals(one, test::LiveSampleRun({threads, 40011, 3000}, 7, {})))
            << threads;
    }
    EXPECT_FALSE(SameRunTotals(one, test::LiveSampleRun({3, 40011, 3000}, 8, {})));
}

TEST_F(ParallelRunTest, PartsOfEveryKthBlockAddUpToTheWholeRun) {
    constexpr std::int64_t Parts = 3;
    RunTotals merged{};
    for (std::int64_t part = 0; part < Parts; ++part) {
        MergeRunTotals(merged, test::LiveSampleRun({2, 25000, 2000, part, Parts}, 5, {}));
    }
    SettleBalances(merged, PlayerCount);
    EXPECT_TRUE(SameRunTotals(merged, test::LiveSampleRun({4, 25000, 2000}, 5, {})));
}

TEST_F(ParallelRunTest, ProgressComesAfterEveryBlockAndCanStopTheRunThere) {
    std::vector<std::int64_t> points;
    const RunTotals stopped =
        test::LiveSampleRun({3, 10000, 1500}, 9, [&](const RunProgress& progress) {
            points.push_back(progress.DealsPlayed);
            EXPECT_EQ(progress.DealsPlanned, 10000);
            EXPECT_EQ(progress.Totals.Totals.DealsDone, progress.DealsPlayed);
            return progress.DealsPlayed < 4500;
        });
    EXPECT_EQ(points, (std::vector<std::int64_t>{1500, 3000, 4500}));
    EXPECT_EQ(stopped.Totals.DealsDone, 4500);
    // A run's first deals are the same whatever its length and threads.
    EXPECT_TRUE(SameRunTotals(stopped, test::LiveSampleRun({1, 4500, 1500}, 9, {})));

    points.clear();
    test::LiveSampleRun({2, 5000, 2000}, 9, [&](const RunProgress& progress) {
        points.push_back(progress.DealsPlayed);
        return true;
    });
    EXPECT_EQ(points, (std::vector<std::int64_t>{2000, 4000, 5000})) << "a short last block";
}

TEST_F(ParallelRunTest, EachBlockIsPlayedOnceAndNoWorkerPlaysTwoAtOnce) {
    constexpr int Threads = 6;
    std::vector<std::atomic<bool>> playing(Threads);
    std::mutex lock;
    std::multiset<std::int64_t> played;
    std::atomic<int> faults = 0;
    std::atomic<std::int64_t> work = 0;
    const BlockFunction check = [&](int worker, const RunBlock& block, RunTotals& totals) {
        if (worker < 0 || worker >= Threads) {
            ++faults;
            return;
        }
        if (playing[static_cast<std::size_t>(worker)].exchange(true)) ++faults;
        if (totals.Totals.DealsDone != 0) ++faults; // every block starts from zero
        {
            std::lock_guard guard(lock);
            played.insert(block.Number);
        }
        // Blocks of unequal work, so that threads overtake one another.
        for (int i = 0; i < 1000 * (block.Number % 7 + 1); ++i)
            work.fetch_add(1, std::memory_order_relaxed);
        totals.Totals.DealsDone += static_cast<std::int32_t>(block.Count);
        playing[static_cast<std::size_t>(worker)] = false;
    };
    const RunTotals run = ParallelRun({Threads, 100000, 600}, check, {});
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(run.Totals.DealsDone, 100000);
    EXPECT_EQ(played.size(), 167u);
    for (std::int64_t b = 0; b < 167; ++b) EXPECT_EQ(played.count(b), 1u) << b;
}

TEST_F(ParallelRunTest, NoMoreThreadsPlayThanThereAreBlocks) {
    EXPECT_EQ(PlayingThreads({8, 10, 4}), 3);
    EXPECT_EQ(PlayingThreads({8, 0, 4}), 1);
    EXPECT_EQ(PlayingThreads({2, 1000, 4}), 2);
    std::atomic<int> highest = 0;
    ParallelRun({4096, 3000, 1000},
                [&](int worker, const RunBlock&, RunTotals&) {
                    int seen = highest.load();
                    while (worker > seen && !highest.compare_exchange_weak(seen, worker)) {
                    }
                },
                {});
    EXPECT_LT(highest.load(), 3);
}

TEST_F(ParallelRunTest, OneThreadWithoutAWaitPlaysOnTheCallingThread) {
    const std::thread::id caller = std::this_thread::get_id();
    int elsewhere = 0, progressed = 0;
    const BlockFunction play = [&](int worker, const RunBlock& block, RunTotals& totals) {
        if (worker != 0 || std::this_thread::get_id() != caller) ++elsewhere;
        if (block.Number == 4) throw BlockGivenUp{};
        totals.Totals.DealsDone += block.Count;
    };
    const RunTotals run = ParallelRun({1, 1000, 100}, play, [&](const RunProgress& point) {
        ++progressed;
        return point.DealsPlayed < 1000;
    });
    EXPECT_EQ(elsewhere, 0);
    EXPECT_EQ(progressed, 4);
    EXPECT_EQ(run.Totals.DealsDone, 400) << "the blocks before the one given up";
    EXPECT_EQ(ParallelRun({1, 1000, 100}, play,
                          [](const RunProgress& point) { return point.DealsPlayed < 200; })
                  .Totals.DealsDone,
              200);
}

TEST_F(ParallelRunTest, AFailingBlockEndsTheRunWithItsException) {
    std::atomic<int> calls = 0;
    const BlockFunction failing = [&](int, const RunBlock& block, RunTotals&) {
        ++calls;
        if (block.Number == 2) throw std::runtime_error("no cards");
    };
    EXPECT_THROW(ParallelRun({4, 1000000, 100}, failing, {}), std::runtime_error);
    EXPECT_LT(calls.load(), 4 * 10) << "the other threads stop within a few blocks";
}

TEST_F(ParallelRunTest, AProgressFunctionThatThrowsStopsTheThreadsFirst) {
    const auto throwing = [](const RunProgress&) -> bool { throw std::logic_error("screen gone"); };
    EXPECT_THROW(test::LiveSampleRun({4, 100000, 1000}, 3, throwing), std::logic_error);
}

TEST_F(ParallelRunTest, OnePlayerCountsNoPotSharesAndNoBalance) {
    test::UsePlayers(1);
    const RunTotals run = test::LiveSampleRun({2, 1000, 100}, 1, {});
    EXPECT_EQ(run.PotShares[1], 0);
    EXPECT_EQ(run.Totals.Wins[1], 0);
    EXPECT_EQ(run.Totals.Balance[1], 0.0);
}

} // namespace
} // namespace varnix
