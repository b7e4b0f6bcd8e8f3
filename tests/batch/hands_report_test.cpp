// The hands report: each class of the hands of a range or of open hole cards, whose rows add up
// to the player's own figures, and whose exact rows are exact runs of the class alone.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "platform/interrupt.h"
#include "tests/batch/batch_test_support.h"

namespace varnix::batch {
namespace {

using json = nlohmann::ordered_json;

// The JSON report of a run; a hands report is checked against the schema too.
json Report(std::vector<std::string> args) {
    const bool hands = std::find(args.begin(), args.end(), "hands") != args.end();
    args.insert(args.end(), {"-f", "json", "-t", "3"});
    const auto result = test::RunBatch(args);
    EXPECT_EQ(result.Exit, ExitOk) << result.Err;
    return hands ? test::ParseReport(result.Out) : json::parse(result.Out);
}

json PlayerReport(const json& report, int player) {
    for (const json& page : report["player_reports"]) {
        if (page["player"] == player) return page;
    }
    ADD_FAILURE() << "no report of player " << player;
    return {};
}

TEST(HandsReport, TheRowsWeightedByTheirSharesAddUpToThePlayersFigures) {
    // A range, a player with one card fixed and an open one; random deals and every deal once.
    const std::vector<std::string> sampled{"AhKhQd", "AA*,KK*,QhJhTh", "Kd - -", "-", "-b", "2c 7d",
                                           "-n",     "30000",          "-s",     "5"};
    const std::vector<std::string> exact{"AhKhQd", "AA*,KK*",        "Kd - -",
                                         "-b",     "2c 7d 9s Th 3h", "--exact"};
    for (const auto& setup : {sampled, exact}) {
        std::vector<std::string> hands = setup;
        hands.insert(hands.end(), {"--report", "hands"});
        const json report = Report(hands);
        const json players = Report(setup);
        SCOPED_TRACE(report["run"]["mode"].get<std::string>());
        ASSERT_EQ(report["hand_reports"].size(), players["setup"]["players"].get<std::size_t>() - 1)
            << "every player but the fixed one";
        for (const json& page : report["hand_reports"]) {
            const int p = page["player"];
            SCOPED_TRACE("player " + std::to_string(p));
            const json own = PlayerReport(players, p);
            std::int64_t deals = 0, hands = 0;
            double share = 0, equity = 0, win = 0, tie = 0, last = 101;
            for (const json& row : page["classes"]) {
                deals += row["deals"].get<std::int64_t>();
                hands += row["hands"].get<std::int64_t>();
                if (row["deals"] == 0) continue;
                const double weight = row["share_percent"].get<double>() / 100;
                share += weight;
                equity += weight * row["equity_percent"].get<double>();
                win += weight * row["win_percent"].get<double>();
                tie += weight * row["tie_percent"].get<double>();
                EXPECT_LE(row["equity_percent"].get<double>(), last) << "best first";
                last = row["equity_percent"];
            }
            EXPECT_EQ(deals, own["deals"]);
            EXPECT_EQ(page["total"]["deals"], own["deals"]);
            EXPECT_EQ(hands, page["total"]["hands"]);
            EXPECT_NEAR(share, 1, 1e-12);
            EXPECT_NEAR(equity, own["equity_percent"].get<double>(), 1e-9);
            EXPECT_NEAR(win, own["win_percent"].get<double>(), 1e-9);
            EXPECT_NEAR(tie, own["tie_percent"].get<double>(), 1e-9);
            EXPECT_DOUBLE_EQ(page["total"]["equity_percent"], own["equity_percent"]);
            EXPECT_DOUBLE_EQ(page["total"]["equity_percent_se"], own["equity_percent_se"]);
        }
    }
}

TEST(HandsReport, AnExactRowIsTheExactRunOfItsClassAlone) {
    // A row of a range, and a row of open hole cards (on a turn, so that the run is short).
    struct Case {
        std::vector<std::string> Setup;
        int Player;
    };
    const Case cases[] = {
        {{"AhKhQd", "AA*,KK*", "-b", "2c 7d 9s"}, 2},
        {{"AsKs7h", "-", "-b", "Kh 9s 2d 2c"}, 2},
    };
    for (const Case& c : cases) {
        std::vector<std::string> hands = c.Setup;
        hands.insert(hands.end(), {"--exact", "--report", "hands"});
        const json page = Report(hands)["hand_reports"][0];
        ASSERT_EQ(page["player"], c.Player);
        // The best, the worst and one between.
        const json& classes = page["classes"];
        for (const std::size_t at : {std::size_t{0}, classes.size() / 2, classes.size() - 1}) {
            const json& row = classes[at];
            const std::string suitClass = row["class"];
            SCOPED_TRACE(suitClass);
            std::vector<std::string> alone = c.Setup;
            alone[static_cast<std::size_t>(c.Player - 1)] = suitClass;
            if (alone.back() != "--exact") alone.push_back("--exact");
            const json own = PlayerReport(Report(alone), c.Player);
            EXPECT_EQ(row["deals"], own["deals"]);
            EXPECT_EQ(row["wins"], own["wins"]);
            EXPECT_EQ(row["split_wins"], own["split_wins"]);
            EXPECT_DOUBLE_EQ(row["equity_percent"], own["equity_percent"]);
            EXPECT_DOUBLE_EQ(row["win_percent"], own["win_percent"]);
            EXPECT_DOUBLE_EQ(row["tie_percent"], own["tie_percent"]);
            EXPECT_EQ(row["equity_percent_se"], 0.0);
            EXPECT_EQ(row["equity_percent_ci_low"], row["equity_percent"]);
        }
    }
}

TEST(HandsReport, TheRowsOfAStoppedExactRunAreNeitherExactNorGivenAnError) {
    // Asked before the run, the stop comes after its first block: the rows are an estimate,
    // and the spread between the blocks is kept for the players' own figures alone.
    platform::InterruptRequested = true;
    platform::InterruptSignal = SIGTERM;
    const std::vector<std::string> run{"AsKs7h", "-", "-b", "Kh9s2d", "--exact", "-t", "2",
                                       "-s", "5", "--report", "hands"};
    std::vector<std::string> asJson = run;
    asJson.insert(asJson.end(), {"-f", "json"});
    const auto text = test::RunBatch(run);
    const auto report = test::RunBatch(asJson);
    platform::InterruptRequested = false;
    platform::InterruptSignal = 0;
    EXPECT_EQ(text.Out.find("exact"), std::string::npos) << text.Out;
    EXPECT_NE(text.Out.find("unknown"), std::string::npos) << text.Out;
    const json page = test::ParseReport(report.Out)["hand_reports"][0];
    for (const json& row : page["classes"]) {
        if (row["deals"] == 0) continue;
        EXPECT_TRUE(row["equity_percent_se"].is_null());
        EXPECT_NE(row["equity_percent"], nullptr);
    }
}

TEST(HandsReport, TheTextShowsTheBestAndWorstFifteenAndTheTotalWithinEightyColumns) {
    const auto result = test::RunBatch(
        {"AhKhQd", "AA*,KK*", "-n", "20000", "-s", "1", "-t", "2", "--report", "hands"});
    ASSERT_EQ(result.Exit, ExitOk) << result.Err;
    const std::string& text = result.Out;
    EXPECT_NE(text.find("\nHands of player 2 (AA*,KK*): 50 suit classes, best first by equity, "
                        "in %\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\n    15  "), std::string::npos);
    EXPECT_NE(text.find("\n        ... 20 classes between, in the CSV and JSON reports\n    36  "),
              std::string::npos);
    EXPECT_NE(text.find("\n    50  "), std::string::npos);
    EXPECT_NE(text.find("\n        Total     278  100.00"), std::string::npos);
    EXPECT_EQ(text.find("Player        Deals"), std::string::npos) << "the hands alone";
    // Without a dealt hand there is nothing to tell but that.
    const auto fixed = test::RunBatch({"AhKhQd", "AsKs7h", "-n", "100", "--report", "hands"});
    EXPECT_NE(fixed.Out.find("\nNo hands to report: no player at the table has a range or open "
                             "hole cards\n"),
              std::string::npos)
        << fixed.Out;
}

} // namespace
} // namespace varnix::batch
