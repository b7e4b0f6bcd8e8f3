// Split pots: every player's deals won alone, split and lost, the share of the split pots, in
// every form of the report; a loaded file's deals, whose ties no results file keeps.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/tally.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using json = nlohmann::ordered_json;
using test::RunBatch;

json Report(const std::vector<std::string>& args) {
    const auto result = RunBatch(args);
    EXPECT_EQ(result.Exit, ExitOk) << result.Err;
    return test::ParseReport(result.Out);
}

// The same ranks in other suits: most boards split the pot, a flush or a straight flush of one
// suit decides the others.
const std::vector<std::string> SameRanks{"As Kd 7h", "Ad Ks 7c", "-b", "Qs 9d 2s", "-f", "json"};

TEST(Ties, WinsAloneSplitsAndLossesAddUpToTheDealsAndTheSharesToTheEquity) {
    std::vector<std::string> exact = SameRanks, sampled = SameRanks;
    exact.push_back("--exact");
    sampled.insert(sampled.end(), {"-n", "100000", "-s", "8", "-t", "3"});
    for (const auto& args : {exact, sampled}) {
        const json report = Report(args);
        SCOPED_TRACE(report["run"]["mode"].get<std::string>());
        const std::int64_t deals = report["deals"];
        EXPECT_FALSE(report["run"]["ties_of_run_only"]);
        std::int64_t splits = -1;
        for (const json& page : report["player_reports"]) {
            const std::int64_t alone = page["wins_alone"], split = page["split_wins"];
            const std::int64_t losses = page["losses"];
            EXPECT_EQ(page["tie_deals"], deals);
            EXPECT_EQ(alone + split + losses, deals);
            EXPECT_EQ(alone + split, page["wins"]) << "a split win is a win";
            EXPECT_GT(split, deals / 2) << "most boards split";
            // Heads-up, a split pot is half a pot, and the two players split the same deals.
            EXPECT_DOUBLE_EQ(page["split_share"], split / 2.0);
            if (splits >= 0) {
                EXPECT_EQ(split, splits);
            }
            splits = split;
            EXPECT_DOUBLE_EQ(page["tie_percent"], 100.0 * split / deals);
            const std::int64_t shares = report["run"]["pot_shares"][page["player"].get<int>() - 1];
            EXPECT_EQ(shares, alone * PotUnits + split * PotUnits / 2);
            EXPECT_NEAR(page["equity_percent"], 100.0 * (alone + split / 2.0) / deals, 1e-9);
        }
    }
}

TEST(Ties, TheTextReportTellsEachPlayersWinsAloneAndSplits) {
    // Three players; the first two always split, once the third is beaten.
    const auto result =
        RunBatch({"As Kd 7h", "Ad Ks 7c", "2c 3d 4h", "-b", "Qs Jd 9h 8c 5s", "--exact"});
    ASSERT_EQ(result.Exit, ExitOk) << result.Err;
    const std::string& text = result.Out;
    EXPECT_NE(text.find("\nPlayer   Won alone       Split    Split share\n"
                        "     1           0           1           0.50\n"
                        "     2           0           1           0.50\n"
                        "     3           0           0           0.00\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n     1      50.00     exact     100.00     exact     100.00     exact\n"
                        "     2      50.00     exact     100.00     exact     100.00     exact\n"
                        "     3       0.00     exact       0.00     exact       0.00     exact\n"),
              std::string::npos)
        << "Tie % beside Equity % and Win %: " << text;
    EXPECT_EQ(text.find("Ties cover"), std::string::npos);
}

class TiesOfALoadedFile : public testing::DosTree {};

TEST_F(TiesOfALoadedFile, AreUnknownAndTheReportSaysSo) {
    const std::string file = Root + "/same.pkr";
    std::vector<std::string> first = SameRanks;
    first.insert(first.end(), {"-n", "3000", "-s", "1", "--save", file});
    ASSERT_EQ(RunBatch(first).Exit, ExitOk);

    const json report = Report({"--load", file, "-n", "2000", "-s", "2", "-f", "json"});
    EXPECT_TRUE(report["run"]["ties_of_run_only"]);
    EXPECT_EQ(report["deals"], 5000);
    for (const json& page : report["player_reports"]) {
        EXPECT_EQ(page["tie_deals"], 2000) << "this run's deals";
        const std::int64_t won =
            page["wins_alone"].get<std::int64_t>() + page["split_wins"].get<std::int64_t>();
        EXPECT_GT(won, 1000);
        EXPECT_LE(won, 2000);
    }
    const auto text = RunBatch({"--load", file, "-n", "2000", "-s", "2"});
    EXPECT_NE(text.Out.find("\nTies cover the deals of this run only: a results file keeps none, "
                            "so they are\n    unknown for the 3000 loaded deals\n"),
              std::string::npos)
        << text.Out;
}

TEST_F(TiesOfALoadedFile, NoDealDealtLeavesThemUnknownAndTheRunWithoutASeed) {
    const std::string file = Root + "/same.pkr";
    std::vector<std::string> first = SameRanks;
    first.insert(first.end(), {"-n", "3000", "-s", "1", "--save", file});
    ASSERT_EQ(RunBatch(first).Exit, ExitOk);

    const json report = Report({"--load", file, "-n", "0", "-f", "json"});
    EXPECT_TRUE(report["run"]["seed"].is_null()) << "no deal was drawn from a seed";
    for (const json& page : report["player_reports"]) {
        EXPECT_EQ(page["tie_deals"], 0);
        for (const char* unknown :
             {"wins_alone", "split_wins", "split_share", "tie_percent", "tie_percent_se",
              "tie_percent_ci_low", "tie_percent_ci_high", "equity_percent_se"}) {
            EXPECT_TRUE(page[unknown].is_null()) << unknown << " is unknown, not 0";
        }
    }
    const auto csv = RunBatch({"--load", file, "-n", "0", "-f", "csv"});
    EXPECT_NE(csv.Out.find(",3000,,,,,0,"), std::string::npos) << csv.Out;
    const auto text = RunBatch({"--load", file, "-n", "0"});
    EXPECT_NE(text.Out.find("Deals: 3000 (0 in this run)\nRandom deals, "), std::string::npos)
        << text.Out;
    EXPECT_EQ(text.Out.find("seed"), std::string::npos) << text.Out;
    EXPECT_EQ(text.Out.find("Won alone"), std::string::npos) << "no table of unknown ties";
}

} // namespace
} // namespace varnix::batch
