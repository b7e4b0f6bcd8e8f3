/*
 * Runs the report browser from scripted keys and checks the screens it showed. The recorder notes
 * a frame whenever a key is read, before that key acts, so Waits()[0] is the page on entry and
 * Waits()[i] shows the effect of the first i keys. KeyEsc ends the scripts that browse, because it
 * leaves ShowReports. Totals are set directly for most tests, while the last one plays real deals
 * and compares the page with the engine's counters.
 */
#include "reports/report_browser.h"

#include <string>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "engine/deal_results.h"
#include "engine/game_data.h"
#include "reports/report_state.h"
#include "reports/report_texts.h"
#include "tests/reports/report_fixture.h"

namespace varnix::testing {
namespace {

class ReportBrowser : public ReportsTest {
protected:
    // Every player in 1,000 deals, player p with p * 10 wins and p losses.
    void SetUp() override {
        ReportsTest::SetUp();
        for (int p = 1; p <= PlayerMax; ++p) {
            // Puts 430 of the 1,000 deals in category 2 and the remaining 570 in category 1, and
            // raises DealsDone to 1,000, without which the browser would show its empty report
            // message.
            SetCategory(p, 2, 1000, 430, 120);
            Wins[p] = p * 10;
            Losses[p] = p;
            // A different count for each combo, 100, 200 and 300, tells from the page which combo
            // was read.
            for (int q = 1; q <= ComboCount; ++q) ComboResultant[p][q][2] = q * 100;
        }
    }

    static std::string Title(int player) {
        return "Monte Carlo Test Results for Player # " + std::to_string(player);
    }
    static std::string Title(int player, int combo) {
        return Title(player) + ", Hole Combo # " + std::to_string(combo);
    }
    // Row 23 with the labels and the three counts at columns 16, 38 and 62.
    static std::string TotalsRow(const std::string& deals, const std::string& wins,
                                 const std::string& losses) {
        // The counts overwrite blanks in place: index 15 is column 16, and replacing as many
        // characters as are inserted keeps the row 80 wide.
        std::string row = PaddedTo(std::string(TotalsLabels), 80);
        row.replace(15, deals.size(), deals);
        row.replace(37, wins.size(), wins);
        row.replace(61, losses.size(), losses);
        return row;
    }
    static std::string TitleAt(const ScreenFrame& wait) { return Trimmed(wait.Row(1)); }
};

TEST_F(ReportBrowser, NoDealsGiveTheEmptyReportMessage) {
    DealsDone = 0;
    platform::SetCursorShape(0x0D0E);
    PushChar('x');
    ShowReports();
    ASSERT_EQ(Waits().size(), 1u);
    const ScreenFrame& wait = Waits()[0];
    EXPECT_EQ(wait.Text(17, 10, 64), std::string(EmptyReportMessage));
    EXPECT_EQ(wait.Text(17, 11, 25), " Press a key to continue.");
    // ASSERT stops at the first wrong cell; a wrong background would otherwise report up to 2,000
    // failures.
    for (int y = 1; y <= 25; ++y)
        for (int x = 1; x <= 80; ++x) ASSERT_EQ(wait.Attr(x, y), 0x2F) << x << "," << y;
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(platform::GetCursorShape(), 0x0D0E) << "the cursor was not touched";
}

TEST_F(ReportBrowser, FrameAroundThePlayersPage) {
    platform::SetCursorShape(0x0607);
    ReportPlayer = 4;
    PushKeyCode(KeyEsc);
    ShowReports();
    ASSERT_EQ(Waits().size(), 1u);
    const ScreenFrame& wait = Waits()[0];
    EXPECT_EQ(TitleAt(wait), Title(4));
    EXPECT_EQ(wait.Attr(1, 1), 0x70);
    EXPECT_EQ(wait.Text(15, 2, 66), PaddedTo(std::string(HeadingLine1), 66));
    EXPECT_EQ(wait.Text(15, 3, 66), PaddedTo(std::string(HeadingLine2), 66));
    const char* names[] = {"Nothing", "Pairs",    "Two Pairs", "Trips",    "Straights",
                           "Flushes", "Full H's", "Fours",     "Str. Fl's"};
    for (int h = 1; h <= 9; ++h) EXPECT_EQ(wait.Text(1, 3 + h, 12), PaddedTo(names[h - 1], 12));
    // Category h is on row 3 + h, so this is the count of category 2.
    EXPECT_EQ(wait.Text(13, 5, 11), "        430");
    EXPECT_EQ(wait.Text(16, 20, 1), "\xBA") << "the table panel";
    EXPECT_EQ(wait.Text(2, 20, 13), "\xC9" + std::string(11, '\xCD') + "\xBB");
    EXPECT_EQ(wait.Text(2, 21, 13), "\xBA"
                                    "3-CARD MODE\xBA");
    EXPECT_EQ(wait.Text(2, 22, 13), "\xC8" + std::string(11, '\xCD') + "\xBC");
    EXPECT_EQ(wait.Attr(3, 21), AttrMessage);
    // Player 4 has 4 * 10 = 40 wins and 4 losses from the set-up.
    EXPECT_EQ(wait.Row(23), TotalsRow("1000", "40", "4"));
    EXPECT_EQ(wait.Text(1, 24, 40), PaddedTo("Hole Cards =     -  -  - ", 40));
    EXPECT_EQ(wait.Text(41, 24, 40), PaddedTo("Community =     -  -  -  -  - ", 40));
    EXPECT_EQ(wait.Row(25), PaddedTo(std::string(PlayersCommandLine), 80));
    EXPECT_EQ(wait.Attr(80, 25), 0x70);
    EXPECT_EQ(wait.Attr(42, 12), ReportColour);
    EXPECT_FALSE(wait.CursorShown);
    EXPECT_EQ(platform::GetCursorShape(), 0x0607) << "the cursor shape is put back";
    EXPECT_EQ(TitleAt(Waits()[0]), TitleAt(ScreenFrame{platform::Screen.Cells}))
        << "the report stays on the screen";
}

TEST_F(ReportBrowser, PlusAndMinusGoRoundThePlayersAndTheCombos) {
    // From player 1 the two '-' go to 10 and 9, the two '+' to 10 and back to 1, and 'x' changes
    // nothing. After F5 the same keys step the combos: 1, 2, 3, round to 1, then '-' back to 3.
    // The second F5 returns to the player's page. Twelve keys are read, hence twelve titles.
    PushKeyCodes({'-', '-', '+', '+', 'x', KeyF5, '+', '+', '+', '-', KeyF5, KeyEsc});
    ShowReports();
    const std::string titles[] = {Title(1),    Title(10),   Title(9),    Title(10),
                                  Title(1),    Title(1),    Title(1, 1), Title(1, 2),
                                  Title(1, 3), Title(1, 1), Title(1, 3), Title(1)};
    ASSERT_EQ(Waits().size(), std::size(titles));
    for (std::size_t i = 0; i < std::size(titles); ++i)
        EXPECT_EQ(TitleAt(Waits()[i]), titles[i]) << i;
    EXPECT_EQ(Waits()[1].Text(16, 23, 10), "1000      ");
    EXPECT_EQ(Waits()[1].Text(38, 23, 10), "100       ") << "player 10's wins";
    EXPECT_EQ(Waits()[7].Row(25), PaddedTo(std::string(CombosCommandLine), 80));
    EXPECT_EQ(Waits()[7].Text(3, 21, 11), "2-OF-3 MODE");
    // Frame 7 is combo 2, whose 2 * 100 uses were set up in category 2.
    EXPECT_EQ(Waits()[7].Text(13, 13, 24), "        200 = total used");
    EXPECT_EQ(Waits()[7].Text(13, 5, 11), "        200") << "combo 2's own counts";
    const ScreenFrame& back = Waits()[11];
    EXPECT_EQ(back.Row(13), std::string(80, ' ')) << "usage lines gone in 3-CARD mode";
    for (int row = 15; row <= 17; ++row) EXPECT_EQ(back.Text(15, row, 66), std::string(66, ' '));
    // The page before was combo 3, which marks cards 2 and 3, so this cell of card 2 held a mark
    // until F5 was pressed.
    EXPECT_EQ(back.Text(7, 17, 1), " ") << "marks gone";
    EXPECT_EQ(back.Text(13, 5, 11), "        430");
    EXPECT_EQ(back.Text(3, 21, 11), "3-CARD MODE");
}

TEST_F(ReportBrowser, ModePlayerAndComboKeptBetweenVisits) {
    PushKeyCodes({'+', '+', KeyF5, '+', KeyEsc});
    ShowReports();
    // An empty script shows that the first visit read its keys to the end, so the Esc pushed next
    // belongs to the second visit.
    EXPECT_EQ(Terminal.Script.size(), 0u);
    PushKeyCode(KeyEsc);
    ShowReports();
    // Frames of both visits are in one list; the second visit reads one key, so its frame is the
    // last.
    const ScreenFrame& second = Waits().back();
    EXPECT_EQ(TitleAt(second), Title(3, 2));
    EXPECT_EQ(second.Text(3, 21, 11), "2-OF-3 MODE");
    // The 2-OF-3 loop never draws them: entry does.
    EXPECT_EQ(second.Row(23), TotalsRow("1000", "30", "3"));
    // Combo 2 is cards 1 and 3, which have their marks in columns 7 and 12 of row 15.
    EXPECT_EQ(second.Text(7, 15, 1), "\xFB");
    EXPECT_EQ(second.Text(12, 15, 1), "\xFB");
}

using RealDeals = ReportsTest;

// Real deals: the page shows the engine's totals, and the cards that were dealt at random
// show as not fixed although the last deal left its best hands in the working hands.
TEST_F(RealDeals, ReportShowsTheEnginesTotals) {
    // Player 2 has two fixed hole cards and a random third, and one board card is fixed. The other
    // cards vary from deal to deal and must not appear as fixed.
    test::UsePlayers(4);
    test::FixHole(2, "As Kd --");
    test::FixBoard("-- -- -- -- 7h");
    PlayDeals(4, 3000);
    ReportPlayer = 2;
    // Gives four frames: the player's page, then combos 1, 2 and 3.
    PushKeyCodes({KeyF5, '+', '+', KeyEsc});
    ShowReports();
    ASSERT_EQ(Waits().size(), 4u);
    const ScreenFrame& page = Waits()[0];
    EXPECT_EQ(page.Text(4, 15, 4), "A\x06  ");
    EXPECT_EQ(page.Text(4, 17, 4), "K\x04  ");
    EXPECT_EQ(page.Text(9, 15, 4), "    ");
    EXPECT_EQ(page.Text(14, 24, 12), "   A\x06 K\x04  - ");
    // In the table panel a card that is not fixed takes two dashes, so player 1, with none fixed,
    // shows six. Player 10 is not among the four playing and shows as out.
    EXPECT_EQ(page.Text(16, 19, 20), "\xBA"
                                     "1)------  2)A\x06K\x04-- ");
    EXPECT_EQ(page.Text(16, 21, 8), "\xBA"
                                    "10)Out ");
    long deals = 0;
    long wins = 0;
    // Each deal gives the player one best hand in one category, so the nine rows must add up to
    // the 3,000 deals.
    for (int h = 1; h <= 9; ++h) {
        deals += std::stol(page.Text(13, 3 + h, 11));
        wins += std::stol(page.Text(44, 3 + h, 11));
    }
    EXPECT_EQ(deals, 3000);
    EXPECT_EQ(wins, Wins[2]);
    // Keeps the comparisons of wins from passing on zeros alone.
    EXPECT_GT(wins, 0);
    EXPECT_EQ(std::stol(page.Text(16, 23, 10)), 3000);
    long used = 0;
    long comboWins = 0;
    // Frames 1 to 3 are the combo pages; their totals split the player's uses and wins between the
    // combos without overlap.
    for (int i = 1; i <= 3; ++i) {
        used += std::stol(Waits()[i].Text(13, 13, 11));
        comboWins += std::stol(Waits()[i].Text(44, 13, 11));
    }
    EXPECT_EQ(used, 3000) << "every best hand was made with one of the three combos";
    EXPECT_EQ(comboWins, wins);
}

} // namespace
} // namespace varnix::testing
