/*
 * Checks frames, card boxes and the saving and restoring of cells under pop-ups, by reading back
 * the character and attribute of screen cells. The pop-up tests fill the screen with a pattern,
 * copy platform::Screen.Cells, open and restore rectangles, then compare cells with the copy.
 * Saved cells sit in one program-wide buffer, so overlapping pop-ups affect each other and
 * separate ones do not. Colour passes through CurrentAttr, which DrawBox reads and which OpenPopup
 * and DrawCardBox leave changed.
 */
#include "console/boxes.h"

#include <gtest/gtest.h>

#include "console/card_box.h"
#include "console/colours.h"
#include "console/screen_output.h"
#include "console/screen_save.h"
#include "tests/support/headless_console.h"

namespace varnix {
namespace {

class BoxesTest : public testing::HeadlessConsole {
protected:
    // A screen where every cell differs from its neighbours in character and attribute.
    void FillPattern() {
        // Cell (1, 1) gets character 10 and attribute 12, its right neighbour 17 and 13, the one
        // below 13 and 23. A copy shifted by one column or row therefore shows up in the
        // comparison.
        for (int y = 1; y <= 25; ++y)
            for (int x = 1; x <= 80; ++x)
                platform::WriteCell(x, y,
                                    {static_cast<std::uint8_t>(x * 7 + y * 3),
                                     static_cast<std::uint8_t>(x + y * 11)});
    }
};

TEST_F(BoxesTest, DrawBoxFrameAndInterior) {
    CurrentAttr = 0x20;
    // DrawBox takes top row, left column, bottom row, right column. Columns 16 to 63 make 48
    // cells: two corners and 46 horizontal pieces.
    DrawBox(1, 16, 6, 63);
    EXPECT_EQ(RowUtf8(1).substr(0, 15), std::string(15, ' '));
    EXPECT_EQ(TextAt(16, 1, 48), "\xC9" + std::string(46, '\xCD') + "\xBB");
    for (int row = 2; row <= 5; ++row)
        EXPECT_EQ(TextAt(16, row, 48), "\xBA" + std::string(46, ' ') + "\xBA") << row;
    EXPECT_EQ(TextAt(16, 6, 48), "\xC8" + std::string(46, '\xCD') + "\xBC");
    EXPECT_EQ(CharAt(15, 3), ' ');
    EXPECT_EQ(CharAt(64, 3), ' ');
    EXPECT_EQ(AttrAt(15, 3), platform::LightGreyOnBlack);
    EXPECT_EQ(AttrAt(16, 1), 0x20);
    EXPECT_EQ(AttrAt(40, 4), 0x20) << "the interior is blank in CurrentAttr";
    EXPECT_EQ(AttrAt(63, 6), 0x20);
    EXPECT_EQ(CursorCol(), 64) << "after the bottom-right corner";
    EXPECT_EQ(CursorRow(), 6);
}

TEST_F(BoxesTest, BoxOfHeightTwoHasNoMiddleRows) {
    DrawBox(3, 10, 4, 13);
    EXPECT_EQ(TextAt(10, 3, 4), "\xC9\xCD\xCD\xBB");
    EXPECT_EQ(TextAt(10, 4, 4), "\xC8\xCD\xCD\xBC");
    EXPECT_EQ(CharAt(10, 5), ' ');
}

TEST_F(BoxesTest, PopupOpensOverSavedCellsAndRestoresEveryCell) {
    FillPattern();
    const ScreenImage before = platform::Screen.Cells;
    CurrentAttr = 0x07;
    // Here the order is column, row, width, height, unlike DrawBox: the right edge is 21 + 37 - 1
    // = 57 and the bottom row 5 + 4 - 1 = 8.
    OpenPopup(21, 5, 37, 4);
    EXPECT_EQ(CurrentAttr, AttrReverse);
    EXPECT_EQ(CharAt(21, 5), 0xC9);
    EXPECT_EQ(CharAt(57, 5), 0xBB);
    EXPECT_EQ(CharAt(21, 8), 0xC8);
    EXPECT_EQ(CharAt(57, 8), 0xBC);
    EXPECT_EQ(AttrAt(30, 6), AttrReverse);
    // ReadCell takes column then row, while a screen image is indexed by row then column.
    EXPECT_EQ(platform::ReadCell(20, 5), before[5][20]) << "left of the pop-up untouched";
    EXPECT_EQ(platform::ReadCell(58, 8), before[8][58]);
    EXPECT_EQ(platform::ReadCell(30, 9), before[9][30]);
    RestoreRect(21, 5, 37, 4);
    EXPECT_EQ(platform::Screen.Cells, before);
}

TEST_F(BoxesTest, WholeScreenSavedAndRestoredWithRow25) {
    FillPattern();
    const ScreenImage before = platform::Screen.Cells;
    SaveRect(1, 1, 80, 25);
    ClearScreen();
    RestoreRect(1, 1, 80, 25);
    EXPECT_EQ(platform::Screen.Cells, before);
}

TEST_F(BoxesTest, SeparatePopupsCloseInAnyOrder) {
    FillPattern();
    const ScreenImage before = platform::Screen.Cells;
    // The first covers columns 2 to 21, the second 40 to 69. They share no cell, so the one opened
    // first can also be closed first.
    OpenPopup(2, 2, 20, 5);
    OpenPopup(40, 10, 30, 8);
    RestoreRect(2, 2, 20, 5);
    RestoreRect(40, 10, 30, 8);
    EXPECT_EQ(platform::Screen.Cells, before);
}

TEST_F(BoxesTest, SavingOverSavedCellsOverwritesThem) {
    // One buffer for the whole program: a pop-up saved over another one's cells takes
    // their place there, so the first pop-up no longer brings back those cells.
    FillPattern();
    const ScreenImage before = platform::Screen.Cells;
    OpenPopup(10, 5, 30, 8);
    const ScreenImage withFirst = platform::Screen.Cells;
    // The pop-ups share columns 20 to 39 of rows 8 to 12. For those cells the buffer now holds the
    // first pop-up's picture, no longer the pattern.
    OpenPopup(20, 8, 30, 6);
    RestoreRect(20, 8, 30, 6);
    EXPECT_EQ(platform::Screen.Cells, withFirst);
    RestoreRect(10, 5, 30, 8);
    EXPECT_EQ(platform::ReadCell(10, 5), before[5][10]);
    EXPECT_EQ(platform::ReadCell(19, 12), before[12][19]);
    EXPECT_EQ(platform::ReadCell(20, 8), withFirst[8][20]) << "saved by the second pop-up";
    EXPECT_EQ(platform::ReadCell(39, 12), withFirst[12][39]);
    EXPECT_EQ(platform::ReadCell(45, 9), before[9][45]) << "never under the first";
}

TEST_F(BoxesTest, BothRowRoutineSwitchesGiveTheSameCopy) {
    // The switches that chose the PC's copy method keep their values but the terminal's
    // copy is the same cell-exact one.
    FillPattern();
    const ScreenImage before = platform::Screen.Cells;
    DirectScreenOutput = false;
    SnowCheck = true;
    OpenPopup(1, 20, 80, 6);
    RestoreRect(1, 20, 80, 6);
    EXPECT_EQ(platform::Screen.Cells, before);
}

TEST_F(BoxesTest, RectanglesOffTheScreenAreClipped) {
    FillPattern();
    const ScreenImage before = platform::Screen.Cells;
    // The rectangle would end at column 89 and row 31. Its frame is cut at the edge, not squeezed
    // to fit, so column 80 shows a horizontal piece and no corner.
    OpenPopup(70, 22, 20, 10);
    EXPECT_EQ(CharAt(70, 22), 0xC9);
    EXPECT_EQ(CharAt(80, 22), 0xCD);
    RestoreRect(70, 22, 20, 10);
    EXPECT_EQ(platform::Screen.Cells, before);
    SaveRect(-5, -5, 300, 300);
    RestoreRect(-5, -5, 300, 300);
    EXPECT_EQ(platform::Screen.Cells, before);
}

TEST_F(BoxesTest, FullAndShortCardBoxes) {
    CurrentAttr = AttrBackdrop;
    DrawCardBox(14, 2, CardBoxHeight::Short);
    const std::string top = " ┌────┐";
    const std::string face = " │    │";
    // The lengths are in bytes: a box character takes three in UTF-8, so this row's prefix is 19
    // bytes for 7 columns.
    EXPECT_EQ(RowUtf8(14).substr(0, top.size()), top);
    EXPECT_EQ(RowUtf8(15).substr(0, face.size()), face);
    EXPECT_EQ(CharAt(2, 16), ' ') << "the short box has two rows";
    EXPECT_EQ(AttrAt(2, 14), AttrPlain);
    EXPECT_EQ(AttrAt(2, 15), AttrPlain);
    EXPECT_EQ(AttrAt(3, 15), AttrReverse);
    EXPECT_EQ(AttrAt(6, 15), AttrReverse);
    EXPECT_EQ(AttrAt(7, 15), AttrPlain);

    DrawCardBox(16, 2, CardBoxHeight::Full);
    EXPECT_EQ(TextAt(2, 16, 6), "\xDA\xC4\xC4\xC4\xC4\xBF");
    EXPECT_EQ(TextAt(2, 17, 6), "\xB3    \xB3");
    EXPECT_EQ(TextAt(2, 18, 6), "\xB3    \xB3");
    EXPECT_EQ(TextAt(2, 19, 6), "\xC0\xC4\xC4\xC4\xC4\xD9");
    EXPECT_EQ(AttrAt(4, 18), AttrReverse);
    EXPECT_EQ(AttrAt(7, 19), AttrPlain);
    // The backdrop colour set before the first box is not brought back, so a caller must set its
    // own colour again after a card box.
    EXPECT_EQ(CurrentAttr, AttrPlain);
}

} // namespace
} // namespace varnix
