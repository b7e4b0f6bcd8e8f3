/*
 * Checks what reaches the printer: the translation of screen characters, the blank lines and form
 * feeds around a screen, and how F1 and F10 behave when the printer works, fails or hangs. Two
 * tests call DumpScreen directly; the others run ShowReports with scripted keys and compare the
 * recorded frames with the print file. PrinterVariable names the target, either a file or, after a
 * '|', a command. The job must be closed before the file is read, which the direct tests do
 * themselves and ShowReports does at the end of a job.
 */
#include "reports/report_printing.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "engine/deal_results.h"
#include "engine/game_data.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "reports/report_browser.h"
#include "reports/report_state.h"
#include "tests/reports/report_fixture.h"
#include "tests/support/child_processes.h"

namespace varnix::testing {
namespace {

class ReportPrinting : public ReportsTest {
protected:
    // Players 1..n, player p in 100 * p deals with his own hole cards.
    void SetPlayers(int n) {
        test::UsePlayers(n);
        const char* hands[] = {"Ah Kh Qh", "2c 3d 4s", "Th Jd --", "9s 9c 9d", "-- -- 5h"};
        for (int p = 1; p <= n; ++p) {
            // Category 4 is on row 7 of the page. Counts that grow with the player's number show
            // whose page was printed.
            SetCategory(p, 4, 100 * p, 10 * p, p);
            Wins[p] = 2 * p;
            // The five hands repeat from player 6 on. Player 3's has an open third card, for the
            // check of a blank box.
            SetupHands[p] = test::HandOf(hands[(p - 1) % 5]);
            // Combo q is used q times, so a printed count of 2 can only come from combo 2.
            ComboResultant[p][1][4] = 1;
            ComboResultant[p][2][4] = 2;
            ComboResultant[p][3][4] = 3;
        }
    }

    // A screen row as the printer gets it.
    static std::string Translated(const ScreenFrame& wait, int y) {
        // Some forms have two characters, so the result can be longer than 80.
        std::string row;
        for (int x = 1; x <= 80; ++x) row += PrintedForm(wait.Cells[y][x].Char);
        return row;
    }

    static std::string TitleOf(const PrintedScreen& screen) { return Trimmed(screen.Row(1)); }

    // The form feeds after each printed screen.
    std::vector<bool> FormFeeds() const {
        std::vector<bool> feeds;
        for (const PrintedScreen& screen : PrintedScreens()) feeds.push_back(screen.FormFeed);
        return feeds;
    }

    // The off-line pop-up over the report at a key wait.
    static bool ShowsOffLine(const ScreenFrame& wait) {
        return wait.Text(22, 6, 35) == "Printer is off-line or out of paper";
    }
};

TEST_F(ReportPrinting, ScreenCharactersTranslated) {
    const struct {
        std::uint8_t Code;
        std::string Printed;
    } cases[] = {
        {3, "H"},   {4, "D"},   {5, "C"},   {6, "S"},    {218, "+"},    {191, "+"},  {192, "+"},
        {217, "+"}, {201, "+"}, {187, "+"}, {200, "+"},  {188, "+"},    {196, "-"},  {205, "-"},
        {179, "|"}, {186, "|"}, {176, ":"}, {241, "+-"}, {17, "<-"},    {27, "<-"},  {16, "->"},
        {26, "->"}, {24, "Up"}, {25, "Dn"}, {251, "<"},  {254, "*"},    {128, "*"},  {255, "*"},
        {177, "*"}, {'A', "A"}, {'%', "%"}, {' ', " "},  {127, "\x7F"}, {1, "\x01"},
    };
    std::string expected;
    for (const auto& c : cases) {
        platform::WriteCell(1, 1, {c.Code, 0x07});
        // The full stop marks where the printed form ends, which shows a form that is too long or
        // too short.
        platform::WriteCell(2, 1, {'.', 0x07});
        ASSERT_TRUE(DumpScreen(1, 1, 2, 1, 0, PageEnd::Continued));
        expected += c.Printed + ".\r\n";
    }
    // The dumps above went into one open job. It is closed here so that the file can be read back
    // whole.
    platform::ClosePrinter(platform::PrinterOut);
    EXPECT_EQ(Printed(), expected);
}

TEST_F(ReportPrinting, DumpOfARectangleWithBlankLinesAndFormFeed) {
    platform::WriteCell(3, 2, {'a', 0x07});
    platform::WriteCell(4, 2, {241, 0x07});
    platform::WriteCell(3, 3, {'b', 0x07});
    // Columns 3 to 5 of rows 2 and 3, after two blank lines. Row 2 prints as "a", "+-" and a
    // blank, four characters for three cells.
    ASSERT_TRUE(DumpScreen(3, 2, 5, 3, 2, PageEnd::FormFeed));
    platform::ClosePrinter(platform::PrinterOut);
    EXPECT_EQ(Printed(), "\r\n\r\na+- \r\nb  \r\n\f")
        << "a two-character form makes its row longer";
}

TEST_F(ReportPrinting, F1PrintsTheScreenOnViewOnAPageOfItsOwn) {
    SetPlayers(2);
    ReportPlayer = 2;
    PushKeyCodes({KeyF1, KeyEsc});
    ShowReports();
    ASSERT_EQ(Waits().size(), 2u);
    const ScreenFrame& shown = Waits()[0];
    // The whole cell array is compared, attributes included, so printing may not leave a trace on
    // the screen.
    EXPECT_TRUE(Waits()[1].Cells == shown.Cells) << "the page stays as it was";
    const std::vector<PrintedScreen> screens = PrintedScreens();
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_TRUE(screens[0].FormFeed);
    for (int line = 0; line < 5; ++line) EXPECT_EQ(screens[0].Lines[line], "") << line;
    // Row 24 is the last one printed; the command line on row 25 is left out.
    for (int y = 1; y <= 24; ++y) EXPECT_EQ(screens[0].Row(y), Translated(shown, y)) << y;
    EXPECT_EQ(screens[0].Row(14).substr(2, 11), "+----+----+");
    // Cards 1 and 3 of player 2's hand "2c 3d 4s" stand on this row; card 2 is in the lower box,
    // on row 17.
    EXPECT_EQ(screens[0].Row(15).substr(2, 11), "|2C  |4S  |");
    EXPECT_EQ(screens[0].Row(18).substr(15, 21), "+--------------------");
    EXPECT_EQ(screens[0].Row(21).substr(0, 19), " |3-CARD MODE| |10)");
    EXPECT_EQ(screens[0].Row(24).substr(0, 28), "Hole Cards =    2C 3D 4S    ");
    EXPECT_EQ(TitleOf(screens[0]), "Monte Carlo Test Results for Player # 2");
    EXPECT_EQ(Printed().find("Esc=Exit"), std::string::npos) << "row 25 is not printed";
    EXPECT_EQ(platform::PrinterOut.Handle, -1) << "the job is ended";
}

TEST_F(ReportPrinting, F10PrintsEveryActivePlayerTwoToAPage) {
    const struct {
        int Players;
        std::vector<bool> FormFeeds;
    } cases[] = {
        {3, {false, true, true}},        // the half-filled last page is ejected
        {4, {false, true, false, true}}, // two full pages, no closing form feed
    };
    for (const auto& c : cases) {
        // Both cases print to the same path, so the file and the recorded frames are cleared to
        // keep the second count of screens right.
        std::filesystem::remove(Paper());
        Recorder.Frames.clear();
        SetPlayers(c.Players);
        // Starts on a page that is not the first: the run must still begin with player 1 and come
        // back to player 2.
        ReportPlayer = 2;
        PushKeyCodes({KeyF10, KeyEsc});
        ShowReports();
        EXPECT_EQ(FormFeeds(), c.FormFeeds) << c.Players << " players";
        const std::vector<PrintedScreen> screens = PrintedScreens();
        for (std::size_t i = 0; i < screens.size(); ++i) {
            const int p = static_cast<int>(i) + 1;
            EXPECT_EQ(TitleOf(screens[i]),
                      "Monte Carlo Test Results for Player # " + std::to_string(p));
            // The totals line has the player's own deals, 100 for player 1, although DealsDone has
            // been raised to at least 100 times the number of players.
            EXPECT_EQ(screens[i].Row(23).substr(15, 4), PaddedTo(std::to_string(100 * p), 4));
            const std::string trips = std::to_string(10 * p);
            EXPECT_EQ(screens[i].Row(7).substr(12, 11),
                      std::string(11 - trips.size(), ' ') + trips);
        }
        // Stops here if a screen is missing, since screens[2] is read below.
        ASSERT_GE(screens.size(), 3u);
        EXPECT_EQ(screens[0].Row(15).substr(3, 4), "AH  ");
        EXPECT_EQ(screens[2].Row(24).substr(16, 11), "10H JD  -  ");
        EXPECT_EQ(screens[2].Row(15).substr(8, 4), "    ") << "not fixed: a blank card";
        ASSERT_EQ(Waits().size(), 2u);
        EXPECT_TRUE(Waits()[1].Cells == Waits()[0].Cells) << "back on player 2's page";
        EXPECT_EQ(ReportPlayer, 2);
    }
}

TEST_F(ReportPrinting, F10InComboModePrintsTheThreeCombos) {
    SetPlayers(3);
    ReportMode = ReportModes::TwoOfThree;
    ReportPlayer = 1;
    ReportCombo = 2;
    PushKeyCodes({KeyF10, KeyEsc});
    ShowReports();
    EXPECT_EQ(FormFeeds(), (std::vector<bool>{false, true, true}));
    const std::vector<PrintedScreen> screens = PrintedScreens();
    ASSERT_EQ(screens.size(), 3u);
    // One character for each of the cards 1, 2 and 3; '<' is the printed form of the check mark
    // 0xFB.
    const std::string marks[] = {"<<.", "<.<", ".<<"};
    for (int q = 1; q <= 3; ++q) {
        const PrintedScreen& screen = screens[q - 1];
        EXPECT_EQ(TitleOf(screen),
                  "Monte Carlo Test Results for Player # 1, Hole Combo # " + std::to_string(q));
        std::string marked;
        // Index 6 is column 7 and index 11 is column 12, the cells of the marks. No two-character
        // form comes before them on these rows, so the columns still match the screen.
        marked += screen.Row(15)[6] == '<' ? '<' : '.';
        marked += screen.Row(17)[6] == '<' ? '<' : '.';
        marked += screen.Row(15)[11] == '<' ? '<' : '.';
        EXPECT_EQ(marked, marks[q - 1]) << "combo " << q;
        EXPECT_EQ(screen.Row(15).substr(14, 21), "The <-marked cards...");
        // Combo q was set up with q uses, and player 1 has 100 deals.
        EXPECT_EQ(screen.Row(16).substr(14, 32),
                  "* were used " + std::to_string(q) + " deals out of 100, ");
        EXPECT_EQ(screen.Row(13).substr(12, 24),
                  "          " + std::to_string(q) + " = total used");
        EXPECT_EQ(screen.Row(23).substr(15, 4), "100 ") << "the player's totals line";
    }
    ASSERT_EQ(Waits().size(), 2u);
    EXPECT_TRUE(Waits()[1].Cells == Waits()[0].Cells) << "back on combo 2's page";
    EXPECT_EQ(ReportCombo, 2);
}

TEST_F(ReportPrinting, PrinterOffLinePrintsNothingAndStopsTheRun) {
    SetPlayers(3);
    // The directory does not exist, so the print file cannot be opened.
    UsePrinter((Root / "missing" / "PAPER.OUT").string());
    // The blanks answer the pop-ups. A run that went on to player 2 after the failure would raise
    // another pop-up and use up the Esc.
    PushKeyCodes({KeyF1, ' ', KeyF10, ' ', KeyEsc});
    ShowReports();
    ASSERT_EQ(Waits().size(), 5u) << "one pop-up for F1, one for the whole F10 run";
    EXPECT_TRUE(ShowsOffLine(Waits()[1]));
    EXPECT_TRUE(ShowsOffLine(Waits()[3]));
    EXPECT_TRUE(Waits()[2].Cells == Waits()[0].Cells) << "the pop-up is gone";
    EXPECT_TRUE(Waits()[4].Cells == Waits()[0].Cells) << "back on the same page";
    EXPECT_FALSE(std::filesystem::exists(Root / "missing"));
}

// The printer takes the ready check and then fails while a screen is sent: a full disk, or a
// print command that ends with an error. The user is told once, the run stops, the page stays.
TEST_F(ReportPrinting, PrinterFailingPartWayIsTreatedAsOffLine) {
    // /dev/full can be opened, but writing to it fails for lack of space. The command "exit 3"
    // starts and ends at once with an error status.
    const struct {
        const char* Target;
        std::uint8_t Key;
        int PageUnderPopup; // 0: whichever screen the command's end was noticed on
    } cases[] = {
        {"/dev/full", KeyF1, 3},
        {"/dev/full", KeyF10, 1}, // the first screen fails, no other is drawn
        {"|exit 3", KeyF1, 3},
        {"|exit 3", KeyF10, 0},
    };
    for (const auto& c : cases) {
        Recorder.Frames.clear();
        SetPlayers(4);
        ReportPlayer = 3;
        UsePrinter(c.Target);
        // Three reads are expected: the print key, the blank that answers the pop-up, and the Esc
        // that leaves the reports.
        PushKeyCodes({c.Key, ' ', KeyEsc});
        ShowReports();
        ASSERT_EQ(Waits().size(), 3u) << c.Target << " key " << int(c.Key);
        ASSERT_TRUE(ShowsOffLine(Waits()[1])) << c.Target;
        EXPECT_FALSE(ShowsOffLine(Waits()[2]));
        // With F10 and a command that ends by itself, the moment its end is noticed depends on
        // timing, so the page under the pop-up is not checked there.
        if (c.PageUnderPopup != 0) {
            EXPECT_EQ(Waits()[1].Text(20, 1, 39),
                      "Monte Carlo Test Results for Player # " + std::to_string(c.PageUnderPopup))
                << c.Target << " key " << int(c.Key);
        }
        EXPECT_TRUE(Waits()[2].Cells == Waits()[0].Cells) << c.Target;
        EXPECT_EQ(ReportPlayer, 3);
        EXPECT_EQ(platform::PrinterOut.Handle, -1) << c.Target;
        EXPECT_FALSE(platform::PrinterOut.Failed) << "the next job starts afresh";
    }
}

// A print command that takes nothing holds the job at its end: Esc stops it there, with all
// the command started, and the reports go on without the off-line message.
TEST_F(ReportPrinting, EscStopsAJobThatTheCommandHolds) {
    for (const std::uint8_t key : {KeyF1, KeyF10}) {
        Recorder.Frames.clear();
        SetPlayers(4);
        // Removes the process number of the previous round, which would otherwise be taken for the
        // new one.
        std::filesystem::remove(Root / "sleep.pid");
        // The shell starts sleep in the background, writes its process number to the file and
        // waits for it, without reading what is printed.
        UsePrinter("|sleep 60 & echo $! > " + (Root / "sleep.pid").string() + "; wait");
        // The first Esc is read while the job is held and stops it; the second leaves the reports.
        PushKeyCodes({key, KeyEsc, KeyEsc});
        ShowReports();
        ASSERT_EQ(Waits().size(), 3u) << "key " << int(key) << ": no off-line pop-up";
        EXPECT_FALSE(ShowsOffLine(Waits()[2]));
        EXPECT_TRUE(Waits()[2].Cells == Waits()[0].Cells) << "the same page, as before";
        const pid_t sleeper = ProcessIdWrittenTo((Root / "sleep.pid").string());
        ASSERT_GT(sleeper, 0);
        // The sleep is a child of the shell, so ending the shell alone would leave it running. Its
        // end shows that the whole command was stopped.
        EXPECT_TRUE(ProcessEnds(sleeper)) << "key " << int(key);
    }
}

} // namespace
} // namespace varnix::testing
