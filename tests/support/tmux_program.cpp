/*
 * Leads the program from screen to screen by sending a key and then waiting until text at a fixed
 * place shows that the next screen is up, so that no key is sent too early. The start steps build
 * on one another: the trials screen is reached through the menu, and the menu through the notice.
 * Each step hands back the first failure together with the pane's contents. ExpectCleanShell comes
 * last, once the program has been told to end.
 */
#include "tests/support/tmux_program.h"

#include <filesystem>

namespace varnix::testing {

void ProgramInTmux::SetUp() {
    // The skip returns from SetUp, and the test body is then not run; the same holds for the fatal
    // failure below.
    if (!TmuxPane::Available()) GTEST_SKIP() << "tmux is not installed: terminal test skipped";
    ASSERT_FALSE(Pane.Work.empty()) << "no temporary directory for the pane";
}

bool ProgramInTmux::NoticeShown() const {
    // The length must match the literal, here 25 characters, or the comparison can never hold.
    return Pane.Text(32, 24, 25) == " Press a key to continue.";
}

bool ProgramInTmux::MenuShown() const {
    return Pane.Text(24, 19, 19) == " Quit for the Night";
}

bool ProgramInTmux::TrialsScreenShown() const {
    return Pane.Text(1, 25, 20) == " F1=Start  Esc=Exit ";
}

::testing::AssertionResult ProgramInTmux::WaitForScreen(const std::string& what,
                                                        const std::function<bool()>& shown) {
    if (Pane.WaitFor(shown)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the pane does not show " << what << ":\n"
                                         << Pane.Screen();
}

::testing::AssertionResult ProgramInTmux::StartAtNotice(const std::string& program,
                                                        const std::string& arguments) {
    // Checked first because the shell would merely print an error for a missing program, and the
    // failure would surface only at the wait's deadline.
    if (!std::filesystem::exists(program))
        return ::testing::AssertionFailure() << "the program is not built: " << program;
    if (!Pane.StartProgram(program, arguments))
        return ::testing::AssertionFailure() << "tmux could not start the program:\n"
                                             << Pane.Screen();
    return WaitForScreen("the opening notice", [&] { return NoticeShown(); });
}

::testing::AssertionResult ProgramInTmux::StartAtMenu(const std::string& program) {
    if (auto started = StartAtNotice(program); !started) return started;
    if (!Pane.Keys("Space")) return ::testing::AssertionFailure() << "send-keys failed";
    return WaitForScreen("the main menu", [&] { return MenuShown(); });
}

::testing::AssertionResult ProgramInTmux::StartAtTrialsScreen(const std::string& program) {
    if (auto started = StartAtMenu(program); !started) return started;
    if (!Pane.Keys("m")) return ::testing::AssertionFailure() << "send-keys failed";
    return WaitForScreen("the trials screen", [&] { return TrialsScreenShown(); });
}

::testing::AssertionResult ProgramInTmux::PlayDeals(int deals) {
    if (!Pane.Keys("Enter")) return ::testing::AssertionFailure() << "send-keys failed";
    if (auto asked = WaitForScreen(
            "the trials entry",
            [&] { return Pane.Text(2, 25, 34) == "Enter the number of trials to run:"; });
        !asked)
        return asked;
    // Enter ends the number and F1 starts the run.
    if (!Pane.Type(std::to_string(deals)) || !Pane.Keys("Enter F1"))
        return ::testing::AssertionFailure() << "send-keys failed";
    if (auto limit = WaitForScreen(
            "the deal limit message",
            [&] { return Pane.Text(4, 25, 38) == "Maximum deals completed. Clear totals!"; });
        !limit)
        return limit;
    if (!Pane.Keys("Space")) return ::testing::AssertionFailure() << "send-keys failed";
    // Legend, prompt and limit message share row 25, so seeing the legend again proves that the
    // message has gone.
    return WaitForScreen("the key legend after the run", [&] { return TrialsScreenShown(); });
}

void ProgramInTmux::EscapeToMenuAndQuit() {
    // A failed ASSERT leaves only this function; the calling test carries on after it.
    ASSERT_TRUE(Pane.Keys("Escape"));
    ASSERT_TRUE(WaitForScreen("the main menu", [&] { return MenuShown(); }));
    ASSERT_TRUE(Pane.Keys("q"));
    ExpectCleanShell(0);
}

void ProgramInTmux::ExpectCleanShell(int exitCode) {
    const std::string exitLine = "exit=" + std::to_string(exitCode);
    // The exit file comes first, as it proves the program has ended; the terminal's modes are
    // queried only after the exit line is on the screen.
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.ExitCode().has_value(); }))
        << "the program did not end:\n"
        << Pane.Screen();
    EXPECT_EQ(Pane.ExitCode(), exitCode);
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.HasLine(exitLine); })) << Pane.Screen();
    EXPECT_EQ(Pane.Format("#{alternate_on}"), "0");
    EXPECT_EQ(Pane.Format("#{cursor_flag}"), "1");
    EXPECT_EQ(Pane.Format("#{keypad_cursor_flag}"), "0");
    ASSERT_TRUE(Pane.TypeLine("echo the shell answers"));
    // HasLine compares whole rows, so the typed command behind its "$ " prompt does not match,
    // only the output of echo.
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.HasLine("the shell answers"); })) << Pane.Screen();
    for (int y = 1; y <= Pane.Height; ++y) {
        for (int x = 1; x <= Pane.Width; ++x) {
            const PaneCell cell = Pane.At(x, y);
            // ASSERT stops at the first bad cell; EXPECT could repeat the screen for up to 2000
            // cells at 80 x 25.
            ASSERT_TRUE(cell.Normal())
                << "column " << x << " of row " << y << " is not in the normal colours (colour "
                << cell.Fore << " on " << cell.Back << ")\n"
                << Pane.Screen();
        }
    }
}

} // namespace varnix::testing
