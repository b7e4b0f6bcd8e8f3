// The reports in a real terminal: a run on the trials screen, F5 to its reports, players and
// modes stepped, one screen printed to a file, and Esc back to the trials screen as it was
// (tests/support/tmux_program.h).
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/tmux_program.h"

namespace varnix {
namespace {

namespace fs = std::filesystem;

using ReportsInTmux = testing::ProgramInTmux;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Every cell of the pane with its colours, and the cursor.
struct PaneImage {
    std::vector<testing::PaneCell> Cells;
    std::string Cursor;
};

PaneImage ImageOf(testing::TmuxPane& pane) {
    PaneImage image;
    for (int y = 1; y <= pane.Height; ++y)
        for (int x = 1; x <= pane.Width; ++x) image.Cells.push_back(pane.At(x, y));
    image.Cursor = pane.Format("#{cursor_x} #{cursor_y} #{cursor_flag}");
    return image;
}

bool SameImage(const PaneImage& a, const PaneImage& b) {
    if (a.Cursor != b.Cursor) return false;
    for (std::size_t i = 0; i < a.Cells.size(); ++i) {
        const testing::PaneCell &p = a.Cells[i], &q = b.Cells[i];
        if (p.Char != q.Char || p.Fore != q.Fore || p.Back != q.Back || p.Bold != q.Bold ||
            p.Blink != q.Blink || p.Reverse != q.Reverse || p.Underline != q.Underline)
            return false;
    }
    return true;
}

// The title on row 1, without the blanks around it.
std::string Title(const testing::TmuxPane& pane) {
    const std::string row = pane.Line(1);
    return row.substr(row.find_first_not_of(' '));
}

TEST_F(ReportsInTmux, StepPrintAndComeBackToTheTrialsScreenIntact) {
    const fs::path paper = Pane.Base / "PAPER.OUT";
    ASSERT_TRUE(Pane.StartShell("VARNIX_PRINTER=" + testing::ShellQuoted(paper.string())));
    ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
    ASSERT_TRUE(Pane.Keys("Right")); // the Two of hearts on player 1's first card
    ASSERT_TRUE(Pane.WaitFor([&] { return Pane.Text(3, 3, 3) == "2♥ "; })) << Pane.Screen();
    ASSERT_TRUE(PlayDeals(500));
    const long wins1 = Pane.Number(6, 20, 10), wins2 = Pane.Number(22, 20, 10);
    const PaneImage trials = ImageOf(Pane);

    // Player 1 in 3-CARD mode, with the run's deals and wins and his fixed card.
    ASSERT_TRUE(Pane.Keys("F5"));
    // (Each screen is awaited by its lowest changed row: the terminal gets the rows in order.)
    ASSERT_TRUE(WaitForScreen("player 1's report in 3-CARD mode", [&] {
        return Title(Pane) == "Monte Carlo Test Results for Player # 1" &&
               Pane.Text(1, 25, 37) == " Esc=Exit  Change: F5=Mode ±=Player  ";
    }));
    EXPECT_EQ(Pane.Text(3, 21, 11), "3-CARD MODE");
    EXPECT_EQ(Pane.Number(14, 23, 14), 500);
    EXPECT_EQ(Pane.Number(36, 23, 14), wins1);
    EXPECT_EQ(Pane.Text(14, 24, 11), "   2♥  -  -");

    // + to player 2, F5 to his first combo, + to the second.
    ASSERT_TRUE(Pane.Keys("+"));
    ASSERT_TRUE(WaitForScreen("player 2's report", [&] {
        return Title(Pane) == "Monte Carlo Test Results for Player # 2" &&
               Pane.Text(14, 24, 11) == "    -  -  -";
    }));
    EXPECT_EQ(Pane.Number(36, 23, 14), wins2);
    ASSERT_TRUE(Pane.Keys("F5"));
    ASSERT_TRUE(WaitForScreen("combo 1 in 2-OF-3 mode", [&] {
        return Title(Pane) == "Monte Carlo Test Results for Player # 2, Hole Combo # 1" &&
               Pane.Text(1, 25, 36) == " Esc=Exit  Change: F5=Mode ±=Combo  ";
    }));
    EXPECT_EQ(Pane.Text(3, 21, 11), "2-OF-3 MODE");
    ASSERT_TRUE(Pane.Keys("+"));
    ASSERT_TRUE(WaitForScreen("combo 2, the marks on hole cards 1 and 3", [&] {
        return Title(Pane) == "Monte Carlo Test Results for Player # 2, Hole Combo # 2" &&
               Pane.Shows(3, 15, "│   √│   √│");
    }));

    // F1: five empty lines, the 24 rows in plain characters, a form feed.
    ASSERT_TRUE(Pane.Keys("F1"));
    ASSERT_TRUE(Pane.WaitFor([&] { return ReadAll(paper).ends_with("\f"); })) << "printed:\n"
                                                                              << ReadAll(paper);
    const std::string printed = ReadAll(paper);
    ASSERT_EQ(printed.size(), 5 * 2 + 24 * 82 + 1u) << printed;
    EXPECT_EQ(printed.substr(0, 10), "\r\n\r\n\r\n\r\n\r\n");
    for (int y = 1; y <= 24; ++y) {
        const std::string_view row = std::string_view(printed).substr(10 + 82 * (y - 1), 82);
        ASSERT_TRUE(row.ends_with("\r\n")) << "row " << y;
        for (int x = 1; x <= 80; ++x) {
            const char32_t shown = Pane.At(x, y).Char;
            const char inPrint = row[x - 1];
            if (shown < 128) {
                EXPECT_EQ(inPrint, static_cast<char>(shown)) << "column " << x << " of row " << y;
            } else {
                EXPECT_NE(std::string_view("<*HDCS+-|").find(inPrint), std::string_view::npos)
                    << "column " << x << " of row " << y << " printed as " << inPrint;
            }
        }
    }
    EXPECT_EQ(Title(Pane), "Monte Carlo Test Results for Player # 2, Hole Combo # 2")
        << "the report stays after printing";

    // Esc: the trials screen exactly as it was, cursor included.
    ASSERT_TRUE(Pane.Keys("Escape"));
    ASSERT_TRUE(WaitForScreen("the trials screen as before the reports",
                              [&] { return SameImage(ImageOf(Pane), trials); }));

    EscapeToMenuAndQuit();
}

} // namespace
} // namespace varnix
