// The real program in a real terminal: varnix runs from a shell in a detached tmux pane of
// 80 x 25 (tests/support/tmux_program.h); the test types with send-keys and reads the pane
// with capture-pane, polling until a deadline.
#include <csignal>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/tmux_program.h"

namespace varnix {
namespace {

using ProgramInTmux = testing::ProgramInTmux;
using testing::Repeated;

TEST_F(ProgramInTmux, NoticeThenMenuThenQuitGivesACleanShell) {
    ASSERT_TRUE(StartAtNotice(VARNIX_PROGRAM));

    // Seven cards in each fanned row, the notice box over the lower right.
    const std::string cardTops = Repeated("┌──────┐", 7);
    for (int y = 3; y <= 13; y += 2) EXPECT_EQ(Pane.Text(12, y, 56), cardTops) << "row " << y;
    EXPECT_EQ(Pane.Text(12, 16, 16), "│░░░░░░││░░░░░░│");
    EXPECT_EQ(Pane.Text(28, 15, 1), "╔");
    EXPECT_EQ(Pane.Text(77, 23, 1), "╝");
    EXPECT_EQ(Pane.Text(29, 20, 11), "    Notice:");
    EXPECT_TRUE(Pane.At(33, 20).Blink);
    EXPECT_FALSE(Pane.At(40, 20).Blink);
    EXPECT_EQ(Pane.At(1, 1).Back, 2);  // the green table
    EXPECT_EQ(Pane.At(13, 8).Back, 7); // a face-up card's grey face

    ASSERT_TRUE(Pane.Keys("Space"));
    ASSERT_TRUE(WaitForScreen("the main menu", [&] { return MenuShown(); }));
    EXPECT_EQ(Pane.Text(16, 1, 1), "╔");
    EXPECT_EQ(Pane.Text(63, 6, 1), "╝");
    EXPECT_EQ(Pane.Text(22, 9, 37), "╔" + Repeated("═", 35) + "╗");
    EXPECT_EQ(Pane.Text(22, 17, 37), "╚" + Repeated("═", 35) + "╝");
    for (int y = 10; y <= 16; ++y) {
        EXPECT_EQ(Pane.Text(22, y, 1), "║") << "row " << y;
        EXPECT_EQ(Pane.Text(58, y, 1), "║") << "row " << y;
    }
    EXPECT_EQ(Pane.Text(24, 10, 20), " Monte Carlo Trials ");
    EXPECT_EQ(Pane.Text(24, 12, 8), " Reports");
    EXPECT_EQ(Pane.Text(24, 14, 33), " See License / Help for Analyzer ");
    EXPECT_EQ(Pane.Text(24, 16, 32), " Info on Other Analyzers / Games");
    EXPECT_EQ(Pane.At(30, 10).Back, 7); // the bar: black on grey
    EXPECT_EQ(Pane.At(30, 12).Back, 2);
    EXPECT_LE(Pane.At(30, 19).Back, 0); // Quit, on black below the box

    ASSERT_TRUE(Pane.Keys("q"));
    ExpectCleanShell(0);
}

TEST_F(ProgramInTmux, TermSignalLeavesTheTerminalUsable) {
    ASSERT_TRUE(StartAtMenu(VARNIX_PROGRAM));
    const pid_t pid = Pane.ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, SIGTERM), 0);
    ExpectCleanShell(128 + SIGTERM);
}

// A terminal description without cursor addressing cannot show the screen, nor can a type
// that has none: each is refused with a message that says which, and nothing is drawn.
TEST_F(ProgramInTmux, TerminalTypesThatCannotShowTheScreenAreRefused) {
    struct Case {
        std::string term;
        std::string message;
    } cases[] = {
        {"dumb", "varnix: the terminal type \"dumb\" has no cursor addressing, which the full "
                 "screen needs (set TERM to the terminal's type)"},
        {"no-such-terminal", "varnix: the terminal type \"no-such-terminal\" is not known"},
    };
    for (const Case& c : cases) {
        testing::TmuxPane pane(200, 25); // the message on one row
        ASSERT_TRUE(pane.StartShell("TERM=" + c.term));
        ASSERT_TRUE(pane.StartProgram(VARNIX_PROGRAM));
        ASSERT_TRUE(pane.WaitFor([&] { return pane.ExitCode().has_value(); })) << pane.Screen();
        EXPECT_EQ(pane.ExitCode(), 1) << c.term;
        ASSERT_TRUE(pane.WaitFor([&] { return pane.HasLine("exit=1"); })) << pane.Screen();
        // The command line, the message and the exit line: nothing else was written.
        EXPECT_EQ(pane.Line(pane.LineOf("exit=1") - 1), c.message) << pane.Screen();
        // The command line may wrap at any column, a blank included: its rows are read as one
        // text without blanks.
        std::string command;
        for (int y = 1; y <= pane.LineOf("exit=1") - 2; ++y) command += pane.Line(y);
        std::erase(command, ' ');
        EXPECT_TRUE(command.ends_with("cat../program.exit")) << pane.Screen();
    }
}

// An 80 x 24 terminal shows the request to enlarge it and drops the keys; Ctrl+C there ends
// the program as Quit does.
TEST_F(ProgramInTmux, CtrlCEndsTheProgramOnATerminalOfTwentyFourRows) {
    ASSERT_TRUE(StartAtMenu(VARNIX_PROGRAM));
    const auto requestShown = [&] {
        return Pane.Line(1) ==
               "Please enlarge the terminal to 80 x 25 (it is 80 x 24). Esc or Ctrl+C quits.";
    };
    ASSERT_TRUE(Pane.Resize(80, 24));
    ASSERT_TRUE(WaitForScreen("the request to enlarge the terminal", requestShown));
    ASSERT_TRUE(Pane.Keys("m"));
    ASSERT_TRUE(Pane.Resize(80, 25));
    ASSERT_TRUE(WaitForScreen("the main menu again", [&] { return MenuShown(); }));
    ASSERT_TRUE(Pane.Resize(80, 24));
    ASSERT_TRUE(WaitForScreen("the request to enlarge the terminal", requestShown));
    ASSERT_TRUE(Pane.Keys("C-c"));
    ExpectCleanShell(0);
}

// At 40 x 10 the request is wrapped to the width; Esc there ends the program even during a run
// on every processor (display mode 4).
TEST_F(ProgramInTmux, EscEndsARunOnANarrowTerminal) {
    ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
    ASSERT_TRUE(Pane.Keys("F1"));
    ASSERT_TRUE(Pane.Keys("IC IC IC"));
    ASSERT_TRUE(Pane.Resize(40, 10));
    ASSERT_TRUE(WaitForScreen("the request wrapped to 40 columns", [&] {
        return Pane.Line(1) == "Please enlarge the terminal to 80 x 25" &&
               Pane.Line(2) == "(it is 40 x 10). Esc or Ctrl+C quits.";
    }));
    ASSERT_TRUE(Pane.Keys("Escape"));
    ExpectCleanShell(0);
}

// The give-back sequences of a terminal whose description asks for padding (vt100's "$<2>")
// reach the terminal with the padding expanded, never as text. (A vt100 has no alternate
// screen, so the menu stays on the screen above the exit line.)
TEST_F(ProgramInTmux, PaddingOfTheTerminalDescriptionIsNotPrinted) {
    ASSERT_TRUE(Pane.StartShell("TERM=vt100"));
    ASSERT_TRUE(StartAtMenu(VARNIX_PROGRAM));
    ASSERT_TRUE(Pane.Keys("q"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.HasLine("exit=0"); })) << Pane.Screen();
    ASSERT_TRUE(Pane.TypeLine("echo the shell answers"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.HasLine("the shell answers"); })) << Pane.Screen();
    EXPECT_EQ(Pane.Screen().find("$<"), std::string::npos) << Pane.Screen();
    EXPECT_EQ(Pane.Format("#{cursor_flag} #{keypad_cursor_flag}"), "1 0");
}

TEST_F(ProgramInTmux, NoColorGivesTheMonochromeLook) {
    ASSERT_TRUE(Pane.StartShell("NO_COLOR=1"));
    ASSERT_TRUE(StartAtNotice(VARNIX_PROGRAM));
    EXPECT_TRUE(Pane.At(1, 1).Plain()); // no green table
    ASSERT_TRUE(Pane.Keys("Space"));
    ASSERT_TRUE(WaitForScreen("the main menu", [&] { return MenuShown(); }));
    EXPECT_TRUE(Pane.At(30, 2).Plain());  // the title box
    EXPECT_TRUE(Pane.At(30, 12).Plain()); // an entry
    EXPECT_TRUE(Pane.At(30, 10).Reverse); // the bar
    ASSERT_TRUE(Pane.Keys("Escape"));
    ExpectCleanShell(0);
}

} // namespace
} // namespace varnix
