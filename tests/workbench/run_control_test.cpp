// Runs: the trials entry, the deal limit, the display modes, single step with its marks,
// pause, and the keys that a stopping run drops.
#include <gtest/gtest.h>

#include <string>

#include "console/colours.h"
#include "console/cursor.h"
#include "dialogues/save_dialogues.h"
#include "engine/deal_results.h"
#include "tests/workbench/workbench_test.h"
#include "workbench/check_marks.h"
#include "workbench/live_panels.h"
#include "workbench/message_line.h"
#include "workbench/run_control.h"
#include "workbench/run_state.h"
#include "workbench/trials_entry.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

// Plays scripted key sequences through the trials screen and checks where runs stop, what they
// draw and which keys they take. Apart from the table of typed texts, the tests queue their whole
// sequence before RunWorkbench, then compare the globals and the recorded frames. Shown(n) is the
// frame on screen when key n, counted from 0, was read, so it shows the work of the keys before
// it. Adding or removing a key therefore shifts the later frame numbers. A second argument to
// Press holds the key back until that many deals are done.
class RunControl : public testing::WorkbenchTest {
protected:
    // Queues the typed characters and two Enters, the first opening the question and the second
    // ending it. "25" thus takes keys 0 to 3, and the key queued next is number 4.
    void AskForTrials(std::string_view typed) {
        Press(KeyEnter);
        Type(typed);
        Press(KeyEnter);
    }
    // The check marks of the frame that stand in player p's hole boxes or the community boxes.
    static int MarksOf(const testing::ScreenFrame& frame, int p) {
        int marks = 0;
        for (int i = 1; i <= 8; ++i) {
            // i = 1 to 3 are the player's hole boxes; i = 4 to 8 become BoardSlot + 1 to BoardSlot
            // + 5. The mark stands in the last of a box's four cells, hence X + 3.
            const int s = i <= 3 ? HoleSlot(p, i) : BoardSlot + i - 3;
            marks += frame.Cells[CardSlots[s].Y][CardSlots[s].X + 3].Char == CheckMark;
        }
        return marks;
    }
};

// Spaces around a number are accepted, but a space inside it, an empty text, zero or a number
// above the limit gives DealsLimit. 9999999999 does not fit the 32-bit target, so it must be
// caught before it is narrowed.
TEST_F(RunControl, TrialsFromTheTypedText) {
    const struct {
        const char* Typed;
        std::int32_t Target;
    } cases[] = {{"25", 25},
                 {"1", 1},
                 {"0", DealsLimit},
                 {"2000000001", DealsLimit},
                 {"9999999999", DealsLimit},
                 {"2000000000", DealsLimit},
                 {"", DealsLimit},
                 {"   7", 7},
                 {"12  ", 12},
                 {"1 2", DealsLimit}};
    for (const auto& c : cases) EXPECT_EQ(TrialsFromText(c.Typed), c.Target) << c.Typed;
}

TEST_F(RunControl, TwentyFiveTrialsRunExactlyTwentyFiveDeals) {
    AskForTrials("25");
    Press(KeyF1);
    Press('k'); // the limit message
    RunWorkbench();

    const auto& question = Shown(1);
    EXPECT_EQ(question.Text(2, 25, 36), TrialsQuestion);
    // The question's 36 characters start in column 2 and so end in column 37, where the cursor
    // waits.
    EXPECT_EQ(question.CursorX, 37);
    EXPECT_EQ(Shown(4).Text(42, 8, 10), "        25");
    EXPECT_EQ(Shown(4).Text(1, 25, 78), KeyLegendText);
    EXPECT_EQ(DealsTarget, 25);
    EXPECT_EQ(DealsDone, 25);
    EXPECT_TRUE(ResultsChanged);

    const auto& limit = Shown(5);
    EXPECT_EQ(limit.Deals, 25);
    EXPECT_EQ(limit.Text(1, 25, 66),
              "   Maximum deals completed. Clear totals! Press a key to continue.");
    EXPECT_EQ(limit.Attr(4, 25), 0x70);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_EQ(TextAt(1, 25, 78), KeyLegendText);
    EXPECT_EQ(TextAt(3, 8, 10), "        25");
}

// The first entry has no characters, so its two Enters are keys 0 and 1 and Shown(2) has its
// result. The second takes keys 2 to 5, and Shown(6) shows that Esc accepted the 40.
TEST_F(RunControl, EmptyEntryAndEscGiveTheLargestTarget) {
    DealsTarget = 100;
    AskForTrials("");
    Press(KeyEnter);
    Type("40");
    Press(KeyEsc); // keeps what was typed
    Press(KeyEnter);
    Type("0");
    Press(KeyEnter);
    RunWorkbench();
    EXPECT_EQ(Shown(2).Text(42, 8, 10), "2000000000");
    EXPECT_EQ(Shown(6).Text(42, 8, 10), "        40");
    EXPECT_EQ(DealsTarget, DealsLimit);
}

TEST_F(RunControl, RunAtTheTargetPlaysNoDeal) {
    AskForTrials("10");
    Press(KeyF1);
    Press('k');
    Press(KeyF1); // DealsDone = DealsTarget = 10
    Press('k');
    RunWorkbench();
    // The first entry and run use keys 0 to 5, the second F1 is key 6, and key 7 answers its
    // message. The count is still 10 there, so the target is tested before a deal is played.
    EXPECT_EQ(Shown(7).Deals, 10);
    EXPECT_EQ(Shown(7).Text(4, 25, 38), "Maximum deals completed. Clear totals!");
    EXPECT_EQ(DealsDone, 10);
    EXPECT_EQ(Beeps(), 2);
    EXPECT_EQ(TextAt(1, 25, 78), KeyLegendText);
    EXPECT_EQ(LastShown().CursorX, 3);
    EXPECT_EQ(LastShown().CursorShape, NormalCursorShape);
}

TEST_F(RunControl, InsToModeTwoShowsTheSetupAgainAndClearsTheHandNames) {
    UsePlayers(3);
    PlaceCard(2, "Kd");
    AskForTrials("3");
    Press(KeyF1);
    Press(KeyIns, 1); // mode 1 to 2 after the first deal
    Press('k');
    RunWorkbench();

    EXPECT_EQ(DisplayMode, DisplayModes::Figures);
    const auto& limit = Shown(5);
    ASSERT_EQ(limit.Deals, 3);
    for (int s = 1; s <= 9; ++s)
        EXPECT_EQ(SlotText(limit, s), s == 2 ? "K\x04  " : "    ") << "slot " << s;
    EXPECT_EQ(limit.Text(1, 1, 48), std::string(48, ' '));
    EXPECT_EQ(limit.Attr(1, 1), AttrBackdrop);
}

TEST_F(RunControl, InsFourTimesComesBackToTheModeInUse) {
    DisplayMode = DisplayModes::Counts;
    AskForTrials("6");
    Press(KeyF1);
    for (int deal = 1; deal <= 4; ++deal) Press(KeyIns, deal);
    Press('k');
    RunWorkbench();
    EXPECT_EQ(DisplayMode, DisplayModes::Counts);
    EXPECT_EQ(DealsDone, 6);
}

TEST_F(RunControl, SingleStepMarksTheFiveCardsOfTheMarkedPlayer) {
    UsePlayers(3);
    Press(KeyF1);
    Press(KeyDel, 1);
    Press('+');
    Press('+');
    Press('+');    // past the last player: player 1
    Press('-');    // below player 1: the last player
    Press(KeyDel); // one more deal
    Press('x');    // resumes the run
    Press(KeyF1, 0);
    RunWorkbench();

    // The player marked in frames 2 to 7: Del starts with 1, two pluses give 2 and 3, the third
    // wraps to 1, minus wraps back to 3, and the second Del keeps 3 for the new deal.
    const int expected[] = {1, 2, 3, 1, 3, 3};
    for (int i = 0; i < 6; ++i) {
        const auto& step = Shown(2 + i);
        EXPECT_EQ(CheckMarks(step), 5) << "step " << i;
        // Five marks in the whole frame and five in this player's and the community boxes together
        // prove that no other player's box is marked.
        EXPECT_EQ(MarksOf(step, expected[i]), 5) << "step " << i;
        EXPECT_EQ(step.Text(2, 25, 70), StepMarksOnText);
    }
    const auto& first = Shown(2);
    EXPECT_EQ(first.Deals, 1);
    EXPECT_EQ(Shown(7).Deals, 2);
    // Display mode 1: every dealt card in its box, the hand names above the players.
    for (int s = 1; s <= 9; ++s) EXPECT_NE(SlotText(first, s), "    ") << s;
    for (int s = 31; s <= 35; ++s) EXPECT_NE(SlotText(first, s), "    ") << s;
    EXPECT_EQ(SlotText(first, 10), "    ");
    int winners = 0;
    for (int p = 1; p <= 3; ++p) {
        const std::string name = first.Text(HandNameColumn(p), HandNameRow(p), 10);
        bool known = false;
        for (const char* label : CategoryLabels) known = known || name == label;
        EXPECT_TRUE(known) << name;
        const std::uint8_t attr = first.Attr(HandNameColumn(p), HandNameRow(p));
        EXPECT_TRUE(attr == AttrReverse || attr == AttrBackdrop);
        winners += attr == AttrReverse;
    }
    // At least one name must be in reverse; the test does not ask for exactly one, which leaves
    // room for tied hands.
    EXPECT_GE(winners, 1);
    for (int y = 1; y < LegendRow; ++y) {
        for (int x = 1; x <= 80; ++x) {
            if (first.Cells[y][x].Char == CheckMark) {
                EXPECT_EQ(first.Cells[y][x].Attr, 0xFE);
            }
        }
    }
    EXPECT_EQ(MarkedPlayer, 3);
    EXPECT_EQ(CheckMarks(LastShown()), 0);
    // Two deals were stepped, and the resumed run plays a third before it sees F1.
    EXPECT_EQ(DealsDone, 3);
    EXPECT_EQ(HandNames[1], std::string(10, ' ')); // cleared by the stop
}

TEST_F(RunControl, MarksOffThenPlusResumesTheRun) {
    ColourDisplay = false;
    Press(KeyF1);
    Press(KeyDel, 1);
    Press(KeyF9);
    Press('+'); // marks off: resumes
    Press(KeyF1, 0);
    RunWorkbench();

    EXPECT_EQ(CheckMarks(Shown(2)), 5);
    for (int y = 1; y < LegendRow; ++y) {
        for (int x = 1; x <= 80; ++x) {
            if (Shown(2).Cells[y][x].Char == CheckMark) {
                EXPECT_EQ(Shown(2).Cells[y][x].Attr, AttrReverse | BlinkBit);
            }
        }
    }
    EXPECT_EQ(CheckMarks(Shown(3)), 0);
    const int length = static_cast<int>(StepMarksOffText.size());
    EXPECT_EQ(Shown(3).Text(2, 25, length), StepMarksOffText);
    // The blanks reach from the end of the text to column 80, so nothing of a longer message drawn
    // earlier may remain.
    EXPECT_EQ(Shown(3).Text(2 + length, 25, 79 - length), std::string(79 - length, ' '));
    EXPECT_EQ(DealsDone, 2); // one more deal after the resume, then F1
    EXPECT_FALSE(MarkOn);
}

TEST_F(RunControl, KeysWaitingWhenTheRunStopsAreDropped) {
    Press(KeyF1);
    Press(KeyF1, 5);
    Press(KeyRight, 5);
    Press(KeyIns, 5);
    RunWorkbench();
    EXPECT_EQ(DealsDone, 5);
    // A Right that outlived the run would have put a card into slot 1.
    EXPECT_EQ(SlotText(1), "    ");
    EXPECT_EQ(Beeps(), 0); // Ins with ten players would beep
    EXPECT_TRUE(Keys.Presses.empty());
}

TEST_F(RunControl, SpacePausesUntilAKey) {
    UsePlayers(2);
    Press(KeyF1);
    Press(' ', 3);
    Press('q');
    Press(KeyF1, 0);
    RunWorkbench();

    const auto& pause = Shown(2);
    EXPECT_EQ(pause.Deals, 3);
    EXPECT_EQ(pause.Text(1, 25, 19), " Any key continues ");
    // With two players every deal is a win or a loss for player 1, so his two counts must add up
    // to the 3 deals played.
    EXPECT_EQ(std::stoi(pause.Text(6, 20, 10)) + std::stoi(pause.Text(6, 21, 10)), 3);
    // F1 with count 0 is ready at once, yet the run plays one deal after the pause before it
    // stops: 3 + 1.
    EXPECT_EQ(DealsDone, 4);
}

// The key that ends a pause only continues the run: Esc there does not leave the trials screen
// once the run stops.
TEST_F(RunControl, EscEndingAPauseKeepsTheTrialsScreen) {
    Press(KeyF1);
    Press(' ', 3);
    Press(KeyEsc);
    Press(KeyF1, 0);
    Press(KeyRight); // still on the trials screen: the Two of hearts in slot 1
    RunWorkbench();
    EXPECT_EQ(DealsDone, 4);
    EXPECT_EQ(SlotText(1), "2\x03  ");
    // An empty queue shows that the Right after the run was read too, not left behind by an early
    // exit.
    EXPECT_TRUE(Keys.Presses.empty());
}

TEST_F(RunControl, RunStatusLineAndTheScreenAfterTheRun) {
    PlaceCard(31, "Ah");
    Press(KeyF1);
    // Read while the run is on, so it must not move the cursor: CursorSlot is still 1 at the end.
    Press(KeyDown, 0);
    Press(KeyF1, 2);
    RunWorkbench();
    EXPECT_EQ(Shown(1).Text(1, 25, 56), " " + std::string(RunStatusText) + " ");
    EXPECT_EQ(Shown(1).Attr(1, 25), AttrReverse);
    EXPECT_EQ(SlotText(31), "A\x03  ");
    // Slot 32 held only dealt cards and is blanked after the run, while the Ace fixed in slot 31
    // stays on screen and keeps its mark in FixedBoard.
    EXPECT_EQ(SlotText(32), "    ");
    EXPECT_EQ(SlotText(1), "    ");
    EXPECT_EQ(CursorSlot, 1);
    EXPECT_EQ(LastShown().CursorShape, NormalCursorShape);
    EXPECT_EQ(FixedBoard[1].BoardMark, MarkSet);
}

} // namespace
} // namespace varnix
