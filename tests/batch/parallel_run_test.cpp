// The parallel runner: the deal target met exactly however the deals are cut into rounds and
// parts, each stream's parts in order and one at a time, the merge equal to the streams
// played one after the other, repeatable runs, stops at progress points and failures.
#include "engine/parallel_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

#include "engine/deal.h"
#include "engine/deck.h"
#include "engine/tally.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/engine_setup.h"

namespace varnix {
namespace {

using batch::test::SameRunTotals;

// SampleRun and ReadBlockSetup get no setup as an argument; they use the one the engine holds.
// SetUp therefore sets it afresh for every test, and a test that wants another, such as the
// one-player test, changes it before its run.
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

TEST_F(ParallelRunTest, StreamPartsCoverEachRoundOnceInOrder) {
    struct Case {
        std::int64_t First, Deals;
        int Threads;
    };
    for (const Case c : {Case{0, 10, 3}, Case{100, 2, 5}, Case{7, 0, 4}, Case{0, 131072, 15}}) {
        std::int64_t next = c.First;
        for (int t = 0; t < c.Threads; ++t) {
            const StreamPart part = StreamPartOf(c.First, c.Deals, c.Threads, t);
            EXPECT_EQ(part.First, next) << "stream " << t;
            EXPECT_GE(part.Count, c.Deals / c.Threads);
            EXPECT_LE(part.Count, c.Deals / c.Threads + 1);
            next += part.Count;
        }
        EXPECT_EQ(next, c.First + c.Deals);
    }
}

TEST_F(ParallelRunTest, PlaysExactlyTheDealsOfThePlan) {
    struct Case {
        int Threads;
        std::int64_t Deals, RoundDeals;
    };
    for (const Case c : {Case{1, 1, 1}, Case{3, 1000, 64}, Case{4, 7, 2}, Case{5, 3, 100},
                         Case{2, 0, 10}, Case{15, 20011, 4096}}) {
        const RunTotals run = SampleRun({c.Threads, c.Deals, c.RoundDeals}, 5, {});
        EXPECT_EQ(run.Totals.DealsDone, c.Deals) << c.Threads << " threads";
        for (int p = 1; p <= 4; ++p) {
            std::int64_t evaluated = 0;
            for (int h = 1; h <= CategoryCount; ++h) evaluated += run.Totals.ResultantHands[h][p];
            EXPECT_EQ(evaluated, c.Deals);
            EXPECT_EQ(run.Totals.Wins[p] + run.Totals.Losses[p], c.Deals);
        }
        std::int64_t shares = 0;
        for (int p = 1; p <= PlayerMax; ++p) shares += run.PotShares[p];
        EXPECT_EQ(shares, PotUnits * c.Deals) << "every pot is shared out in full";
    }
}

// The streams played one after the other on one thread, merged in stream order.
RunTotals StreamsOneAfterTheOther(const RunPlan& plan, std::uint64_t seed) {
    RunTotals merged{};
    for (int t = 0; t < plan.Threads; ++t) {
        Deck deck = GameDeck;
        SeedRandom(deck.Random, StreamSeed(seed, t));
        DealResults results{};
        RunTotals totals{};
        for (std::int64_t i = 0; i < StreamDeals(plan, t); ++i) {
            PlayDealOn(deck, results, totals.Totals);
            TallyPotShares(results, totals);
        }
        MergeRunTotals(merged, totals);
    }
    return merged;
}

TEST_F(ParallelRunTest, MergedTotalsEqualTheStreamsPlayedOneAfterTheOther) {
    const RunPlan plan{6, 50003, 1000};
    EXPECT_TRUE(SameRunTotals(SampleRun(plan, 42, {}), StreamsOneAfterTheOther(plan, 42)));
}

TEST_F(ParallelRunTest, TheSameSeedAndThreadsGiveTheSameTotalsAndAnotherSeedOthers) {
    const RunPlan plan{8, 40000, 3000};
    const RunTotals first = SampleRun(plan, 7, {});
    EXPECT_TRUE(SameRunTotals(first, SampleRun(plan, 7, {})));
    EXPECT_FALSE(SameRunTotals(first, SampleRun(plan, 8, {})));
}

TEST_F(ParallelRunTest, ProgressComesAfterEveryRoundAndCanStopTheRunThere) {
    std::vector<std::int64_t> points;
    const RunPlan plan{3, 10000, 1500};
    const RunTotals stopped = SampleRun(plan, 9, [&](const RunProgress& progress) {
        points.push_back(progress.DealsPlayed);
        EXPECT_EQ(progress.DealsPlanned, 10000);
        EXPECT_EQ(progress.Totals.Totals.DealsDone, progress.DealsPlayed);
        return progress.DealsPlayed < 4500;
    });
    EXPECT_EQ(points, (std::vector<std::int64_t>{1500, 3000, 4500}));
    EXPECT_EQ(stopped.Totals.DealsDone, 4500);
    // The first three rounds of any plan with this round size are the same deals.
    EXPECT_TRUE(SameRunTotals(stopped, SampleRun({3, 4500, 1500}, 9, {})));

    points.clear();
    SampleRun({2, 5000, 2000}, 9, [&](const RunProgress& progress) {
        points.push_back(progress.DealsPlayed);
        return true;
    });
    EXPECT_EQ(points, (std::vector<std::int64_t>{2000, 4000, 5000})) << "a short last round";
}

TEST_F(ParallelRunTest, EachStreamPlaysItsPartsInOrderAndNeverOnTwoThreadsAtOnce) {
    constexpr int Streams = 6;
    std::vector<std::atomic<bool>> playing(Streams);
    std::vector<std::int64_t> next(Streams, -1); // the first deal of each stream's next part
    std::atomic<int> faults = 0;
    std::atomic<std::int64_t> work = 0;
    const DealsFunction check = [&](int stream, std::int64_t first, std::int64_t count,
                                    RunTotals& totals) {
        if (playing[static_cast<std::size_t>(stream)].exchange(true)) ++faults;
        const std::int64_t expected = next[static_cast<std::size_t>(stream)];
        if (expected >= 0 && first <= expected) ++faults;
        next[static_cast<std::size_t>(stream)] = first + count;
        // Streams of unequal pace, so that threads move from one stream to another.
        for (int i = 0; i < 1000 * (stream + 1); ++i) work.fetch_add(1, std::memory_order_relaxed);
        totals.Totals.DealsDone += static_cast<std::int32_t>(count);
        playing[static_cast<std::size_t>(stream)] = false;
    };
    const RunTotals run = ParallelRun({Streams, 100000, 600}, check, {});
    EXPECT_EQ(faults.load(), 0);
    EXPECT_EQ(run.Totals.DealsDone, 100000);
}

TEST_F(ParallelRunTest, AFailingStreamEndsTheRunWithItsException) {
    std::atomic<int> calls = 0;
    const DealsFunction failing = [&](int stream, std::int64_t, std::int64_t, RunTotals&) {
        ++calls;
        if (stream == 2) throw std::runtime_error("no cards");
    };
    EXPECT_THROW(ParallelRun({4, 1000000, 100}, failing, {}), std::runtime_error);
    EXPECT_LT(calls.load(), 4 * 10) << "the other threads stop within a few rounds";
}

TEST_F(ParallelRunTest, AProgressFunctionThatThrowsStopsTheThreadsFirst) {
    // The return type is written out because the body only throws; it would be deduced as void,
    // and a progress function has to return a bool.
    const auto throwing = [](const RunProgress&) -> bool { throw std::logic_error("screen gone"); };
    EXPECT_THROW(SampleRun({4, 100000, 1000}, 3, throwing), std::logic_error);
}

TEST_F(ParallelRunTest, OnePlayerCountsNoPotShares) {
    test::UsePlayers(1);
    const RunTotals run = SampleRun({2, 1000, 100}, 1, {});
    EXPECT_EQ(run.PotShares[1], 0);
    EXPECT_EQ(run.Totals.Wins[1], 0);
}

} // namespace
} // namespace varnix
