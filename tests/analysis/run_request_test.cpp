// One request to the analysis: the same totals whoever asks and whatever runs beside it, a stop
// heeded within a block, and the setup value built and refused as varnix-batch refuses it.
#include "analysis/run_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "analysis/block_setup.h"
#include "analysis/card_list.h"
#include "analysis/model_setup.h"
#include "tests/support/engine_setup.h"

namespace varnix {
namespace {

using test::SameRunTotals;

HoleCards Hole(const char* text) {
    std::string bad;
    const auto cards = ParseCardList(text, bad);
    HoleCards hole{};
    for (std::size_t k = 0; k < cards->size(); ++k) hole[k] = (*cards)[k];
    return hole;
}

// Players 1 and 2 with these cards (or ranges), on this board.
DealSetup SetupOf(const char* first, const char* second, const char* board, int players = 2) {
    SetupDraft draft;
    draft.Players = players;
    for (int p = 1; p <= 2; ++p) {
        const char* given = p == 1 ? first : second;
        std::string bad;
        if (ParseCardList(given, bad)) {
            draft.Seats[p] = {Hole(given), "", "hand " + std::to_string(p)};
        } else {
            draft.Seats[p] = {{}, given, "hand " + std::to_string(p)};
        }
    }
    const HoleCards flop = Hole(board);
    for (int c = 1; c <= 3; ++c) draft.Board[c] = flop[static_cast<std::size_t>(c - 1)];
    draft.BoardOrigin = "--board";
    auto built = BuildDealSetup(draft);
    EXPECT_TRUE(built) << built.Reason;
    return built ? *built : DealSetup{};
}

RunRequest Sampled(std::int64_t deals, std::uint64_t seed, int threads) {
    RunRequest request;
    request.Deals = deals;
    request.Seed = seed;
    request.Threads = threads;
    return request;
}

RunRequest Exact(int threads) {
    RunRequest request;
    request.Mode = RunMode::Exact;
    request.Threads = threads;
    return request;
}

RunResult Played(const DealSetup& setup, const RunRequest& request) {
    auto result = PlayRequest(setup, request);
    EXPECT_TRUE(result) << result.Reason;
    return result ? *result : RunResult{};
}

TEST(RunRequests, TwoAtOnceOnThreadsOfTheirOwnGiveWhatEachGivesAlone) {
    const DealSetup sampled = SetupOf("As Ks 7h", "AA*,KK*", "- - -", 4);
    const DealSetup exact = SetupOf("As Ks 7h", "Qd Qc -", "Kh 9s 2d");
    const RunRequest many = Sampled(300000, 17, 3);
    const RunRequest every = Exact(3);
    const RunResult sampledAlone = Played(sampled, many);
    const RunResult exactAlone = Played(exact, every);
    ASSERT_EQ(sampledAlone.DealsPlayed, 300000);
    ASSERT_EQ(exactAlone.DealsPlayed, 44 * 43 / 2 * 42);

    RunResult sampledBeside, exactBeside;
    {
        std::jthread first([&] { sampledBeside = Played(sampled, many); });
        std::jthread second([&] { exactBeside = Played(exact, every); });
    }
    EXPECT_TRUE(SameRunTotals(sampledBeside.Totals, sampledAlone.Totals));
    EXPECT_TRUE(SameRunTotals(exactBeside.Totals, exactAlone.Totals));
    EXPECT_EQ(exactBeside.Positions, exactAlone.Positions);
}

TEST(RunRequests, TheFactsTellWhatWasPlayed) {
    const DealSetup setup = SetupOf("As Ks 7h", "Qd Qc 4c", "- - -");
    RunRequest request = Sampled(200000, 3, 2);
    request.Part = {2, 3};
    const RunResult part = Played(setup, request);
    // Blocks 1, 4, ... of the run's four blocks: block 1 alone.
    EXPECT_EQ(part.PlannedDeals, DefaultBlockDeals);
    EXPECT_EQ(part.DealsPlayed, DefaultBlockDeals);
    EXPECT_EQ(part.BlockSize, DefaultBlockDeals);
    EXPECT_EQ(part.Seed, 3u);
    EXPECT_EQ(part.Threads, 2);
    EXPECT_FALSE(part.Stopped || part.TargetMet);

    request = Sampled(2000000, 3, 2);
    request.TargetSe = 1.0;
    const RunResult early = Played(setup, request);
    EXPECT_TRUE(early.TargetMet);
    EXPECT_LT(early.DealsPlayed, 2000000);
    EXPECT_TRUE(TargetSeMet({}, early.Totals, 2, 1.0));
}

TEST(RunRequests, AStopGivesUpTheBlocksBeingPlayedAndKeepsTheWholeOnes) {
    // Ranges that share cards so often that a block takes long: it is played in pieces.
    const DealSetup setup = SetupOf("AA*", "AA*", "- - -", 3);
    const PlannedRun planned = PlanRequest(setup, Sampled(20000000, 5, 2));
    ASSERT_EQ(planned.Refusal, RunRefusal::None);
    ASSERT_LT(planned.PieceDeals, DefaultBlockDeals);

    std::atomic<bool> stop = false;
    std::atomic<std::int64_t> reported = 0;
    std::jthread stopper([&] {
        while (reported == 0) std::this_thread::yield();
        stop = true;
    });
    const RunResult result = PlayPlannedRun(
        planned, [&](const RunProgress& progress) { reported = progress.DealsPlayed; },
        StopToken(stop));
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.DealsPlayed % DefaultBlockDeals, 0) << "whole blocks alone";
    EXPECT_LT(result.DealsPlayed, 20000000);
    // The blocks kept are those of the run that was not stopped.
    const RunResult whole = Played(setup, Sampled(result.DealsPlayed, 5, 2));
    EXPECT_TRUE(SameRunTotals(result.Totals, whole.Totals));

    // Asked before the run: the first block is played, as a stop comes at a block's end.
    const RunResult before =
        PlayPlannedRun(PlanRequest(SetupOf("As Ks 7h", "-", "- - -"), Sampled(1000000, 5, 2)), {},
                       StopToken(stop));
    EXPECT_TRUE(before.Stopped);
    EXPECT_EQ(before.DealsPlayed, DefaultBlockDeals);
}

TEST(RunRequests, ABlockPlayedInPiecesIsTheBlockPlayedAtOnce) {
    const DealSetup setup = SetupOf("As Ks 7h", "KK*,QQ*", "- - -", 3);
    const BlockSetup blocks = ReadBlockSetup(setup);
    RunPlan plan{2, 100000};
    plan.Players = 3;
    const RunTotals once = SampleRun(blocks, plan, 9, {});
    EXPECT_TRUE(SameRunTotals(SampleRun(blocks, plan, 9, {}, {}, 16 * 37), once));
}

TEST(DealSetups, AreRefusedWithTheReasonsOfVarnixBatch) {
    struct Case {
        const char* First;
        const char* Second;
        std::vector<Card> Dead;
        const char* Reason;
    };
    std::string bad;
    for (const Case& c : {
             Case{"As Ks 7h", "As Qd 2c", {}, "card As is given twice: hand 1 and hand 2"},
             Case{"As Ks 7h", "-", *ParseCardList("Ks", bad),
                  "card Ks is given twice: --dead and hand 1"},
             Case{"As Ks 7h",
                  "AsKs*",
                  {},
                  "hand 2 \"AsKs*\": no hand of it is left once the fixed and dead cards are out"},
             Case{"As Ks 7h",
                  "15%",
                  {},
                  "hand 2 \"15%\": item \"15%\" needs the hand ranking, which was not loaded"},
         }) {
        SetupDraft draft;
        draft.Players = 2;
        draft.Seats[1] = {Hole(c.First), "", "hand 1"};
        if (ParseCardList(c.Second, bad)) {
            draft.Seats[2] = {Hole(c.Second), "", "hand 2"};
        } else {
            draft.Seats[2] = {{}, c.Second, "hand 2"};
        }
        draft.Dead = c.Dead;
        const auto built = BuildDealSetup(draft);
        EXPECT_FALSE(built);
        EXPECT_EQ(built.Reason, c.Reason);
    }
}

TEST(DealSetups, TheTrialsScreensModelGoesThereAndBack) {
    ModelSetup model;
    model.PlayerActive[1] = model.PlayerActive[2] = model.PlayerActive[3] = true;
    model.SetupHands[2][1] = {RankAce, SuitSpades, 0, MarkSet};
    model.FixedBoard[2] = {7, SuitHearts, MarkSet, MarkSet};
    const auto setup = SetupOfModel(model);
    ASSERT_TRUE(setup) << setup.Reason;
    EXPECT_EQ(setup->Players, 3);
    EXPECT_EQ(setup->Deck.size(), 50u);
    EXPECT_EQ(OpenPositions(*setup), 9 - 1 + 5 - 1);
    const ModelSetup back = ModelOfSetup(*setup);
    EXPECT_EQ(back.PlayerActive, model.PlayerActive);
    EXPECT_EQ(back.SetupHands, model.SetupHands);
    EXPECT_EQ(back.FixedBoard, model.FixedBoard);
    EXPECT_EQ(back.SlotCards[HoleSlot(2, 1)], model.SetupHands[2][1]);
    EXPECT_EQ(back.SlotCards[BoardSlot + 2], model.FixedBoard[2]);
}

// An exact run stopped after some of its blocks: they were chosen at random by its seed, so its
// figures are estimates of the whole enumeration's, off from them by about the standard error
// that the spread between the blocks gives.
TEST(ExactRequests, AStoppedRunIsARandomSampleOfItsBlocksWithItsErrorFromTheirSpread) {
    const DealSetup setup = SetupOf("As Ks 7h", "-", "Kh 9s 2d");
    PlannedRun planned = PlanRequest(setup, Exact(2));
    ASSERT_EQ(planned.Refusal, RunRefusal::None);
    const std::int64_t blocks = (planned.Stretch.Count + planned.BlockSize - 1) / planned.BlockSize;
    ASSERT_GT(blocks, 100);
    const RunResult whole = PlayPlannedRun(planned);
    planned.Request.Seed = 99;
    EXPECT_TRUE(SameRunTotals(PlayPlannedRun(planned).Totals, whole.Totals))
        << "a whole run is the same in any order of its blocks";
    EXPECT_FALSE(whole.Stopped);
    EXPECT_EQ(whole.Spread.Blocks, blocks);
    EXPECT_EQ(SpreadError(whole.Spread, SpreadFigure::Wins, 1), 0) << "every block was played";
    const auto ratio = [](const RunTotals& totals, int p) {
        return static_cast<double>(totals.Totals.Wins[p]) /
               static_cast<double>(totals.Totals.DealsDone);
    };
    const double exact = ratio(whole.Totals, 1);

    constexpr int Seeds = 40;
    const std::int64_t sample = blocks / 4;
    double squares = 0;
    std::vector<double> estimates;
    for (int seed = 1; seed <= Seeds; ++seed) {
        planned.Request.Seed = static_cast<std::uint64_t>(seed);
        std::atomic<bool> stop = false;
        std::int64_t added = 0;
        const RunResult part = PlayPlannedRun(
            planned, [&](const RunProgress&) { stop = ++added == sample; }, StopToken(stop));
        ASSERT_TRUE(part.Stopped);
        ASSERT_EQ(part.Spread.Blocks, sample);
        const double error = SpreadError(part.Spread, SpreadFigure::Wins, 1);
        ASSERT_GT(error, 0);
        const double z = (ratio(part.Totals, 1) - exact) / error;
        squares += z * z;
        estimates.push_back(ratio(part.Totals, 1));
    }
    // Each seed another sample, and the errors as large as the estimates' spread says: the mean
    // square of 40 standard normal deviates lies within 0.45 .. 1.83 but once in a thousand (the
    // seeds are fixed, so the test gives the same answer every time).
    EXPECT_GT(std::ranges::max(estimates) - std::ranges::min(estimates), 0);
    EXPECT_GT(squares / Seeds, 0.45);
    EXPECT_LT(squares / Seeds, 1.83);
}

} // namespace
} // namespace varnix
