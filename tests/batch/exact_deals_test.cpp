// The exact enumeration against deals counted by hand: every completion of the open cards
// played one by one through the literal evaluator, with the totals added up here.
#include "analysis/exact_enumeration.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/deal.h"
#include "engine/setup.h"
#include "platform/interrupt.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/engine_setup.h"
#include "tests/support/live_setup.h"

namespace varnix::batch {
namespace {

using test::SameTotals;
using Args = std::vector<std::string>;

Args With(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}
using varnix::test::FixBoard;
using varnix::test::FixHole;

// The text of each of the 52 cards.
std::vector<std::string> AllCards() {
    std::vector<std::string> cards;
    for (char suit : std::string("hdcs")) {
        for (char rank : std::string("23456789TJQKA")) cards.push_back({rank, suit});
    }
    return cards;
}

bool Uses(const std::vector<std::string>& fixed, const std::string& card) {
    return std::find(fixed.begin(), fixed.end(), card) != fixed.end();
}

class ExactDeals : public ::testing::Test {
protected:
    void SetUp() override {
        varnix::test::ResetEngine(3);
        varnix::test::UsePlayers(2);
    }

    // The setup as the batch tool leaves it before its run.
    void FixCards(const std::string& hole1, const std::string& hole2, const std::string& board) {
        CardSlots = {};
        FixHole(1, hole1);
        FixHole(2, hole2);
        FixBoard(board);
        varnix::test::Synchronise();
    }

    // One deal of fixed cards only, played and counted as the program does it.
    void PlayByHand(const std::string& hole1, const std::string& hole2, const std::string& board) {
        FixCards(hole1, hole2, board);
        ASSERT_TRUE(PlayDealLiteral());
    }

    static RunTotals Exact(int threads = 4, bool suitSymmetry = true) {
        const ExactCount count = ExactDealCount(varnix::test::LiveDealSetup());
        EXPECT_TRUE(count.Deals.has_value());
        const ExactEnumeration enumeration(varnix::test::LiveDealSetup(), suitSymmetry);
        return ExactRun(enumeration, threads, {});
    }
};

TEST_F(ExactDeals, EveryCardFixedIsOneDeal) {
    PlayByHand("As Kd 7h", "Qc Qh 2d", "Jc Ts 4h 9d 3s");
    const Totals byHand = GameTotals;
    ClearTotals();

    FixCards("As Kd 7h", "Qc Qh 2d", "Jc Ts 4h 9d 3s");
    EXPECT_EQ(ExactDealCount(varnix::test::LiveDealSetup()).Text, "1");
    EXPECT_TRUE(SameTotals(Exact().Totals, byHand));
}

TEST_F(ExactDeals, OneOpenCommunityCardIsEachCardLeftOnce) {
    const std::vector<std::string> fixed{"As", "Kd", "7h", "Qc", "Qh",
                                         "2d", "Jc", "Ts", "4h", "9d"};
    int deals = 0;
    for (const std::string& river : AllCards()) {
        if (Uses(fixed, river)) continue;
        PlayByHand("As Kd 7h", "Qc Qh 2d", "Jc Ts 4h 9d " + river);
        ++deals;
    }
    ASSERT_EQ(deals, 42);
    const Totals byHand = GameTotals;
    ClearTotals();

    FixCards("As Kd 7h", "Qc Qh 2d", "Jc Ts 4h 9d --");
    EXPECT_EQ(ExactDealCount(varnix::test::LiveDealSetup()).Text, "42");
    const RunTotals exact = Exact();
    EXPECT_TRUE(SameTotals(exact.Totals, byHand));
    EXPECT_EQ(exact.Totals.DealsDone, 42);
}

TEST_F(ExactDeals, OpenHolePositionsTakeEverySetOfTheCardsLeftInHeldOrder) {
    // A player's open positions are dealt a set of cards, the higher rank first (of one rank,
    // hearts before diamonds before clubs before spades), so each set is one deal.
    const std::vector<std::string> fixed{"As", "Kd", "7h", "Qc", "Jc", "Ts", "4h", "9d", "3s"};
    const std::string ranks = "23456789TJQKA", suits = "hdcs";
    const auto before = [&](const std::string& a, const std::string& b) {
        return a[0] != b[0] ? ranks.find(a[0]) > ranks.find(b[0])
                            : suits.find(a[1]) < suits.find(b[1]);
    };
    int deals = 0;
    for (const std::string& second : AllCards()) {
        for (const std::string& third : AllCards()) {
            if (Uses(fixed, second) || Uses(fixed, third) || !before(second, third)) continue;
            PlayByHand("As Kd 7h", "Qc " + second + " " + third, "Jc Ts 4h 9d 3s");
            ++deals;
        }
    }
    ASSERT_EQ(deals, 43 * 42 / 2);
    const Totals byHand = GameTotals;
    ClearTotals();

    FixCards("As Kd 7h", "Qc -- --", "Jc Ts 4h 9d 3s");
    EXPECT_EQ(ExactDealCount(varnix::test::LiveDealSetup()).Text, "903");
    EXPECT_TRUE(SameTotals(Exact(3).Totals, byHand));
}

TEST_F(ExactDeals, BoardsAndHoleCardsOpenTogether) {
    const std::vector<std::string> fixed{"As", "Kd", "7h", "Qc", "Qh", "Jc", "Ts", "4h"};
    // Each set of turn and river once (the order of community cards changes nothing).
    for (const std::string& hole : AllCards()) {
        for (const std::string& turn : AllCards()) {
            for (const std::string& river : AllCards()) {
                if (Uses(fixed, hole) || Uses(fixed, turn) || Uses(fixed, river) || hole == turn ||
                    hole == river || turn >= river) {
                    continue;
                }
                PlayByHand("As Kd 7h", "Qc Qh " + hole, "Jc Ts 4h " + turn + " " + river);
            }
        }
    }
    const Totals byHand = GameTotals;
    ClearTotals();

    FixCards("As Kd 7h", "Qc Qh --", "Jc Ts 4h -- --");
    EXPECT_EQ(ExactDealCount(varnix::test::LiveDealSetup()).Text, std::to_string(44 * 43 / 2 * 42));
    EXPECT_TRUE(SameTotals(Exact(5).Totals, byHand));
}

TEST_F(ExactDeals, TheTotalsDoNotDependOnTheThreads) {
    varnix::test::UsePlayers(3);
    FixHole(1, "As Kd 7h");
    FixHole(2, "Qc Qh 2d");
    FixHole(3, "8s 8d 5c");
    FixBoard("Jc -- -- -- 2s");
    varnix::test::Synchronise();
    EXPECT_EQ(ExactDealCount(varnix::test::LiveDealSetup()).Text, "10660");
    const RunTotals one = Exact(1);
    EXPECT_TRUE(test::SameRunTotals(one, Exact(7)));
    // The balance follows from the pot shares: three-way splits of three units.
    for (int p = 1; p <= 3; ++p) {
        const double stakes = one.Totals.Wins[p] + one.Totals.Losses[p];
        EXPECT_DOUBLE_EQ(one.Totals.Balance[p],
                         3.0 * static_cast<double>(one.PotShares[p]) / PotUnits - stakes);
    }
}

TEST_F(ExactDeals, CountsOfAnySizeAreWrittenInFull) {
    // Every board of 49 cards, every hand of the 44 left: within the limit.
    FixCards("As Kd 7h", "-- -- --", "-- -- -- -- --");
    EXPECT_EQ(ExactDealCount(varnix::test::LiveDealSetup()).Deals, std::int64_t{1906884} * 13244);
    varnix::test::UsePlayers(3);
    varnix::test::Synchronise();
    const ExactCount count = ExactDealCount(varnix::test::LiveDealSetup());
    EXPECT_EQ(count.Text, "269215866279360");
    EXPECT_FALSE(count.Deals.has_value());

    varnix::test::UsePlayers(2);
    FixCards("As Kd 7h", "Qc Qh 2d", "-- -- -- -- --");
    EXPECT_EQ(ExactDealCount(varnix::test::LiveDealSetup()).Deals, 1370754);
}

TEST(ExactCommandLine, TooManyDealsAreRefusedWithTheCountAndNothingIsWritten) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("varnix-exact-" + std::to_string(::getpid()) + ".pkr"))
                                 .string();
    const auto result =
        test::RunBatch({"--players", "3", "--hole", "1=As Kd 7h", "--exact", "--save", file});
    EXPECT_EQ(result.Exit, ExitRefused);
    EXPECT_EQ(result.Err, "varnix-batch: --exact: the open cards can be dealt in 269215866279360 "
                          "ways, more than the 100000000000 deals of an exact run; play random "
                          "deals with --deals instead\n");
    EXPECT_EQ(result.Out, "");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// Stopped before its end, an exact run has played a random sample of its blocks: it is reported
// as an estimate in every form, and a results file would take its deals for random ones.
TEST(ExactCommandLine, AStoppedRunIsReportedAsAnEstimateAndNotSaved) {
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("varnix-stopped-" + std::to_string(::getpid()) + ".pkr"))
                                 .string();
    // Asked before the run, the stop comes after its first block.
    platform::InterruptRequested = true;
    platform::InterruptSignal = SIGTERM;
    const Args run{"AsKs7h", "-", "-b", "Kh9s2d", "--exact", "-t", "2", "-s", "5"};
    const auto json = test::RunBatch(With(run, {"-f", "json", "--save", file}));
    const auto text = test::RunBatch(run);
    const auto csv = test::RunBatch(With(run, {"-f", "csv"}));
    platform::InterruptRequested = false;
    platform::InterruptSignal = 0;

    EXPECT_EQ(json.Exit, ExitFailed);
    const auto report = test::ParseReport(json.Out);
    const std::int64_t deals = report["run"]["deals"];
    EXPECT_EQ(json.Err, "varnix-batch: cannot save '" + file + "': the exact run stopped after " +
                            std::to_string(deals) +
                            " of its 13707540 deals, which a results file would later give "
                            "as random deals; play it to its end to save it\n");
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(report["run"]["mode"], "enumeration_sample");
    EXPECT_EQ(report["run"]["seed"], "5") << "the seed that shuffled the blocks";
    EXPECT_EQ(report["run"]["planned_deals"], 13707540);
    EXPECT_GT(deals, 0);
    EXPECT_LT(deals, 13707540);
    EXPECT_TRUE(report["run"]["interrupted"]);
    // One block has no spread to tell its error from: unknown, not the 0 of an exact figure.
    EXPECT_TRUE(report["player_reports"][0]["win_percent_se"].is_null());

    EXPECT_EQ(text.Exit, ExitStoppedBy(SIGTERM));
    EXPECT_NE(text.Out.find("\nStopped after " + std::to_string(deals) +
                            " of 13707540 deals of the enumeration: an estimate\n"),
              std::string::npos)
        << text.Out;
    EXPECT_NE(text.Out.find("\nBlocks of the enumeration in random order, seed 5, 2 threads\n"),
              std::string::npos);
    EXPECT_EQ(text.Out.find("exact"), std::string::npos) << "nothing of it is exact";
    const std::string row = csv.Out.substr(csv.Out.find("\n1,"));
    EXPECT_NE(row.find(",,"), std::string::npos) << "no standard error: " << row;
}

} // namespace
} // namespace varnix::batch
