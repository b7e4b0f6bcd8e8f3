/*
 * Draws the hole card boxes, the cards in them, the combo marks and the combo usage lines on the
 * headless screen, then reads characters and attributes back by column and row. What is drawn
 * depends on shared state set before the call: ReportPlayer, ReportCombo, the working hands and
 * the combo counters. Several tests draw twice without clearing the screen, so that leftovers of
 * the first drawing show up as failures.
 */
#include "reports/card_boxes.h"

#include <string>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "engine/deal_results.h"
#include "engine/game_data.h"
#include "reports/report_state.h"
#include "tests/reports/report_fixture.h"

namespace varnix::testing {
namespace {

using CardBoxes = ReportsTest;

TEST_F(CardBoxes, ThreeBoxesLieOverEachOther) {
    DrawCardBoxes();
    const std::string picture[] = {
        "\xDA\xC4\xC4\xC4\xC4\xDA\xC4\xC4\xC4\xC4\xBF", // box 3 over box 1's right edge
        "\xB3    \xB3    \xB3",
        "\xDA\xC4\xC4\xC4\xC4\xB3    \xB3", // box 2 below box 1
        "\xB3    \xC0\xC4\xC4\xC4\xC4\xD9",
        "\xB3    \xB3     ",
        "\xC0\xC4\xC4\xC4\xC4\xD9     ",
    };
    // Columns 3 to 13 are compared, and picture[0] is screen row 14.
    for (int row = 14; row <= 19; ++row) EXPECT_EQ(TextAt(3, row, 11), picture[row - 14]) << row;
    EXPECT_EQ(AttrAt(3, 14), AttrPlain);
    EXPECT_EQ(AttrAt(4, 15), AttrReverse);
    EXPECT_EQ(AttrAt(12, 16), AttrReverse);
}

TEST_F(CardBoxes, HoleCardsInTheBoxesWithRedSuitsAccented) {
    DrawCardBoxes();
    ReportPlayer = 6;
    WorkHands[6] = test::HandOf("Ah Ks Td");
    ShowHoleCards();
    EXPECT_EQ(TextAt(4, 15, 4), "A\x03  ");
    EXPECT_EQ(TextAt(4, 17, 4), "K\x06  ");
    EXPECT_EQ(TextAt(9, 15, 4), "10\x04 ");
    // The accent covers the suit and the cell after it: offsets 1 and 2 behind a one-character
    // rank, 2 and 3 behind "10".
    const std::uint8_t hearts[] = {AttrReverse, AttrAccent, AttrAccent, AttrReverse};
    const std::uint8_t spades[] = {AttrReverse, AttrReverse, AttrReverse, AttrReverse};
    const std::uint8_t ten[] = {AttrReverse, AttrReverse, AttrAccent, AttrAccent};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(AttrAt(4 + i, 15), hearts[i]) << i;
        EXPECT_EQ(AttrAt(4 + i, 17), spades[i]) << i;
        EXPECT_EQ(AttrAt(9 + i, 15), ten[i]) << i;
    }
    // ReportCombo is 1 here, so the marks go into columns 7 of rows 15 and 17, the last cells of
    // cards 1 and 2. Drawing the cards again has to cover them.
    ShowComboMarks();
    WorkHands[6] = test::HandOf("-- -- 2c");
    ShowHoleCards();
    EXPECT_EQ(TextAt(4, 15, 4), "    ") << "cards dealt at random are blank, marks gone";
    EXPECT_EQ(TextAt(4, 17, 4), "    ");
    EXPECT_EQ(TextAt(9, 15, 4), "2\x05  ");
    EXPECT_EQ(AttrAt(7, 15), AttrReverse);
}

TEST_F(CardBoxes, MarksFollowTheComboAndBlink) {
    // A mark must be removed as well as set, since the screen is not cleared between cases: going
    // from combo 1 to combo 3 takes card 1's mark away and leaves card 2's.
    const struct {
        int Combo;
        bool Marked[3];
    } cases[] = {{1, {true, true, false}}, {3, {false, true, true}}, {2, {true, false, true}}};
    const int markCol[] = {7, 7, 12};
    const int markRow[] = {15, 17, 15};
    for (bool colour : {true, false}) {
        ColourDisplay = colour;
        for (const auto& c : cases) {
            ReportCombo = static_cast<std::uint8_t>(c.Combo);
            ShowComboMarks();
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(CharAt(markCol[k], markRow[k]), c.Marked[k] ? 0xFB : ' ')
                    << "combo " << c.Combo << " card " << k + 1;
                // Cells without a mark carry the mark's attribute too. The top bit, set in both
                // values, is the text-mode blink bit.
                EXPECT_EQ(AttrAt(markCol[k], markRow[k]), colour ? 0xFE : 0xF0);
            }
        }
    }
}

class ComboUsage : public ReportsTest {
protected:
    // Player 3 in 2,000 deals with 500 wins; combo 2 made his best hand 800 times and won 150.
    void SetUp() override {
        // Has to run first: the base set-up resets the engine and puts player and combo back to 1.
        ReportsTest::SetUp();
        ReportPlayer = 3;
        ReportCombo = 2;
        PlayerDeals[3] = 2000;
        Wins[3] = 500;
        // The counts are split over categories 2 and 7, so 700 + 100 = 800 uses and 100 + 50 = 150
        // wins appear only when the categories are summed.
        ComboResultant[3][2][2] = 700;
        ComboResultant[3][2][7] = 100;
        ComboWinning[3][2][2] = 100;
        ComboWinning[3][2][7] = 50;
        CurrentAttr = ReportColour;
        platform::ClearScreen();
    }
};

TEST_F(ComboUsage, TotalsUnderTheCountColumnsAndTheMarkedCardsLines) {
    DrawComboUsage();
    EXPECT_EQ(TextAt(13, 13, 24), "        800 = total used");
    EXPECT_EQ(TextAt(44, 13, 24), "        150 = total wins");
    EXPECT_EQ(AttrAt(13, 13), ReportColour);
    // The number is right-aligned in columns 13 to 23, so 800 starts at column 21. The reverse is
    // checked there and at the last letter, column 36.
    EXPECT_EQ(AttrAt(21, 13), AttrReverse);
    EXPECT_EQ(AttrAt(36, 13), AttrReverse);
    EXPECT_EQ(TextAt(15, 15, 21), "The \xFB-marked cards...");
    EXPECT_EQ(TextAt(15, 16, 66), PaddedTo("\xFE were used 800 deals out of 2000,  40.00 %", 66));
    EXPECT_EQ(TextAt(15, 17, 66), PaddedTo("\xFE accounted for 150 wins out of 500,  30.00 %", 66));
    EXPECT_EQ(AttrAt(15, 16), ReportColour);
}

TEST_F(ComboUsage, NoShareWithoutUseOrWins) {
    // Leaves the longer lines of combo 2 on the screen, whose percentages the next drawing must
    // blank out.
    DrawComboUsage();
    ReportCombo = 1; // never used
    DrawComboUsage();
    EXPECT_EQ(TextAt(13, 13, 24), "          0 = total used");
    EXPECT_EQ(TextAt(44, 13, 24), "          0 = total wins");
    EXPECT_EQ(TextAt(15, 16, 66), PaddedTo("\xFE were used 0 deals out of 2000", 66));
    EXPECT_EQ(TextAt(15, 17, 66), PaddedTo("\xFE accounted for 0 wins out of 500", 66));
    ReportCombo = 2;
    Wins[3] = 0; // a lone player's wins are not counted
    ComboWinning[3][2] = {};
    DrawComboUsage();
    // The shares are dropped independently: 800 uses still give 40.00 %, while 0 wins out of 0
    // give no percentage.
    EXPECT_EQ(TextAt(15, 16, 66), PaddedTo("\xFE were used 800 deals out of 2000,  40.00 %", 66));
    EXPECT_EQ(TextAt(15, 17, 66), PaddedTo("\xFE accounted for 0 wins out of 0", 66));
}

TEST_F(ComboUsage, ClearedWhereItWasWritten) {
    DrawCardBoxes();
    DrawComboUsage();
    ClearComboUsage();
    EXPECT_EQ(RowText(13), std::string(80, ' '));
    for (int row = 14; row <= 17; ++row)
        EXPECT_EQ(TextAt(15, row, 66), std::string(66, ' ')) << row;
    EXPECT_EQ(AttrAt(40, 16), ReportColour);
    // This is the top right corner of box 3, two columns left of the cleared area.
    EXPECT_EQ(CharAt(13, 14), 0xBF) << "the card boxes stay";
}

} // namespace
} // namespace varnix::testing
