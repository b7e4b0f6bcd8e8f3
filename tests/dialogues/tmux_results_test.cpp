// Results files in a real terminal: a run saved with F2 under a typed name, the program ended
// and started again in the same working directory, and the file loaded with F4 through the
// directory browser (tests/support/tmux_program.h).
#include <array>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/tmux_program.h"

namespace varnix {
namespace {

using ResultsInTmux = testing::ProgramInTmux;

// The deals line and the five rows of the live panel, as the pane shows them.
std::array<std::string, 6> Figures(const testing::TmuxPane& pane) {
    return {pane.Line(8),  pane.Line(20), pane.Line(21),
            pane.Line(22), pane.Line(23), pane.Line(24)};
}

TEST_F(ResultsInTmux, SavedRunLoadsThroughTheBrowserAfterARestart) {
    ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
    ASSERT_TRUE(Pane.Keys("Right")); // the Two of hearts on player 1's first card
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.Text(3, 3, 3) == "2♥ "; })) << Pane.Screen();
    ASSERT_TRUE(PlayDeals(500));
    const std::array<std::string, 6> played = Figures(Pane);
    ASSERT_EQ(Pane.Text(3, 8, 10), "       500");

    // F2: the name entry offers the start-up directory's OMAHA.PKR; Ctrl+Y empties it.
    ASSERT_TRUE(Pane.Keys("F2"));
    ASSERT_TRUE(WaitForScreen("the name entry to save", [&] {
        return Pane.Text(7, 19, 29) == "Enter [filename.PKR] to Save:" &&
               Pane.Line(20).find("\\OMAHA.PKR ") != std::string::npos;
    }));
    ASSERT_TRUE(Pane.Keys("C-y"));
    ASSERT_TRUE(Pane.Type("run1"));
    ASSERT_TRUE(Pane.Keys("Enter"));
    const std::filesystem::path saved = Pane.Work / "RUN1.PKR";
    // The pop-up gone, the screen as before it.
    ASSERT_TRUE(WaitForScreen("the trials screen after the save", [&] {
        return std::filesystem::exists(saved) && Figures(Pane) == played;
    }));
    EXPECT_EQ(std::filesystem::file_size(saved), 3924u);

    ASSERT_NO_FATAL_FAILURE(EscapeToMenuAndQuit());

    // A new run of the program starts with nothing played.
    ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
    EXPECT_EQ(Pane.Text(3, 8, 10), "         0");
    EXPECT_EQ(Pane.Text(3, 3, 3), "   ");

    // F4, F2 in the name entry: the browser over *.PKR lists the saved file.
    ASSERT_TRUE(Pane.Keys("F4"));
    ASSERT_TRUE(WaitForScreen("the name entry to load", [&] {
        return Pane.Text(7, 19, 29) == "Enter [filename.PKR] to Load:";
    }));
    ASSERT_TRUE(Pane.Keys("F2"));
    ASSERT_TRUE(WaitForScreen("the browser's mask entry with *.PKR", [&] {
        return Pane.Text(3, 3, 38) == "Press ◄─┘ or enter new directory mask." &&
               Pane.Text(18, 4, 6) == "*.PKR ";
    }));
    ASSERT_TRUE(Pane.Keys("Enter"));
    ASSERT_TRUE(WaitForScreen("the listing", [&] { return Pane.Text(3, 14, 8) == "1 Files,"; }));
    EXPECT_EQ(Pane.Text(3, 3, 19), "Directory of: *.PKR");
    EXPECT_EQ(Pane.Text(2, 4, 21), "RUN1     PKR     3924");
    ASSERT_TRUE(Pane.Keys("Enter"));
    ASSERT_TRUE(WaitForScreen("the picked name in the name entry",
                              [&] { return Pane.Text(7, 20, 9) == "RUN1.PKR "; }));
    ASSERT_TRUE(Pane.Keys("Enter"));

    // The loaded file shows the same deals, panel figures and fixed card.
    ASSERT_TRUE(WaitForScreen("the loaded figures", [&] { return Figures(Pane) == played; }));
    EXPECT_EQ(Pane.Text(3, 3, 3), "2♥ ");
    EXPECT_TRUE(TrialsScreenShown());

    EscapeToMenuAndQuit();
}

} // namespace
} // namespace varnix
