/*
 * Checks the 80 by 25 text screen kept in memory: writing, clearing, scrolling, the cursor and the
 * window. ReadCell, WriteCell and Row take positions on the whole screen, while MoveCursor,
 * CursorCol and CursorRow count from the corner of the current window; both count from 1. All
 * tests work on the one shared Screen, so the fixture resets it before and after each of them.
 */
#include "platform/screen.h"

#include <gtest/gtest.h>

#include "platform/headless_backend.h"

namespace varnix::platform {
namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override { ResetScreen(); }
    void TearDown() override { ResetScreen(); }

    // The string begins with column 1 at index 0, so substr(76) starts at column 77.
    static std::string Row(int y) { return ScreenRowCodes(y); }
};

TEST_F(ScreenTest, StartsBlankWithTheWholeScreenAsWindow) {
    EXPECT_EQ(ReadCell(1, 1), (Cell{' ', 0x07}));
    EXPECT_EQ(ReadCell(80, 25), (Cell{' ', 0x07}));
    EXPECT_EQ(CursorCol(), 1);
    EXPECT_EQ(CursorRow(), 1);
    EXPECT_TRUE(CursorVisible());
}

TEST_F(ScreenTest, OutputTakesTheCurrentAttributeAndMovesTheCursor) {
    Screen.Attr = 0x1E;
    MoveCursor(79, 25);
    WriteText("ab");
    EXPECT_EQ(ReadCell(79, 25), (Cell{'a', 0x1E}));
    EXPECT_EQ(ReadCell(80, 25), (Cell{'b', 0x1E}));
    // After the last column the cursor rests at 81 and does not move to another row.
    EXPECT_EQ(CursorCol(), 81);
    EXPECT_EQ(CursorRow(), 25);
    // A scroll would have carried the two letters up into row 24.
    EXPECT_EQ(Row(24), std::string(80, ' ')) << "the bottom-right cell does not scroll";
}

TEST_F(ScreenTest, EveryCodeIsAGlyph) {
    MoveCursor(1, 1);
    for (int code = 0; code < 32; ++code) WriteChar(static_cast<std::uint8_t>(code));
    for (int code = 0; code < 32; ++code) EXPECT_EQ(ReadCell(code + 1, 1).Char, code);
    // Had bell, backspace, line feed or carriage return been acted on, 32 codes would not have
    // brought the cursor to column 33.
    EXPECT_EQ(CursorCol(), 33);
    EXPECT_EQ(CursorRow(), 1);
}

TEST_F(ScreenTest, OutputOutsideTheScreenIsDropped) {
    MoveCursor(78, 3);
    WriteText("abcdefgh");
    EXPECT_EQ(Row(3).substr(76), " abc");
    EXPECT_EQ(Row(4), std::string(80, ' ')) << "no wrap";
    MoveCursor(-5, 1);
    WriteText("1234567");
    // Seven characters from column -5 cover -5 to 1, so only the last one lands on the screen.
    EXPECT_EQ(Row(1).substr(0, 2), "7 ");
    MoveCursor(1, 0);
    WriteText("x");
    MoveCursor(1, 26);
    WriteText("x");
    MoveCursor(100000, 100000);
    WriteText("x");
    WriteCell(0, 1, {'x', 7});
    WriteCell(81, 1, {'x', 7});
    EXPECT_EQ(ReadCell(0, 0), Cell{});
    EXPECT_EQ(ReadCell(81, 25), Cell{});
    // Rows 1 and 3 hold the visible parts of the earlier texts; all the others must still be
    // blank.
    for (int y = 2; y <= 25; ++y) {
        if (y == 3) continue;
        EXPECT_EQ(Row(y), std::string(80, ' ')) << y;
    }
}

TEST_F(ScreenTest, WindowCountsPositionsAndClipsOutput) {
    SetWindow(11, 3, 20, 5);
    EXPECT_EQ(CursorCol(), 1);
    EXPECT_EQ(CursorRow(), 1);
    // Column 9, row 2 of this window is column 19, row 4 of the screen. Two letters fit up to the
    // right edge at 20, and the cursor still moves on past the clipped ones.
    MoveCursor(9, 2);
    WriteText("wxyz");
    EXPECT_EQ(Row(4).substr(18, 4), "wx  ");
    EXPECT_EQ(CursorCol(), 13);
    MoveCursor(1, 4); // below the window
    WriteText("no");
    EXPECT_EQ(Row(6), std::string(80, ' '));
}

TEST_F(ScreenTest, ClearingStaysInTheWindow) {
    Screen.Attr = 0x20;
    ClearScreen(); // the whole screen
    Screen.Attr = 0x07;
    MoveCursor(1, 10);
    WriteText(std::string(80, 'a'));
    SetWindow(1, 2, 40, 24);
    Screen.Attr = 0x4F;
    MoveCursor(31, 9);
    ClearToEndOfLine();
    // These are columns 30 to 41: only the ten cells from 31 to the window's edge at 40 were
    // cleared.
    EXPECT_EQ(Row(10).substr(29, 12), "a          a");
    EXPECT_EQ(ReadCell(31, 10).Attr, 0x4F);
    EXPECT_EQ(ReadCell(41, 10).Attr, 0x07);
    EXPECT_EQ(CursorCol(), 31) << "the cursor stays";
    ClearScreen();
    EXPECT_EQ(ReadCell(40, 24), (Cell{' ', 0x4F}));
    EXPECT_EQ(ReadCell(41, 24), (Cell{' ', 0x20}));
    EXPECT_EQ(ReadCell(1, 1), (Cell{' ', 0x20}));
    EXPECT_EQ(ReadCell(1, 25), (Cell{' ', 0x20}));
    EXPECT_EQ(CursorCol(), 1);
    // Screen.CursorY is a position on the whole screen, so the window's first row is 2 here.
    EXPECT_EQ(Screen.CursorY, 2);
}

TEST_F(ScreenTest, InsertAndDeleteLineScrollOnlyTheWindow) {
    for (int y = 1; y <= 25; ++y) {
        MoveCursor(1, y);
        // Each row gets its own letter, A in row 1 to Y in row 25, so that every shift can be
        // seen.
        WriteText(std::string(80, static_cast<char>('A' + y - 1)));
    }
    SetWindow(1, 2, 80, 24);
    MoveCursor(1, 1);
    InsertLine();
    EXPECT_EQ(Row(1), std::string(80, 'A'));
    EXPECT_EQ(Row(2), std::string(80, ' '));
    EXPECT_EQ(Row(3), std::string(80, 'B'));
    EXPECT_EQ(Row(24), std::string(80, 'W')) << "the window's last row is lost";
    EXPECT_EQ(Row(25), std::string(80, 'Y'));
    // The first call removes the inserted blank row and the second removes B, which brings C to
    // row 2 and leaves two blank rows at the bottom.
    DeleteLine();
    DeleteLine();
    EXPECT_EQ(Row(2), std::string(80, 'C'));
    EXPECT_EQ(Row(22), std::string(80, 'W'));
    EXPECT_EQ(Row(23), std::string(80, ' '));
    EXPECT_EQ(Row(24), std::string(80, ' '));
    EXPECT_EQ(Row(25), std::string(80, 'Y'));
}

TEST_F(ScreenTest, WindowOffTheScreenIsIgnored) {
    SetWindow(1, 2, 80, 24);
    // A column of 0, a right edge of 81 and a left edge beyond the right one are each refused as a
    // whole, so the window set first stays.
    SetWindow(0, 1, 80, 25);
    SetWindow(1, 1, 81, 25);
    SetWindow(10, 5, 9, 6);
    EXPECT_EQ(Screen.Window.Top, 2);
    EXPECT_EQ(Screen.Window.Bottom, 24);
    SetFullWindow();
    EXPECT_EQ(Screen.Window.Top, 1);
    EXPECT_EQ(Screen.Window.Right, 80);
}

TEST_F(ScreenTest, CursorShapeBit5OfTheStartLineHides) {
    SetCursorShape(0x2000);
    EXPECT_FALSE(CursorVisible());
    // The start line is the high byte: 0x26 contains 0x20, the hiding bit, along with other bits.
    SetCursorShape(0x2607);
    EXPECT_FALSE(CursorVisible());
    SetCursorShape(0x0007);
    EXPECT_TRUE(CursorVisible());
    EXPECT_EQ(GetCursorShape(), 0x0007);
}

} // namespace
} // namespace varnix::platform
