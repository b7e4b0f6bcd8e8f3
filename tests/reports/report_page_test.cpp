/*
 * Checks the parts of a report page one by one: the category table, the title, the totals line,
 * and the hole card and community lines. A test sets the counters and the report state directly,
 * calls one drawing function and compares the cells with the expected text. TableRow builds the
 * expected table text from finished figures, so the arithmetic under test is not repeated here.
 * Many tests draw a shorter text over a longer one to prove that the old characters go.
 */
#include "reports/report_page.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/screen_output.h"
#include "engine/deal_results.h"
#include "engine/game_data.h"
#include "reports/report_state.h"
#include "tests/reports/report_fixture.h"

namespace varnix::testing {
namespace {

using ReportPage = ReportsTest;

// Columns 13 to 80 of a category row: the seven figures right-aligned in their fields at
// 13, 26, 33, 44, 57, 65 and 73 (a wider one from the field's start), blanks between them
// and after the last.
std::string TableRow(const std::string& r, const std::string& rPercent, const std::string& rOdds,
                     const std::string& w, const std::string& wPercent, const std::string& wOfR,
                     const std::string& wOdds) {
    std::string row(68, ' ');
    auto put = [&](int column, int width, const std::string& figure) {
        // "430" in the 11 columns from 13 starts at index 8, which is column 21. "1999999999" is
        // wider than its 8 columns, so it starts at the field's first column, 33, and runs on to
        // 42.
        const int start = column - 13 + std::max(width - static_cast<int>(figure.size()), 0);
        row.replace(static_cast<std::size_t>(start), figure.size(), figure);
    };
    put(13, 11, r);
    put(26, 6, rPercent);
    put(33, 8, rOdds);
    put(44, 11, w);
    put(57, 6, wPercent);
    put(65, 6, wOfR);
    put(73, 5, wOdds);
    return row;
}

TEST_F(ReportPage, CategoryFiguresInTheirColumns) {
    const struct {
        const char* Case;
        // These go into PlayerDeals, ResultantHands and WinningHands. For 1000, 430 and 120 the
        // figures are 430 / 1000 = 43.00 %, odds 570 / 430 = 1.33, 120 / 1000 = 12.00 %, 120 / 430
        // = 27.91 % and odds 310 / 120 = 2.58. A zero divisor gives 0.00. Odds of 99 keep their
        // two decimals, odds of 499 have none.
        std::int32_t D, R, W;
        std::string Row;
    } cases[] = {
        {"worked example", 1000, 430, 120,
         TableRow("430", "43.00", "1.33", "120", "12.00", "27.91", "2.58")},
        {"no deals", 0, 0, 0, TableRow("0", "0.00", "0.00", "0", "0.00", "0.00", "0.00")},
        {"every deal", 1000, 1000, 1000,
         TableRow("1000", "100.00", "0.00", "1000", "100.00", "100.00", "0.00")},
        {"one in a million", 1000000, 1, 0,
         TableRow("1", "0.00", "999999", "0", "0.00", "0.00", "0.00")},
        {"one win of 500", 1000, 500, 1,
         TableRow("500", "50.00", "1.00", "1", "0.10", "0.20", "499")},
        {"one win of 100", 1000, 100, 1,
         TableRow("100", "10.00", "9.00", "1", "0.10", "1.00", "99.00")},
        {"3.125 rounded up", 1000, 32, 1,
         TableRow("32", "3.20", "30.25", "1", "0.10", "3.13", "31.00")},
        {"no wins", 1000, 250, 0, TableRow("250", "25.00", "3.00", "0", "0.00", "0.00", "0.00")},
        // Odds wider than their field run on to the right; the next page leaves no digit of
        // them behind.
        {"odds past their fields", 2000000000, 1, 1,
         TableRow("1", "0.00", "1999999999", "1", "0.00", "100.00", "0.00")},
        {"winning odds past the field", 1000000, 200000, 1,
         TableRow("200000", "20.00", "4.00", "1", "0.00", "0.00", "199999")},
        {"after a wide page", 1000, 430, 120,
         TableRow("430", "43.00", "1.33", "120", "12.00", "27.91", "2.58")},
    };
    // The order of the cases matters: they are drawn over each other on row 6, and the last one
    // follows two with odds wider than their fields.
    for (const auto& c : cases) {
        PlayerDeals[1] = c.D;
        ResultantHands[3][1] = c.R;
        WinningHands[3][1] = c.W;
        DrawReportPage(PageParts::Table);
        EXPECT_EQ(TextAt(13, 6, 68), c.Row) << c.Case;
    }
}

TEST_F(ReportPage, RowsAlternateBetweenHighlightAndReportColour) {
    PlayerDeals[1] = 100;
    for (int h = 1; h <= CategoryCount; ++h) ResultantHands[h][1] = h;
    DrawReportPage(PageParts::Table);
    for (int h = 1; h <= CategoryCount; ++h) {
        const std::uint8_t attr = h % 2 == 1 ? ReportHighlight : ReportColour;
        // These are the last columns of the seven fields, where a right-aligned figure has its
        // final digit: 13 + 11 - 1 = 23 for the first.
        for (int column : {23, 31, 40, 54, 62, 70, 77}) {
            EXPECT_EQ(AttrAt(column, 3 + h), attr) << "category " << h << " column " << column;
        }
    }
}

TEST_F(ReportPage, ComboPagesReadTheCombosCountsAgainstThePlayersDeals) {
    ReportMode = ReportModes::TwoOfThree;
    ReportPlayer = 4;
    ReportCombo = 2;
    PlayerDeals[4] = 1000;
    // The 999 here and combo 3's 7 below are decoys: reading the player's own counts or another
    // combo's would change the row.
    ResultantHands[5][4] = 999;
    ComboResultant[4][2][5] = 430;
    ComboWinning[4][2][5] = 120;
    ComboResultant[4][3][5] = 7;
    DrawReportPage(PageParts::Table);
    EXPECT_EQ(TextAt(13, 8, 68), TableRow("430", "43.00", "1.33", "120", "12.00", "27.91", "2.58"));
}

TEST_F(ReportPage, TitleCentredOnAReverseBar) {
    // The title starts at column (80 - length) / 2, rounded down: 39 and 40 characters both give
    // 20, 55 and 56 both give 12.
    const struct {
        ReportModes Mode;
        int Player, Combo;
        std::string Title;
        int Column;
    } cases[] = {
        {ReportModes::ThreeCard, 3, 1, "Monte Carlo Test Results for Player # 3", 20},
        {ReportModes::ThreeCard, 10, 3, "Monte Carlo Test Results for Player # 10", 20},
        {ReportModes::TwoOfThree, 10, 2, "Monte Carlo Test Results for Player # 10, Hole Combo # 2",
         12},
        {ReportModes::TwoOfThree, 1, 3, "Monte Carlo Test Results for Player # 1, Hole Combo # 3",
         12},
    };
    for (const auto& c : cases) {
        ReportMode = c.Mode;
        ReportPlayer = static_cast<std::uint8_t>(c.Player);
        ReportCombo = static_cast<std::uint8_t>(c.Combo);
        DrawReportTitle();
        const std::string expected =
            std::string(static_cast<std::size_t>(c.Column - 1), ' ') + c.Title;
        // The whole row is compared because the last title is one character shorter than the one
        // before, whose final digit must be gone.
        EXPECT_EQ(RowText(1), PaddedTo(expected, 80)) << c.Title;
        EXPECT_EQ(AttrAt(1, 1), AttrReverse);
        EXPECT_EQ(AttrAt(80, 1), AttrReverse);
    }
}

TEST_F(ReportPage, TotalsLineWipesTheDigitsOfALongerNumber) {
    ReportPlayer = 2;
    Wins[2] = 1234567890;
    Losses[2] = 987654321;
    // The deals come in as the argument, while wins and losses are read for ReportPlayer. Ten
    // digits fill a field, so the short numbers drawn next have the most to wipe.
    DrawTotalsLine(2000000000);
    EXPECT_EQ(TextAt(16, 23, 10), "2000000000");
    EXPECT_EQ(TextAt(38, 23, 10), "1234567890");
    EXPECT_EQ(TextAt(62, 23, 9), "987654321");
    Wins[2] = 5;
    Losses[2] = 0;
    DrawTotalsLine(17);
    EXPECT_EQ(TextAt(16, 23, 11), "17         ");
    EXPECT_EQ(TextAt(38, 23, 11), "5          ");
    EXPECT_EQ(TextAt(62, 23, 11), "0          ");
    EXPECT_EQ(AttrAt(16, 23), ReportHighlight);
    // Column 71 is the tenth column of the losses field: the attribute covers the blanks after the
    // single digit too.
    EXPECT_EQ(AttrAt(71, 23), ReportHighlight);
}

TEST_F(ReportPage, HoleCardsLineShowsCardsNotFixedAsDashes) {
    ReportPlayer = 5;
    // Three tens make the longest line, so the next hand has leftovers to cover.
    WorkHands[5] = test::HandOf("Th Td Tc");
    DrawHoleCardsLine();
    EXPECT_EQ(TextAt(17, 24, 24), "10\x03 10\x04 10\x05             ");
    WorkHands[5] = test::HandOf("As -- 2d");
    DrawHoleCardsLine();
    // A card that is not fixed takes three columns, a dash between two blanks.
    EXPECT_EQ(TextAt(14, 24, 27), PaddedTo("   A\x06  - 2\x04 ", 27))
        << "a shorter line covers a longer";
    EXPECT_EQ(AttrAt(17, 24), ReportColour);
}

TEST_F(ReportPage, CommunityLineFromTheTrialsScreensBoardSlots) {
    test::FixBoard("Ah Td -- Ks --");
    CurrentAttr = ReportColour;
    // Fills columns 70 to 80 with leftovers. The new text ends at column 71, so the line has to be
    // padded with blanks up to the right edge.
    MoveCursor(70, 24);
    WriteText("xxxxxxxxxxx");
    DrawCommunityLine();
    EXPECT_EQ(TextAt(41, 24, 40), PaddedTo("Community =    A\x03 10\x04  - K\x06  - ", 40));
}

TEST_F(ReportPage, PageKeepsTheCursorWhereItWasAndHidesIt) {
    // A position away from the corners, so that a cursor left at the end of the last text written,
    // or sent home, would be noticed.
    MoveCursor(33, 12);
    DrawReportPage(PageParts::TableAndTotals);
    EXPECT_EQ(CursorCol(), 33);
    EXPECT_EQ(CursorRow(), 12);
    EXPECT_FALSE(platform::CursorVisible());
}

} // namespace
} // namespace varnix::testing
