/*
 * Checks the boxes that show a message or ask a question on a text screen of 80 columns and 25
 * rows, and that they put back what they covered. Keys are queued before a box opens, because the
 * call returns once it has read a key it accepts. One frame is recorded per key awaited, so the
 * frame count also tells how many keys were read. Expected positions follow from the length of the
 * text.
 */
#include "dialogues/message_box.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/screen_save.h"
#include "platform/dos_io.h"
#include "tests/dialogues/dialog_test.h"

namespace varnix {
namespace {

constexpr std::uint8_t BoxTopLeft = 0xC9;
constexpr std::uint8_t BoxTopRight = 0xBB;
constexpr std::uint8_t BoxBottomLeft = 0xC8;
constexpr std::uint8_t BoxBottomRight = 0xBC;

// The screen as it stood before a box opened, with a cursor and an attribute of its own.
class MessageBoxes : public testing::DialogConsole {
protected:
    void SetUp() override {
        DialogConsole::SetUp();
        // These two attributes differ from each other and from CurrentAttr, so a mix-up or a
        // missed restore shows in a comparison.
        AttrMessage = 0x4F;
        AttrPrompt = 0x1E;
        FillScreen();
        platform::MoveCursor(7, 4);
        // Hidden at the start, so a box has to show the cursor while it waits and hide it again on
        // closing.
        SetCursorShape(CursorHidden);
        CurrentAttr = 0x2A;
        Original = platform::Screen.Cells;
    }

    void ExpectEverythingPutBack() {
        EXPECT_TRUE(platform::Screen.Cells == Original) << ScreenText();
        EXPECT_EQ(platform::CursorCol(), 7);
        EXPECT_EQ(platform::CursorRow(), 4);
        EXPECT_EQ(GetCursorShape(), CursorHidden);
        EXPECT_EQ(CurrentAttr, 0x2A);
    }

    // The screen at the moment the box starts to close (its bottom row is put back first).
    void CaptureAtClose() {
        Captured = false;
        // The lambda captures nothing and reaches AtClose and Captured because they are static. It
        // copies the screen on the first call alone, as later calls would see rows already put
        // back, and hands on to RestoreRowCells so that the box still closes.
        RestoreRowRoutine = [](int x, int row, int width) {
            if (!Captured) AtClose = platform::Screen.Cells;
            Captured = true;
            RestoreRowCells(x, row, width);
        };
    }

    // The frame corners of a box from (left, top) to (right, bottom) on a shown screen.
    void ExpectFrame(const testing::ScreenFrame& shown, int left, int top, int right, int bottom) {
        EXPECT_EQ(shown.Cells[top][left].Char, BoxTopLeft);
        EXPECT_EQ(shown.Cells[top][right].Char, BoxTopRight);
        EXPECT_EQ(shown.Cells[bottom][left].Char, BoxBottomLeft);
        EXPECT_EQ(shown.Cells[bottom][right].Char, BoxBottomRight);
        EXPECT_EQ(shown.Cells[top][left].Attr, AttrReverse);
        // The cells beside the corners must be unchanged, but a box that touches the screen's
        // edge, such as one in columns 1 to 80, has no neighbour there.
        if (left > 1) {
            EXPECT_EQ(shown.Cells[top][left - 1], Original[top][left - 1]);
        }
        if (right < 80) {
            EXPECT_EQ(shown.Cells[top][right + 1], Original[top][right + 1]);
        }
        if (top > 1) {
            EXPECT_EQ(shown.Cells[top - 1][left], Original[top - 1][left]);
        }
        if (bottom < 25) {
            EXPECT_EQ(shown.Cells[bottom + 1][left], Original[bottom + 1][left]);
        }
    }

    platform::ScreenImage Original;
    static inline platform::ScreenImage AtClose;
    static inline bool Captured = false;
};

TEST(CentreColumn, CentresOnEightyColumnsAndStartsLongTextsAtColumnOne) {
    // The column is (80 - length) / 2 rounded down, but at least 1: 42 gives 19, 77 gives 1, and
    // 80 would give 0.
    const std::vector<std::pair<int, int>> cases = {{0, 40}, {1, 39}, {42, 19}, {24, 28},
                                                    {76, 2}, {77, 1}, {79, 1},  {80, 1}};
    for (auto [length, column] : cases)
        EXPECT_EQ(CentreColumn(std::string(static_cast<std::size_t>(length), 'x')), column)
            << length;
}

TEST(TrimBoth, RemovesBlanksAtBothEndsOnly) {
    // A tab is not a blank here. The bindings are copies, since TrimBoth changes its argument.
    for (auto [text, trimmed] : std::vector<std::pair<std::string, std::string>>{
             {"  A B  ", "A B"}, {"   ", ""}, {"", ""}, {"X", "X"}, {"\tX ", "\tX"}}) {
        TrimBoth(text);
        EXPECT_EQ(text, trimmed);
    }
}

TEST_F(MessageBoxes, MessageIsCentredWithTheKeyPromptAndBeepsOnce) {
    PushChar('q');
    ShowMessage("File not found.", 12);

    ASSERT_EQ(Recorder.Frames.size(), 1u);
    const auto& shown = Shown(0);
    ExpectFrame(shown, 2, 12, 79, 14);
    // Three blanks and a prompt of 24 characters follow the text: 15 + 27 is 42, which starts in
    // column 19, ends in 60 and leaves the cursor in 61.
    const std::string line = "File not found.   Press a key to continue.";
    ASSERT_EQ(line.size(), 42u);
    EXPECT_EQ(ShownText(0, 19, 13, 42), line);
    EXPECT_EQ(ShownText(0, 3, 13, 16), std::string(16, ' '));
    EXPECT_EQ(shown.Cells[13][19].Attr, 0x4F);
    EXPECT_EQ(shown.Cells[13][3].Attr, AttrReverse);
    EXPECT_EQ(shown.CursorShape, NormalCursorShape) << "the cursor waits after the text";
    EXPECT_EQ(shown.CursorX, 61);
    EXPECT_EQ(shown.CursorY, 13);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(KeysLeft(), 0u);
    ExpectEverythingPutBack();
}

TEST_F(MessageBoxes, LongMessageIsCutToEightyCharactersFromColumnOne) {
    PushKeyCode(KeyF1);
    // 60 + 27 is 87 characters, so the last 7 are lost, and the line covers the frame's sides in
    // columns 2 and 79.
    const std::string text(60, 'M');
    ShowMessage(text, 1);
    const std::string line = text + "   Press a key to continue.";
    EXPECT_EQ(ShownRow(0, 2), line.substr(0, 80));
    ExpectEverythingPutBack();
}

TEST_F(MessageBoxes, YesNoQuestionTakesOnlyYNOrEscSilently) {
    const std::string question = "Overwrite existing file [Y/N]? ";
    for (auto [typed, answer] : std::vector<std::pair<char, std::uint8_t>>{
             {'y', 'Y'}, {'Y', 'Y'}, {'n', 'N'}, {'\x1B', KeyEsc}}) {
        Recorder.Frames.clear();
        // Five refused keys, Enter among them, come before the answer and make six frames; frame 5
        // is the screen after the last refusal.
        PushText("x7 ");
        PushKeyCode(KeyF3);
        PushKeyCode(KeyEnter);
        PushChar(typed);
        EXPECT_EQ(AskYesNo(18, question), answer);
        ASSERT_EQ(Recorder.Frames.size(), 6u);
        // The question has 31 characters. With one blank before it and two after, it fills columns
        // 23 to 56, and the cursor waits at 24 + 31 = 55.
        ExpectFrame(Shown(0), 22, 18, 57, 20);
        EXPECT_EQ(ShownText(0, 23, 19, 34), " " + question + "  ");
        EXPECT_EQ(Shown(0).Cells[19][24].Attr, 0x1E);
        EXPECT_EQ(Shown(0).CursorX, 55);
        EXPECT_EQ(Shown(0).CursorShape, NormalCursorShape);
        EXPECT_TRUE(Shown(5).Cells == Shown(0).Cells) << "refused keys are not echoed";
        EXPECT_EQ(Beeps(), 0) << "refused keys are not heard";
        ExpectEverythingPutBack();
    }
}

TEST_F(MessageBoxes, PromptBoxBeepsForRefusedKeysAndShowsTheAnswer) {
    const std::string_view lines[] = {"File: C:\\WORK\\OMAHA.PKR",
                                      "Entries have changed.  Save this file [Y/N]? "};
    PushChar('q');
    PushKeyCode(KeyF1);
    PushChar('n');
    CaptureAtClose();
    // The set holds capitals, yet the typed n matches and comes back as N; q and F1 account for
    // the two beeps.
    EXPECT_EQ(PromptBox(lines, 16, KeySet{'Y', 'N', KeyEsc}), 'N');
    EXPECT_EQ(Beeps(), 2);

    // 45 + 5 = 50 columns from column 15, four rows from row 10.
    ExpectFrame(Shown(0), 15, 10, 64, 13);
    EXPECT_EQ(ShownText(0, 17, 11, 23), "File: C:\\WORK\\OMAHA.PKR");
    EXPECT_EQ(ShownText(0, 17, 12, 45), lines[1]);
    EXPECT_EQ(Shown(0).Cells[12][17].Attr, 0x4F);
    EXPECT_EQ(Shown(0).CursorX, 62);
    EXPECT_EQ(Shown(0).CursorY, 12);
    EXPECT_EQ(AtClose[12][62].Char, 'N') << "the answer stands after the prompt";
    ExpectEverythingPutBack();
}

TEST_F(MessageBoxes, PromptBoxGoesBelowTheHintWithoutRoomAbove) {
    // The boxes above the hint fit a top row of hint - height - 2, as in 16 - 4 - 2 = 10. Hint 5
    // would give -1, so this box opens at 5 + 2 instead.
    PushChar('z');
    EXPECT_EQ(PromptBox({"One", "Two"}, 5, KeySet{}), 0) << "no keys: any key closes it";
    EXPECT_EQ(Beeps(), 0);
    ExpectFrame(Shown(0), 36, 7, 43, 10);
    ExpectEverythingPutBack();

    Recorder.Frames.clear();
    PushKeyCode(KeyEnter);
    CaptureAtClose();
    EXPECT_EQ(PromptBox({" Clear Card(s):", "  Y(es)=All"}, 10, KeySet{KeyEnter, 'Y', 'y'}),
              KeyEnter);
    ExpectFrame(Shown(0), 30, 4, 49, 7);
    EXPECT_TRUE(AtClose == Shown(0).Cells) << "Enter is not printable and is not shown";

    Recorder.Frames.clear();
    PushKeyCode(KeyEsc);
    // 78 + 5 would be 83 columns, so the width stops at 80.
    const std::string wide(78, 'w');
    EXPECT_EQ(PromptBox({wide}, 20, KeySet{KeyEsc}), KeyEsc);
    ExpectFrame(Shown(0), 1, 15, 80, 17);
    ExpectEverythingPutBack();
}

TEST_F(MessageBoxes, CheckIoResultTakesTheCodeAndReportsItOnRow23) {
    // Three of these codes have words of their own; the other two are shown as numbers padded to
    // three places, so 5 gets two blanks before it.
    const std::vector<std::pair<int, std::string>> cases = {
        {platform::IoFileNotFound, "File not found."},
        {platform::IoPathNotFound, "Path not found."},
        {platform::IoDiskFull, "Disk full."},
        {platform::IoAccessDenied, "Input/Output error #  5."},
        {152, "Input/Output error #152."}};
    for (const auto& [code, text] : cases) {
        EXPECT_EQ(IoErrorText(code), text);
        Recorder.Frames.clear();
        const int beeps = Beeps();
        platform::SetIoResult(code);
        PushChar(' ');
        EXPECT_FALSE(CheckIoResult(IoReport::Shown));
        EXPECT_EQ(Beeps() - beeps, 2) << "its own beep and the message's";
        const std::string line = text + "   Press a key to continue.";
        EXPECT_EQ(ShownText(0, CentreColumn(line), 24, static_cast<int>(line.size())), line);
        // The check clears the code it takes, or the next one would report the same error again.
        EXPECT_EQ(platform::PendingIoResult, platform::IoOk);
        ExpectEverythingPutBack();
    }

    platform::SetIoResult(platform::IoFileNotFound);
    EXPECT_FALSE(CheckIoResult(IoReport::Silent)) << "silently";
    EXPECT_EQ(platform::PendingIoResult, platform::IoOk);
    EXPECT_TRUE(CheckIoResult(IoReport::Shown));
    // Frames were cleared in the last round, so a single frame means that neither the silent check
    // nor the good result opened a box. The ten beeps are five rounds of two.
    EXPECT_EQ(Recorder.Frames.size(), 1u);
    EXPECT_EQ(Beeps(), 10);
}

} // namespace
} // namespace varnix
