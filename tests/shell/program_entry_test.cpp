#include "shell/program_entry.h"

#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "engine/game_data.h"
#include "platform/screen.h"
#include "reports/report_texts.h"
#include "shell/exit_chain.h"
#include "shell/exit_handler.h"
#include "shell/menu_commands.h"
#include "tests/shell/shell_test.h"
#include "tests/support/screen_recorder.h"
#include "tests/support/temp_tree.h"
#include "viewer/page_texts.h"
#include "workbench/card_picker.h"
#include "workbench/live_panels.h"
#include "workbench/trials_screen.h"

namespace varnix {
namespace {

int PreviousHandlerCalls = 0;
void PreviousHandler() {
    ++PreviousHandlerCalls;
}

class ProgramEntryTest : public testing::ShellConsole {
protected:
    void SetUp() override {
        ShellConsole::SetUp();
        PreviousHandlerCalls = 0;
        ExitProcedure = &PreviousHandler;
    }

    // The state of a run that has been drawing: a hidden cursor in the middle of the
    // screen, colours of its own, text on the last row.
    static void Scribble() {
        SetCursorShape(CursorHidden);
        CurrentAttr = 0x4E;
        platform::MoveCursor(1, 25);
        platform::WriteText("left on the last row");
        platform::MoveCursor(40, 12);
    }

    void ExpectCleanEnd() const {
        EXPECT_FALSE(MainLoopRunning);
        EXPECT_EQ(platform::CursorCol(), 1);
        EXPECT_EQ(platform::CursorRow(), 24);
        EXPECT_EQ(RowText(25), std::string(80, ' '));
        EXPECT_EQ(AttrAt(1, 25), 0x07);
        EXPECT_EQ(AttrAt(80, 25), 0x07);
        EXPECT_EQ(platform::GetCursorShape(), NormalCursorShape);
        EXPECT_TRUE(platform::CursorVisible());
        EXPECT_EQ(CurrentAttr, 0x07);
    }
};

TEST_F(ProgramEntryTest, QuitFromTheMenuEndsTheRunCleanly) {
    PushChar(' '); // the opening notice
    PushChar('q');
    PlayerCount = 0;
    DealsTarget = 0;
    CursorSlot = 7;
    PanelGroup = 2;
    PanelPlayer = 4;
    CardPicker[5].Placed = MarkSet;
    InstallExitHandler();
    StartProgram();
    EXPECT_EQ(PlayerCount, 10);
    EXPECT_EQ(DealsTarget, DealsLimit);
    // The workbench's own start-up state too.
    EXPECT_EQ(CursorSlot, 1);
    EXPECT_EQ(PanelGroup, 1);
    EXPECT_EQ(PanelPlayer, 1);
    EXPECT_EQ(CardPicker, StartCardPicker());
    MainLoop();
    ExpectCleanEnd();
    EXPECT_EQ(KeysLeft(), 0u);
    // Quit put the previous handler back: termination goes on with it alone.
    EXPECT_EQ(ExitProcedure, &PreviousHandler);
    EXPECT_EQ(PreviousHandlerCalls, 0);
}

TEST_F(ProgramEntryTest, EscOnTheMenuQuitsAndTheCursorShapeOfStartUpComesBack) {
    platform::SetCursorShape(0x0B0C); // the shape the terminal had at start
    PushChar(' ');
    PushKeyCode(KeyEsc);
    InstallExitHandler();
    StartProgram();
    MainLoop();
    EXPECT_EQ(NormalCursorShape, 0x0B0C);
    ExpectCleanEnd();
}

TEST_F(ProgramEntryTest, TheExitHandlerRunsOnceWhenQuitComesFirst) {
    InstallExitHandler();
    Scribble();
    ExitHandler(); // the Quit command
    ExpectCleanEnd();
    const int restores = Terminal.Restores;

    // What happens after Quit stays: termination calls only the previous handler.
    Scribble();
    RunExitChain();
    EXPECT_EQ(platform::CursorCol(), 40);
    EXPECT_EQ(CurrentAttr, 0x4E);
    EXPECT_EQ(PreviousHandlerCalls, 1);
    EXPECT_EQ(Terminal.Restores, restores + 1);
    EXPECT_EQ(ExitProcedure, nullptr);

    RunExitChain();
    EXPECT_EQ(PreviousHandlerCalls, 1);
}

TEST_F(ProgramEntryTest, TerminationWithoutQuitRunsTheHandlerThenTheChain) {
    InstallExitHandler();
    Scribble();
    const int presents = Terminal.Presents;
    RunExitChain();
    ExpectCleanEnd();
    EXPECT_EQ(PreviousHandlerCalls, 1);
    // The final screen is shown before the terminal is given back.
    EXPECT_GT(Terminal.Presents, presents);
    EXPECT_EQ(Terminal.ShownCursorY, 24);
    EXPECT_EQ(Terminal.Restores, 1);
}

// A terminal too small for the screen shows the request to enlarge it, wrapped to its width,
// and drops every key; Esc or Ctrl+C there ends the program as Quit does.
TEST_F(ProgramEntryTest, EscOrCtrlCEndsTheProgramWhileTheTerminalIsTooSmall) {
    struct Case {
        int columns, lines;
        std::uint8_t quit;
        std::vector<std::string> request;
    } cases[] = {
        {80,
         24,
         3,
         {"Please enlarge the terminal to 80 x 25 (it is 80 x 24). Esc or Ctrl+C quits."}},
        {40,
         10,
         KeyEsc,
         {"Please enlarge the terminal to 80 x 25", "(it is 40 x 10). Esc or Ctrl+C quits."}},
    };
    for (const Case& c : cases) {
        Terminal.Columns = c.columns;
        Terminal.Lines = c.lines;
        // Without the drop, these would leave the notice, open the trials screen and run.
        PushChar(' ');
        PushChar('m');
        PushKeyCode(KeyF1);
        PushChar(c.quit);
        ExitProcedure = &PreviousHandler;
        InstallExitHandler();
        RunProgram();
        ExpectCleanEnd();
        EXPECT_EQ(KeysLeft(), 0u);
        EXPECT_EQ(ExitProcedure, &PreviousHandler) << "as after Quit";
        EXPECT_EQ(PreviousHandlerCalls, 0);
        for (int y = 1; y <= platform::ScreenHeight; ++y) {
            std::string row;
            for (const platform::Cell& cell : Terminal.Shown[y])
                row += static_cast<char>(cell.Char);
            row.erase(row.find_last_not_of(' ') + 1);
            const std::size_t i = static_cast<std::size_t>(y - 1);
            EXPECT_EQ(row, i < c.request.size() ? c.request[i] : "")
                << c.columns << " x " << c.lines;
        }
    }
}

TEST_F(ProgramEntryTest, LettersWithoutACommandChangeNothing) {
    MainLoopRunning = true;
    Scribble();
    const platform::TextScreen before = platform::Screen;
    for (char letter : {'X', '\0', 'q', 's', '?'}) DispatchCommand(letter);
    EXPECT_EQ(platform::Screen.Cells, before.Cells);
    EXPECT_EQ(platform::CursorCol(), 40);
    EXPECT_TRUE(MainLoopRunning);
    EXPECT_EQ(ExitProcedure, &PreviousHandler);
}

// The main loop over a working directory that holds the information file.
class MenuEntries : public ProgramEntryTest {
protected:
    void SetUp() override {
        ProgramEntryTest::SetUp();
        Tree.Open();
        Tree.MakeFile("VARNIX.INF", "Seven-card stud and other games\n");
        platform::UseTerminal(Recorder);
    }
    void TearDown() override {
        Tree.Close();
        ProgramEntryTest::TearDown();
    }

    // The menu as it stood before key `frame` was read, with the bar on `entry`.
    bool ShowsMenu(std::size_t frame, int entry) const {
        const auto& cells = Recorder.Frames.at(frame).Cells;
        const int barRow = entry == 5 ? 19 : 8 + 2 * entry;
        return cells[1][16].Char == 0xC9 && cells[19][25].Char == 'Q' &&
               cells[barRow][24].Attr == 0x70;
    }
    bool ShowsText(std::size_t frame, std::string_view text) const {
        for (int y = 1; y <= platform::ScreenHeight; ++y) {
            std::string row;
            for (const platform::Cell& cell : Recorder.Frames.at(frame).Cells[y])
                row += static_cast<char>(cell.Char);
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }

    testing::TempTree Tree;
    testing::ScreenRecorder Recorder{Terminal};
};

TEST_F(MenuEntries, EachLetterReachesItsSubsystemAndComesBackToTheMenu) {
    PushChar(' ');
    PushChar('m');
    PushKeyCode(KeyEsc); // leaves the trials screen
    PushChar('r');
    PushChar(' '); // acknowledges the empty report (no deals yet)
    PushChar('s');
    PushKeyCode(KeyEsc); // leaves the notice page before the help
    PushChar('i');
    PushKeyCode(KeyEsc); // leaves the information file
    PushChar('q');
    InstallExitHandler();
    StartProgram();
    MainLoop();
    ExpectCleanEnd();
    EXPECT_EQ(KeysLeft(), 0u);

    ASSERT_EQ(Recorder.Frames.size(), 10u);
    EXPECT_TRUE(ShowsMenu(1, 1));
    EXPECT_FALSE(ShowsMenu(2, 1)); // the trials screen
    EXPECT_TRUE(ShowsMenu(3, 1));
    EXPECT_TRUE(ShowsText(4, EmptyReportMessage));
    EXPECT_TRUE(ShowsMenu(5, 2));
    EXPECT_TRUE(ShowsText(6, NoticePageLines[1]));
    EXPECT_TRUE(ShowsMenu(7, 3));
    EXPECT_TRUE(ShowsText(8, "Seven-card stud and other games"));
    EXPECT_TRUE(ShowsMenu(9, 4));
}

} // namespace
} // namespace varnix
