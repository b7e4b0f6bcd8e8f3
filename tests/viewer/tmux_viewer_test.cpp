// The help viewer in a real terminal: the program runs in a detached tmux pane of 80 x 25
// (tests/support/tmux_program.h), in a working directory of its own that holds the help file,
// with the printer's output going to a file. The test types with send-keys and reads the pane
// with capture-pane.
#include <signal.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/child_processes.h"
#include "tests/support/tmux_program.h"

namespace varnix {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

using TmuxViewer = testing::ProgramInTmux;

// The help line as the pane shows it: without trailing blanks.
std::string Shown(const std::string& line) {
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

bool WaitForRow(testing::TmuxPane& pane, int y, const std::string& start) {
    return pane.WaitFor([&] { return pane.Line(y).starts_with(start); });
}

TEST_F(TmuxViewer, HelpFromTheMenuScrollsPrintsAndLeaves) {
    fs::copy_file(fs::path(VARNIX_SOURCE_DIR) / "data" / "VARNIX.HLP", Pane.Work / "VARNIX.HLP");
    const std::vector<std::string> help = SplitLines(ReadAll(Pane.Work / "VARNIX.HLP"));
    const fs::path paper = Pane.Base / "PAPER.OUT";
    ASSERT_TRUE(Pane.StartShell("VARNIX_PRINTER=" + testing::ShellQuoted(paper.string())));
    ASSERT_TRUE(StartAtMenu(VARNIX_PROGRAM));

    // S: the notice page, then the help from its first line.
    ASSERT_TRUE(Pane.Keys("s"));
    ASSERT_TRUE(WaitForRow(Pane, 23, "          Press a key to continue.")) << "no notice page:\n"
                                                                            << Pane.Screen();
    ASSERT_TRUE(Pane.Keys("Space"));
    ASSERT_TRUE(WaitForRow(Pane, 1, " Help")) << Pane.Screen();
    ASSERT_TRUE(WaitForRow(Pane, 2, Shown(help[0]))) << Pane.Screen();
    ASSERT_TRUE(WaitForRow(Pane, 25, " Esc=Exit ↑↓/Up/Dn=Scroll F9=Print all  Command:"))
        << Pane.Line(25);
    EXPECT_EQ(Shown(Pane.Line(24)), Shown(help[22]));

    // A line at a time, a page at a time, and back to the top.
    ASSERT_TRUE(Pane.Keys("Down"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Shown(Pane.Line(24)) == Shown(help[23]); }))
        << Pane.Screen();
    EXPECT_EQ(Shown(Pane.Line(2)), Shown(help[1]));
    ASSERT_TRUE(Pane.Keys("NPage"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Shown(Pane.Line(2)) == Shown(help[24]); }))
        << Pane.Screen();
    ASSERT_TRUE(Pane.Keys("PPage"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Shown(Pane.Line(2)) == Shown(help[1]); }))
        << Pane.Screen();
    ASSERT_TRUE(Pane.Keys("Up"));
    ASSERT_TRUE(Pane.WaitFor([&] { return Shown(Pane.Line(2)) == Shown(help[0]); }))
        << Pane.Screen();
    ASSERT_TRUE(Pane.Keys("Up"));
    ASSERT_TRUE(Pane.WaitFor([&] {
        return Pane.Line(25).find("Top of file!") != std::string::npos;
    })) << Pane.Screen();
    const std::string before = Pane.Screen();

    // F9 prints the whole help: 54 lines a page under "Page # n", each page ended by a form
    // feed, the screen's glyphs as plain characters.
    ASSERT_TRUE(Pane.Keys("F9"));
    const int lines = static_cast<int>(help.size()) - (help.back().empty() ? 1 : 0);
    const int pages = (lines + 53) / 54;
    const std::string lastHeader = "\r\n\r\nPage # " + std::to_string(pages) + "\r\n\r\n";
    ASSERT_TRUE(Pane.WaitFor([&] {
        const std::string printed = ReadAll(paper);
        return printed.find(lastHeader) != std::string::npos && printed.ends_with("\f");
    })) << "printed:\n"
        << ReadAll(paper);
    const std::string printed = ReadAll(paper);
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\f'), pages);
    std::size_t lineEnds = 0;
    for (std::size_t at = printed.find("\r\n"); at != std::string::npos;
         at = printed.find("\r\n", at + 2))
        ++lineEnds;
    EXPECT_EQ(lineEnds, static_cast<std::size_t>(lines + 4 * pages));
    EXPECT_TRUE(printed.starts_with("\r\n\r\nPage # 1\r\n\r\n" + help[0] + "\r\n"));
    EXPECT_NE(printed.find("<-|"), std::string::npos);
    // Only the check mark has no plain form in the viewer's printing.
    const auto unprintable = std::find_if(printed.begin(), printed.end(), [](char c) {
        const auto code = static_cast<unsigned char>(c);
        return !(code == '\r' || code == '\n' || code == '\f' || (code >= 32 && code < 127) ||
                 code == 251);
    });
    EXPECT_EQ(unprintable, printed.end())
        << "byte " << int{static_cast<unsigned char>(*unprintable)} << " at "
        << unprintable - printed.begin();
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.Screen() == before; }))
        << "the viewer's screen is not as before printing:\n"
        << Pane.Screen();

    // Esc back to the menu, Q ends the program.
    EscapeToMenuAndQuit();
}

// A print command that takes nothing: the help waits in its pipe. The viewer stays responsive
// (Esc asks the stop question at once); a first Y leaves the printer its wait to take the end
// of the job, a second ends the command with everything it started, and so does SIGTERM to the
// program during a second job.
TEST_F(TmuxViewer, PrintCommandThatTakesNothingCanBeStopped) {
    fs::copy_file(fs::path(VARNIX_SOURCE_DIR) / "data" / "VARNIX.HLP", Pane.Work / "VARNIX.HLP");
    const fs::path pidFile = Pane.Base / "sleep.pid";
    ASSERT_TRUE(
        Pane.StartShell("VARNIX_PRINTER=" +
                        testing::ShellQuoted("|sleep 100 & echo $! > " +
                                             testing::ShellQuoted(pidFile.string()) + "; wait")));
    ASSERT_TRUE(StartAtMenu(VARNIX_PROGRAM));
    ASSERT_TRUE(Pane.Keys("s"));
    ASSERT_TRUE(WaitForRow(Pane, 23, "          Press a key to continue.")) << Pane.Screen();
    ASSERT_TRUE(Pane.Keys("Space"));
    ASSERT_TRUE(WaitForRow(Pane, 1, " Help")) << Pane.Screen();
    ASSERT_TRUE(WaitForRow(Pane, 25, " Esc=Exit")) << Pane.Screen();
    const std::string before = Pane.Screen();

    const auto printingShown = [&] {
        return Pane.Shows(24, 15, "Printing.  Press 'Esc' to stop.");
    };
    ASSERT_TRUE(Pane.Keys("F9"));
    ASSERT_TRUE(WaitForScreen("the printing pop-up", printingShown));
    const pid_t first = testing::ProcessIdWrittenTo(pidFile.string());
    ASSERT_GT(first, 0);
    const auto questionShown = [&] { return Pane.Shows(24, 16, "Stop printing [Y/N]?"); };
    ASSERT_TRUE(Pane.Keys("Escape"));
    ASSERT_TRUE(WaitForScreen("the stop question", questionShown));
    ASSERT_TRUE(Pane.Keys("y"));
    ASSERT_TRUE(WaitForScreen("the printing pop-up without the question",
                              [&] { return printingShown() && !questionShown(); }));
    ASSERT_TRUE(Pane.Keys("Escape"));
    ASSERT_TRUE(WaitForScreen("the stop question again", questionShown));
    ASSERT_TRUE(Pane.Keys("y"));
    ASSERT_TRUE(WaitForScreen("the viewer as before", [&] { return Pane.Screen() == before; }));
    EXPECT_TRUE(testing::ProcessEnds(first));

    fs::remove(pidFile);
    ASSERT_TRUE(Pane.Keys("F9"));
    ASSERT_TRUE(WaitForScreen("the printing pop-up", printingShown));
    const pid_t second = testing::ProcessIdWrittenTo(pidFile.string());
    ASSERT_GT(second, 0);
    ASSERT_EQ(::kill(Pane.ProgramPid(), SIGTERM), 0);
    ExpectCleanShell(128 + SIGTERM);
    EXPECT_TRUE(testing::ProcessEnds(second));
}

} // namespace
} // namespace varnix
