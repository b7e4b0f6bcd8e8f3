// ProgramInTmux: the fixture of the tests that run the built program in a tmux pane
// (tmux_pane.h): its screens as the pane shows them, the steps that lead to them, and the
// clean shell that every way of ending the program must leave.
//
//     class ResultsInTmux : public varnix::testing::ProgramInTmux {};
//     TEST_F(ResultsInTmux, ...) {
//         ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
//         ASSERT_TRUE(PlayDeals(500));
//         ...
//         ExpectCleanShell(0);
//     }
//
// The test skips, saying so, when tmux is not installed.
#pragma once

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/tmux_pane.h"

namespace varnix::testing {

class ProgramInTmux : public ::testing::Test {
protected:
    void SetUp() override;

    // What the pane shows: the opening notice's prompt, the main menu's last entry, the
    // trials screen's key legend.
    bool NoticeShown() const;
    bool MenuShown() const;
    bool TrialsScreenShown() const;

    // Waits until shown() holds; on failure the message names what was awaited and holds
    // the pane.
    ::testing::AssertionResult WaitForScreen(const std::string& what,
                                             const std::function<bool()>& shown);

    // The program started from the pane's shell (started first, with no environment of the
    // test's own, unless the test started it), up to its opening notice.
    ::testing::AssertionResult StartAtNotice(const std::string& program,
                                             const std::string& arguments = "");
    // On through the notice to the main menu, and with M to the trials screen.
    ::testing::AssertionResult StartAtMenu(const std::string& program);
    ::testing::AssertionResult StartAtTrialsScreen(const std::string& program);
    // On the trials screen: the number of trials entered, a run of that many deals, and the
    // key that acknowledges the deal limit; back at the key legend.
    ::testing::AssertionResult PlayDeals(int deals);

    // Esc back to the main menu, Q there, and the clean shell with exit status 0.
    void EscapeToMenuAndQuit();

    // The program has ended with this exit status and the shell is back: the exit line, the
    // normal screen (not the alternate one), a visible cursor, the keypad in its normal mode,
    // and a prompt that runs a typed command, with the whole pane in the terminal's normal
    // colours and attributes.
    void ExpectCleanShell(int exitCode);

    TmuxPane Pane;
};

} // namespace varnix::testing
