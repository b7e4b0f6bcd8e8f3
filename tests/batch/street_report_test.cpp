// The street report of varnix-batch: its equity the exact run's, its text within 80 columns with
// bars in proportion to the shares, and the options it does not go with refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "batch/street_text.h"
#include "tests/batch/batch_test_support.h"

namespace varnix::batch {
namespace {

using test::ParseReport;
using test::RunBatch;

// Columns of a line of UTF-8: one for each character.
std::size_t Columns(const std::string& line) {
    return static_cast<std::size_t>(std::ranges::count_if(
        line, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

const std::vector<std::string> Turn = {"AsKs7h", "QdQc4c", "-b", "Kh 9s 2d", "-t", "2"};

std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST(StreetReport, TheMeanOverEveryTurnCardIsTheExactRunsEquity) {
    const auto run = RunBatch(With(Turn, {"--exact", "-f", "json"}));
    const auto streets = RunBatch(With(Turn, {"--exact", "-f", "json", "--report", "streets"}));
    ASSERT_EQ(streets.Exit, ExitOk) << streets.Err;
    const auto exact = nlohmann::ordered_json::parse(run.Out);
    const auto report = ParseReport(streets.Out);
    EXPECT_EQ(report["run"]["mode"], "exact");
    EXPECT_EQ(report["deals"], 43 * 42); // every turn card, then every river card
    const auto& street = report["street_report"];
    EXPECT_EQ(street["street"], "turn");
    EXPECT_EQ(street["boards"], 43);
    EXPECT_EQ(street["sampled_board_equity_se"], nullptr);
    for (int p = 0; p < 2; ++p) {
        const auto& player = street["players"][p];
        EXPECT_NEAR(player["equity_percent"].get<double>(),
                    exact["player_reports"][p]["equity_percent"].get<double>(), 1e-9);
        double shares = 0;
        int boards = 0;
        for (const auto& bin : player["bins"]) {
            shares += bin["share_percent"].get<double>();
            boards += bin["boards"].get<int>();
        }
        EXPECT_NEAR(shares, 100, 1e-9);
        EXPECT_EQ(boards, 43);
    }
    // Boards drawn at random, each played exactly (42 river cards): a seed repeats them.
    const auto drawn = With(Turn, {"-n", "5000", "-s", "8", "--report", "streets", "-f", "json"});
    const auto once = nlohmann::ordered_json::parse(RunBatch(drawn).Out);
    EXPECT_EQ(once["run"]["seed"], "8");
    EXPECT_EQ(once["street_report"]["boards"], 120); // 5000 deals in boards of 42
    EXPECT_EQ(once["street_report"]["exact_boards"], 120);
    EXPECT_EQ(once, nlohmann::ordered_json::parse(RunBatch(drawn).Out));
}

TEST(StreetReport, TheTextFitsEightyColumnsWithBarsInProportionToTheShares) {
    for (const bool unicode : {true, false}) {
        const std::string full = unicode ? "\u2588" : "#";
        EXPECT_EQ(StreetBar(50, unicode), [&] {
            std::string bar;
            for (int i = 0; i < 50; ++i) bar += full;
            return bar;
        }());
        EXPECT_EQ(StreetBar(0, unicode), std::string(50, ' '));
    }
    EXPECT_EQ(StreetBar(2.375, true), "\u2588\u2588\u258D" + std::string(47, ' '));
    EXPECT_EQ(StreetBar(2.375, false), "##" + std::string(48, ' '));

    // Ten players on a flop, some boards by random deals: the longest lines there are.
    const auto result = RunBatch({"AsKs7h", "QdQc4c", "JhTh9h", "--players", "10", "-b", "Kh 9s 2d",
                                  "--exact", "--report", "streets", "-s", "3"});
    ASSERT_EQ(result.Exit, ExitOk) << result.Err;
    std::vector<std::string> lines;
    std::istringstream in(result.Out);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    const auto street = std::ranges::find(lines, "Next street: the turn, every way it can come: "
                                                 "40 turn cards");
    ASSERT_NE(street, lines.end()) << result.Out;
    EXPECT_EQ(street[1], "Turn cards played exactly: 0; by 16384 random deals each: 40");
    EXPECT_TRUE(street[2].starts_with("Standard error of the equity on a turn card of random "
                                      "deals: at most "));
    for (auto line = street; line != lines.end(); ++line) {
        EXPECT_LE(Columns(*line), 80u) << *line;
    }
    // Each bar's length is its share over the longest bar's of all the players, which takes
    // the 50 columns.
    std::vector<std::pair<double, int>> bars; // share, eighths of a column
    for (const std::string& line : lines) {
        if (line.size() < 11 || line[4] != '-' || line[3] < '0' || line[3] > '9') continue;
        int eighths = 0;
        for (std::size_t at = 11; at + 2 < line.size() && line[at] == '\xE2'; at += 3) {
            eighths += 8 - (static_cast<unsigned char>(line[at + 2]) - 0x88);
        }
        const std::size_t number = line.rfind(' ', line.size() - 3);
        bars.emplace_back(std::stod(line.substr(number)), eighths);
    }
    ASSERT_EQ(bars.size(), 100u);
    const double longest = std::ranges::max_element(bars)->first;
    for (const auto& [share, eighths] : bars) {
        EXPECT_NEAR(eighths, share / longest * 400, 1.0) << share;
    }
}

TEST(StreetReport, RefusedWhereItCannotBePlayed) {
    struct Case {
        std::vector<std::string> Args;
        std::string Err;
    };
    for (const Case& c : {
             Case{{"AsKs7h", "-", "--report", "streets", "--save", "x.pkr"},
                  "--report streets cannot be combined with --save: its deals are played board "
                  "by board, some of them on more than one, which a results file would count as "
                  "random deals"},
             Case{{"AsKs7h", "-", "--report", "streets", "--shard", "1/2", "-s", "1"},
                  "--report streets cannot be combined with --shard: it is played on one "
                  "machine, board by board"},
             Case{{"AsKs7h", "-", "--report", "streets", "--target-se", "1"},
                  "--report streets cannot be combined with --target-se: its deals are played "
                  "board by board, to their end"},
             Case{{"AsKs7h", "-", "-b", "Kh 9s 2d Tc 5c", "--report", "streets"},
                  "--report streets: the board is complete, so no street is left to come"},
             Case{{"AsKs7h", "--report", "streets"},
                  "--report streets: with one player no wins are counted"},
             Case{{"AhAd*", "AhAc*", "--report", "streets", "--exact"},
                  "--exact: the ranges of hand 1 and hand 2 cannot be dealt together: every way "
                  "of dealing them gives a card twice"},
         }) {
        const auto result = RunBatch(c.Args);
        EXPECT_EQ(result.Exit, ExitRefused) << c.Err;
        EXPECT_EQ(result.Err, "varnix-batch: " + c.Err + "\n");
        EXPECT_EQ(result.Out, "");
    }
}

} // namespace
} // namespace varnix::batch
