// The live panels: the figures and their formats, the ± cycle, the 50-deal rule of the fast
// display modes and the resultant-hands panel.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/colours.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/live_panels.h"
#include "workbench/run_control.h"
#include "workbench/run_state.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

class LivePanels : public testing::WorkbenchTest {
protected:
    // What a frame's panel shows: "players 1-5", "players 6-10" or "hands of n".
    static std::string View(const testing::ScreenFrame& frame) {
        if (frame.Text(43, 24, 8) == "Player #")
            return "hands of " + std::to_string(std::stoi(frame.Text(52, 24, 2)));
        const std::string header = frame.Text(3, 22, 3);
        return header == "# 1" ? "players 1-5" : header == "#10" ? "players 6-10" : header;
    }
    static int Figure(const testing::ScreenFrame& frame, int x, int y) {
        return std::stoi(frame.Text(x, y, 10));
    }
};

TEST_F(LivePanels, PercentageAndOddsOfThreeWinsAndSevenLosses) {
    UsePlayers(2);
    DealsDone = 10;
    Wins[1] = 3;
    Losses[1] = 7;
    Balance[1] = -2.5;
    Wins[2] = 7;
    Losses[2] = 3;
    Balance[2] = 2.5;
    RunWorkbench();

    EXPECT_EQ(TextAt(6, 20, 10), "         3");
    EXPECT_EQ(TextAt(6, 21, 10), "         7");
    EXPECT_EQ(TextAt(10, 22, 6), " 30.00");
    EXPECT_EQ(TextAt(6, 23, 10), "      2.33");
    EXPECT_EQ(TextAt(6, 24, 10), "        -3");
    EXPECT_EQ(TextAt(26, 22, 6), " 70.00");
    EXPECT_EQ(TextAt(22, 23, 10), "      0.43");
    EXPECT_EQ(TextAt(22, 24, 10), "         3");
    EXPECT_EQ(TextAt(38, 20, 10), std::string(10, ' ')); // player 3 is out
    EXPECT_DOUBLE_EQ(WinPercent[1], 30.0);
    EXPECT_DOUBLE_EQ(LossOdds[1], 7.0 / 3.0);
    EXPECT_EQ(AttrAt(10, 22), AttrBackdrop);
    EXPECT_EQ(AttrAt(3, 22), AttrReverse);
}

// A figure wider than its field (a balance of a billion, odds of forty million, a percentage
// of a count above the deals) runs on into the gap before the next column; a narrower figure
// written there later wipes the gap.
TEST_F(LivePanels, NarrowerFiguresWipeWhatAWiderOneLeft) {
    UsePlayers(5);
    DealsDone = 40000000;
    Wins[1] = 1;
    Losses[1] = 39999999;
    Balance[1] = -1.5e9;
    Balance[5] = -2e9; // the last column runs to the end of the row
    DrawPlayerPanel();
    ShowPlayerPanel(PanelRefresh::Full);
    ASSERT_EQ(TextAt(6, 23, 11), "39999999.00");
    ASSERT_EQ(TextAt(6, 24, 11), "-1500000000");
    ASSERT_EQ(TextAt(70, 24, 11), "-2000000000");
    Wins[1] = 3;
    Losses[1] = 7;
    Balance[1] = -300;
    Balance[5] = 0.25;
    ShowPlayerPanel(PanelRefresh::Full);
    EXPECT_EQ(TextAt(6, 23, 16), "      2.33      ");
    EXPECT_EQ(TextAt(6, 24, 16), "      -300      ");
    EXPECT_EQ(TextAt(70, 24, 11), "         0 ");

    PanelPlayer = 1;
    ResultantHands[9][1] = 1000000000; // 2500.00 % of the deals
    ResultantHands[1][1] = 1000000000;
    DrawHandsPanel();
    ShowHandsPanel(PanelRefresh::Full);
    ASSERT_EQ(TextAt(19, 20, 17), "10000000002500.00");
    DealsDone = 10;
    ResultantHands[9][1] = 5;
    ResultantHands[1][1] = 5;
    ShowHandsPanel(PanelRefresh::Full);
    EXPECT_EQ(TextAt(19, 20, 19), "         5 50.00  %");
    EXPECT_EQ(TextAt(59, 23, 19), "         5 50.00  %");
}

TEST_F(LivePanels, OnePlayerCountsOnlyResultantHands) {
    UsePlayers(1);
    Press(KeyEnter);
    Type("20");
    Press(KeyEnter);
    Press(KeyF1);
    Press('k');
    Press('+');
    Press('+'); // the resultant hands of player 1
    RunWorkbench();

    const auto& players = Shown(6);
    EXPECT_EQ(players.Text(10, 22, 6), "  0.00");
    EXPECT_EQ(players.Text(6, 23, 10), "      0.00");
    EXPECT_EQ(Figure(players, 6, 20), 0);
    const auto& hands = LastShown();
    EXPECT_EQ(View(hands), "hands of 1");
    int sum = 0;
    for (int row = 20; row <= 24; ++row) sum += Figure(hands, 19, row);
    for (int row = 20; row <= 23; ++row) sum += Figure(hands, 59, row);
    EXPECT_EQ(sum, 20);
}

TEST_F(LivePanels, PlusAndMinusCycleThroughTheViews) {
    UsePlayers(7);
    Press(KeyEnter);
    Type("20");
    Press(KeyEnter);
    Press(KeyF1);
    Press('k');
    const char* forward[] = {"players 6-10", "hands of 1", "hands of 2", "hands of 3", "hands of 4",
                             "hands of 5",   "hands of 6", "hands of 7", "players 1-5"};
    const char* backward[] = {"hands of 7", "hands of 6",   "hands of 5",
                              "hands of 4", "hands of 3",   "hands of 2",
                              "hands of 1", "players 6-10", "players 1-5"};
    for (std::size_t i = 0; i < std::size(forward); ++i) Press('+');
    for (std::size_t i = 0; i < std::size(backward); ++i) Press('-');
    RunWorkbench();

    const std::size_t first = 7; // the frame after the first +
    for (std::size_t i = 0; i < std::size(forward); ++i)
        EXPECT_EQ(View(Shown(first + i)), forward[i]) << "+ " << i;
    for (std::size_t i = 0; i < std::size(backward); ++i)
        EXPECT_EQ(View(Shown(first + std::size(forward) + i)), backward[i]) << "- " << i;

    // Group 2 with seven players: figures for players 6 and 7 only, at columns 70 and 54.
    const auto& group2 = Shown(first);
    EXPECT_EQ(group2.Text(19, 22, 3), "# 9");
    EXPECT_EQ(group2.Text(67, 22, 3), "# 6");
    EXPECT_EQ(Figure(group2, 70, 20) + Figure(group2, 70, 21), 20);
    EXPECT_EQ(Figure(group2, 54, 20) + Figure(group2, 54, 21), 20);
    for (int x : {6, 22, 38}) EXPECT_EQ(group2.Text(x, 20, 10), std::string(10, ' ')) << x;

    const auto& hands = Shown(first + 1);
    EXPECT_EQ(hands.Text(3, 20, 14), "Straight Flush");
    EXPECT_EQ(hands.Text(3, 24, 8), "Straight");
    EXPECT_EQ(hands.Text(43, 20, 15), "Three of a kind");
    EXPECT_EQ(hands.Text(43, 23, 7), "Nothing");
    EXPECT_EQ(hands.Text(37, 24, 1), "%");
    EXPECT_EQ(hands.Text(77, 23, 1), "%");
    EXPECT_EQ(hands.Text(55, 24, 15), "Resultant hands");
    EXPECT_EQ(hands.Attr(43, 24), (AttrBackdrop & 0xF0) | 0x0F);
    EXPECT_EQ(hands.Attr(53, 24), (AttrBackdrop & 0xF0) | 0x0F);
    // One pair's count and percentage of player 1.
    const int pairs = ResultantHands[2][1];
    EXPECT_EQ(Figure(hands, 59, 22), pairs);
    char percent[16];
    std::snprintf(percent, sizeof percent, "%6.2f", pairs * 100.0 / 20);
    EXPECT_EQ(hands.Text(69, 22, 6), percent);
}

TEST_F(LivePanels, FastModesWriteTheirFiguresEveryFiftiethDeal) {
    const struct {
        std::uint8_t Mode;
        int Counted; // wins and losses that the panel shows at deal 60
    } modes[] = {{1, 60}, {2, 60}, {3, 60}, {4, 50}};
    for (const auto& mode : modes) {
        ResetState(5);
        UsePlayers(2);
        DisplayMode = static_cast<DisplayModes>(mode.Mode);
        DealsTarget = 60;
        Press(KeyF1);
        Press('k');
        RunWorkbench();
        const auto& limit = Shown(1);
        ASSERT_EQ(limit.Deals, 60);
        EXPECT_EQ(limit.Text(3, 8, 10), "        60");
        EXPECT_EQ(Figure(limit, 6, 20) + Figure(limit, 6, 21), mode.Counted) << int(mode.Mode);
        // After the stop everything is written in full.
        EXPECT_EQ(std::stoi(TextAt(6, 20, 10)) + std::stoi(TextAt(6, 21, 10)), 60);
    }
}

TEST_F(LivePanels, ClearedTotalsShowZeroResultantHands) {
    DealsTarget = 30;
    Press(KeyF1);
    Press('k');
    Press('-'); // the resultant hands of player 10
    Press(KeyBackspace);
    RunWorkbench();
    EXPECT_EQ(View(Shown(3)), "hands of 10");
    EXPECT_EQ(PanelPlayer, 10);
    for (int row = 20; row <= 24; ++row) EXPECT_EQ(TextAt(19, row, 16), "         0  0.00");
    for (int row = 20; row <= 23; ++row) EXPECT_EQ(TextAt(59, row, 16), "         0  0.00");
}

// A player who leaves the table takes his figures with him, in whichever group the panel
// shows, and clearing the totals then shows zeros beside blank columns.
TEST_F(LivePanels, DelAndBackspaceLeaveNoFiguresOfPlayersWhoAreOut) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> keys; // after the run of 100 deals
        std::vector<int> blank;         // columns whose figures are blank
        std::vector<int> counted;       // columns whose wins and losses add up to `deals`
        int deals;
    } cases[] = {
        {"nine players out, then the totals cleared",
         {KeyDel, KeyDel, KeyDel, KeyDel, KeyDel, KeyDel, KeyDel, KeyDel, KeyDel, KeyBackspace},
         {22, 38, 54, 70},
         {6},
         0},
        {"player 10 out while players 6 to 10 are shown",
         {'+', KeyDel},
         {6},
         {22, 38, 54, 70},
         100},
        {"player 10 out while players 1 to 5 are shown", {KeyDel, '+'}, {6}, {22, 38, 54, 70}, 100},
        {"players 5 and 4 out while players 6 to 10 are shown, then players 1 to 5",
         {'+', KeyDel, KeyDel, KeyDel, KeyDel, KeyDel, KeyDel, KeyDel, '-'},
         {54, 70},
         {6, 22, 38},
         100},
    };
    for (const Case& c : cases) {
        ResetState(1);
        DealsTarget = 100;
        Press(KeyF1);
        Press('k'); // the limit message
        for (std::uint8_t key : c.keys) Press(key);
        RunWorkbench();
        for (int x : c.blank) {
            for (int row = 20; row <= 24; ++row)
                EXPECT_EQ(TextAt(x, row, 10), std::string(10, ' '))
                    << c.what << ": " << x << "," << row;
        }
        for (int x : c.counted) {
            EXPECT_EQ(std::stoi(TextAt(x, 20, 10)) + std::stoi(TextAt(x, 21, 10)), c.deals)
                << c.what << ": " << x;
        }
        const std::string deals = std::to_string(c.deals);
        EXPECT_EQ(TextAt(3, 8, 10), std::string(10 - deals.size(), ' ') + deals) << c.what;
    }
}

} // namespace
} // namespace varnix
