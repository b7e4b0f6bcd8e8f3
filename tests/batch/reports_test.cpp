// The reports written from totals set by hand: the report page's columns and number format,
// the pairs' usage lines, the table panel, the CSV table and the JSON keys.
#include "batch/report_writers.h"
#include "batch/text_wrap.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "tests/batch/batch_test_support.h"
#include "tests/support/engine_setup.h"
#include "tests/support/live_setup.h"

namespace varnix::batch {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // getline drops the newline, and a final newline adds no empty last line, so tests can count
    // lines or take one by index.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The line that starts with `start`, or "" when there is none.
std::string LineStarting(const std::string& text, const std::string& start) {
    for (const std::string& line : LinesOf(text)) {
        // With a start position of 0, rfind can match only at the head of the line. The first such
        // line wins, so a search for player 1's number finds the earliest table that has such a
        // row.
        if (line.rfind(start, 0) == 0) return line;
    }
    return "";
}

class Reports : public ::testing::Test {
protected:
    // Synchronise runs last, once the players and cards are set. Each test starts with two
    // players, player 1 holding As and Td with the third card open, and a board with only its
    // first and third cards fixed.
    void SetUp() override {
        varnix::test::ResetEngine();
        varnix::test::UsePlayers(2);
        varnix::test::FixHole(1, "As Td --");
        varnix::test::FixBoard("Kh -- 2c -- --");
        varnix::test::Synchronise();
    }
    void TearDown() override { varnix::test::ResetEngine(); }

    // Player 1 took part in D deals: R of them with category h, W of those won.
    static void SetRow(int h, std::int32_t d, std::int32_t r, std::int32_t w) {
        // Clearing first lets a test call this several times, each row standing alone. The deals
        // without category h go to category 1, so 1000 and 430 leave 570 there; h must not be 1,
        // or the next line would overwrite that rest. Tests that need Wins, Losses or Balance set
        // them after this call.
        ClearTotals();
        ResultantHands[1][1] = d - r;
        ResultantHands[h][1] = r;
        WinningHands[h][1] = w;
        DealsDone = d;
    }

    // The figures of the totals set by hand in GameTotals.
    static ReportFigures Figures(RunFacts run = {}) {
        MergeTotals(run.Totals, GameTotals);
        return GatherReportFigures(varnix::test::LiveDealSetup(), run);
    }

    static std::string Text(ReportKind kind, bool unicode = true, const RunFacts& run = {}) {
        std::ostringstream out;
        WriteTextReport(out, Figures(run), kind, unicode);
        return out.str();
    }
};

TEST_F(Reports, TheCategoryTablePlacesItsFiguresAtTheScreensColumns) {
    // With 430 pairs in 1000 deals the odds against are 570 / 430 = 1.33. The winning half has two
    // percentages: 120 of all 1000 deals is 12.00, 120 of the 430 pairs is 27.91, and 310 / 120
    // gives the last odds, 2.58.
    SetRow(2, 1000, 430, 120);
    // Columns 13, 26, 33, 44, 57, 65 and 73.
    EXPECT_EQ(LineStarting(Text(ReportKind::Players), "Pairs"),
              "Pairs               430   43.00     1.33           120   12.00   27.91   2.58");
}

TEST_F(Reports, LargeOddsLoseTheirDecimalsAndEmptyRowsShowZeros) {
    SetRow(9, 1000000, 1, 1);
    EXPECT_EQ(LineStarting(Text(ReportKind::Players), "Str. Fl's"),
              "Str. Fl's             1    0.00   999999             1    0.00  100.00   0.00");
    // 99500 / 500 = 199.00 keeps its decimals in the first odds column, but 499 / 1 in the last
    // column prints as a bare 499.
    SetRow(3, 100000, 500, 1);
    EXPECT_EQ(LineStarting(Text(ReportKind::Players), "Two Pairs"),
              "Two Pairs           500    0.50   199.00             1    0.00    0.20    499");
    SetRow(4, 1000, 100, 1);
    EXPECT_EQ(LineStarting(Text(ReportKind::Players), "Trips"),
              "Trips               100   10.00     9.00             1    0.10    1.00  99.00");
    // 1 of 32 is 3.125 %, exactly halfway between two printed values, and it must come out as
    // 3.13. The Fours row checked below has no hands at all, so its odds and its share of wins
    // have a zero divisor and print as zeros.
    SetRow(5, 1000, 32, 1);
    EXPECT_EQ(LineStarting(Text(ReportKind::Players), "Straights"),
              "Straights            32    3.20    30.25             1    0.10    3.13  31.00");
    EXPECT_EQ(LineStarting(Text(ReportKind::Players), "Fours"),
              "Fours                 0    0.00     0.00             0    0.00    0.00   0.00");
}

TEST_F(Reports, APageEndsWithTheTotalsAndTheCards) {
    SetRow(2, 1000, 430, 120);
    Wins[1] = 120;
    Losses[1] = 880;
    const std::string text = Text(ReportKind::Players);
    EXPECT_EQ(LineStarting(text, "Total deals"),
              "Total deals =  1000          Wins =  120           Losses =  880");
    EXPECT_EQ(LineStarting(text, "Hole Cards"),
              "Hole Cards =    A\u2660 10\u2666  -               Community =    K\u2665  - 2\u2663"
              "  -  -");
    EXPECT_NE(text.find("                   Monte Carlo Test Results for Player # 1\n"),
              std::string::npos)
        << "the title centred as on the screen";
    EXPECT_NE(Text(ReportKind::Players, false).find("Hole Cards =    As 10d  -"), std::string::npos)
        << "letters for the suits without UTF-8";
}

TEST_F(Reports, ThePlayerLinesGiveTheLivePanelsFiguresWithTheirErrors) {
    SetRow(2, 10, 10, 3);
    ResultantHands[2][2] = 10;
    Wins[1] = 3;
    Losses[1] = 7;
    Balance[1] = -4;
    const std::string text = Text(ReportKind::Players);
    EXPECT_EQ(LineStarting(text, "     1"),
              "     1           10            3            7       2.33            -4");
    // The figures here cover no deal of a run: no spread of the pot shares, no ties.
    const std::vector<std::string> lines = LinesOf(text);
    const auto figures = std::find(lines.begin(), lines.end(),
                                   "Player   Equity %   Std.err      Win %   Std.err      Tie %"
                                   "   Std.err");
    ASSERT_NE(figures, lines.end()) << text;
    EXPECT_EQ(figures[1], "     1       0.00     0.000      30.00    14.491    unknown");
    EXPECT_EQ(figures[2], "  95 %                             10.78 - 60.32");
    RunFacts exact;
    exact.Exact = true;
    const std::string exactText = Text(ReportKind::Players, true, exact);
    EXPECT_NE(exactText.find("\n     1       0.00     exact      30.00     exact    unknown\n"
                             "     2 "),
              std::string::npos)
        << "no standard error for exact figures, and no interval: " << exactText;
}

TEST_F(Reports, TheFiguresOfTheLargestExactRunsStayApartInThePlayerLines) {
    // An exact run may play up to 10^11 deals; with ten players a balance reaches nine
    // times that.
    SetRow(2, 10, 10, 3);
    ReportFigures figures = Figures();
    PlayerFigures& page = figures.PlayerPages.at(0);
    page.Deals = page.Losses = page.WinsAlone = page.SplitWins = 100'000'000'000;
    page.TiesKnown = true;
    page.Wins = 99'999'999'999;
    page.Balance = -900'000'000'000.0;
    page.SplitShare = 50'000'000'000.0;
    figures.Run.Exact = true;
    std::ostringstream out;
    WriteTextReport(out, figures, ReportKind::Players, true);
    const auto fields = [](const std::string& line) {
        std::istringstream words(line);
        std::vector<std::string> all;
        for (std::string word; words >> word;) all.push_back(word);
        return all;
    };
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : LinesOf(out.str())) {
        if (line.rfind("     1 ", 0) == 0) rows.push_back(fields(line));
        EXPECT_LE(ColumnsOf(line), ReportColumns) << line;
    }
    ASSERT_EQ(rows.size(), 3u) << out.str();
    EXPECT_EQ(rows[0], (std::vector<std::string>{"1", "100000000000", "99999999999", "100000000000",
                                                 "0.00", "-900000000000"}));
    EXPECT_EQ(rows[2],
              (std::vector<std::string>{"1", "100000000000", "100000000000", "50000000000.00"}));
}

TEST_F(Reports, APairsPageTellsItsUsage) {
    DealsDone = 2000;
    ResultantHands[2][1] = 2000;
    Wins[1] = 500;
    // The indexes are player, pair, category. Pair 2 joins the first and third hole cards, which
    // is why those two carry the root sign below. 800 of 2000 deals gives 40.00 % and 150 of the
    // player's 500 wins gives 30.00 %.
    ComboResultant[1][2][2] = 800;
    ComboWinning[1][2][2] = 150;
    const std::string text = Text(ReportKind::Combos);
    EXPECT_NE(text.find("           Monte Carlo Test Results for Player # 1, Hole Combo # 2\n"),
              std::string::npos);
    EXPECT_NE(text.find("\n                    800 = total used               150 = total wins\n"),
              std::string::npos);
    EXPECT_NE(
        text.find("\n              The \u221A-marked cards...  A\u2660\u221A  10\u2666  -\u221A\n"
                  "              \u25A0 were used 800 deals out of 2000,  40.00 %\n"
                  "              \u25A0 accounted for 150 wins out of 500,  30.00 %\n"),
        std::string::npos)
        << text;
    EXPECT_NE(text.find("\u25A0 were used 0 deals out of 2000\n"), std::string::npos)
        << "no percentage for a pair never used";
}

TEST_F(Reports, TheTablePanelSeatsThePlayersAroundTheBoard) {
    // Seats 1 to 5 run left to right along the top and 6 to 10 right to left along the bottom, so
    // the numbers go round the table. Seats that are not playing read Out, and a playing seat
    // shows two dashes for each open card.
    EXPECT_NE(Text(ReportKind::Table, false)
                  .find("+===========================================+\n"
                        "|1)As10d--  2)------  3)Out   4)Out   5)Out |\n"
                        "|               Kh --2c ----                |\n"
                        "|10)Out   9)Out   8)Out   7)Out   6)Out     |\n"
                        "+===========================================+\n"),
              std::string::npos)
        << Text(ReportKind::Table, false);
}

TEST_F(Reports, CsvIsOneTableOfFiguresWithFourDecimals) {
    SetRow(2, 1000, 430, 120);
    Wins[1] = 120;
    Losses[1] = 880;
    Balance[1] = -0.00001;                                 // rounds to zero: no minus sign
    Balance[2] = std::numeric_limits<double>::quiet_NaN(); // as a loaded file may hold
    std::ostringstream out;
    WriteCsvReport(out, Figures(), ReportKind::Players);
    const std::vector<std::string> lines = LinesOf(out.str());
    ASSERT_EQ(lines.size(), 3u) << out.str();
    EXPECT_TRUE(lines[0].starts_with("player,card1,card2,card3,deals,wins,losses,win_percent,"
                                     "win_percent_se,odds_against,balance,equity_percent,"
                                     "equity_deals,wins_alone,split_wins,split_share,"
                                     "tie_percent,tie_deals,win_percent_ci_low,"
                                     "win_percent_ci_high,equity_percent_se,"
                                     "equity_percent_ci_low,equity_percent_ci_high,"
                                     "tie_percent_se,tie_percent_ci_low,tie_percent_ci_high,"
                                     "nothing_resultant,nothing_winning,pairs_"))
        << lines[0];
    EXPECT_TRUE(lines[0].ends_with(",straight_flushes_resultant,straight_flushes_winning"));
    // No deal of the run tells the ties nor the spread of the pot shares (the totals are set by
    // hand): they are unknown.
    EXPECT_EQ(lines[1], "1,As,Td,,1000,120,880,12.0000,1.0276,7.3333,0.0000,0.0000,0,,,,,0,"
                        "10.1299,14.1609,0.0000,,,,,,570,0,430,120,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(lines[2].substr(0, 30), "2,,,,0,0,0,0.0000,0.0000,0.000");
    EXPECT_NE(lines[2].find(",0.0000,,0.0000,"), std::string::npos) << "no number, no figure";

    out.str("");
    WriteCsvReport(out, Figures(), ReportKind::Table);
    EXPECT_EQ(LinesOf(out.str()).front(), "seat,active,card1,card2,card3,card4,card5");
    EXPECT_NE(out.str().find("\n1,true,As,Td,,,\n"), std::string::npos);
    EXPECT_TRUE(out.str().ends_with("\n10,false,,,,,\nboard,,Kh,,2c,,\n")) << out.str();
}

TEST_F(Reports, AFigureThatCannotBeWorkedOutIsAnEmptyCsvFieldAndNullInJson) {
    // Totals set by hand that no file could load: a "probability" of 2 has no standard error.
    DealsDone = 5;
    // 10 wins and -5 losses make 5 deals, so the win share is 10 / 5 = 2 and the standard error
    // would need the root of 2 * (1 - 2) / 5, a negative number. The odds, -5 / 10, still have a
    // value and are printed.
    Wins[1] = 10;
    Losses[1] = -5;
    std::ostringstream csv, json;
    WriteCsvReport(csv, Figures(), ReportKind::Players);
    WriteJsonReport(json, Figures(), ReportKind::Players);
    EXPECT_NE(csv.str().find("\n1,As,Td,,0,10,-5,200.0000,,-0.5000,0.0000,"), std::string::npos)
        << csv.str();
    EXPECT_EQ(csv.str().find("nan"), std::string::npos);
    EXPECT_TRUE(test::ParseReport(json.str())["player_reports"][0]["win_percent_se"].is_null());
}

TEST_F(Reports, JsonIsOneObjectWithTheKeysOfItsSchema) {
    SetRow(2, 1000, 430, 120);
    std::ostringstream out;
    RunFacts run;
    run.Seed = 18446744073709551615u;
    run.RunDeals = 1000;
    WriteJsonReport(out, Figures(run), ReportKind::All);
    const auto report = test::ParseReport(out.str());
    std::vector<std::string> keys;
    for (const auto& item : report.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"format_version", "program", "version", "setup",
                                              "run", "deals", "player_reports", "combo_reports"}));
    EXPECT_EQ(report["run"]["seed"], "18446744073709551615") << "every digit of the seed";
    const auto& page = report["player_reports"][0];
    keys.clear();
    for (const auto& item : page.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"player",
                                              "hole",
                                              "deals",
                                              "wins",
                                              "losses",
                                              "win_percent",
                                              "win_percent_se",
                                              "odds_against",
                                              "balance",
                                              "equity_percent",
                                              "equity_deals",
                                              "wins_alone",
                                              "split_wins",
                                              "split_share",
                                              "tie_percent",
                                              "tie_deals",
                                              "win_percent_ci_low",
                                              "win_percent_ci_high",
                                              "equity_percent_se",
                                              "equity_percent_ci_low",
                                              "equity_percent_ci_high",
                                              "tie_percent_se",
                                              "tie_percent_ci_low",
                                              "tie_percent_ci_high",
                                              "categories"}));
    EXPECT_EQ(page["hole"], nlohmann::ordered_json::parse(R"(["As", "Td", null])"));
    EXPECT_EQ(page["categories"][1]["resultant"], 430);
    EXPECT_EQ(page["categories"][1]["name"], "Pairs");
    EXPECT_EQ(report["combo_reports"].size(), 6u);
    EXPECT_EQ(report["combo_reports"][5]["hole_positions"],
              nlohmann::ordered_json::parse("[2, 3]"));
    EXPECT_EQ(report["setup"]["board"],
              nlohmann::ordered_json::parse(R"(["Kh", null, "2c", null, null])"));
}

TEST_F(Reports, DeadCardsShowInTheRunLinesAndTheJsonSetup) {
    RunFacts run;
    for (const char* card : {"Kc", "7d"}) run.Dead.push_back(varnix::test::CardOf(card));
    const ReportFigures figures = Figures(run);
    std::ostringstream text, ascii, json;
    WriteTextReport(text, figures, ReportKind::Players, true);
    WriteTextReport(ascii, figures, ReportKind::Players, false);
    WriteJsonReport(json, figures, ReportKind::Players);
    EXPECT_EQ(LinesOf(text.str()).at(2), "Dead cards: K\u2663 7\u2666");
    EXPECT_EQ(LinesOf(ascii.str()).at(2), "Dead cards: Kc 7d");
    EXPECT_EQ(test::ParseReport(json.str())["setup"]["dead"],
              nlohmann::ordered_json::parse(R"(["Kc", "7d"])"));

    std::ostringstream none;
    WriteTextReport(none, Figures(), ReportKind::Players, true);
    EXPECT_EQ(none.str().find("Dead cards"), std::string::npos);
}

} // namespace
} // namespace varnix::batch
