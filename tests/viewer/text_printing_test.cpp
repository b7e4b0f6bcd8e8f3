#include "viewer/text_printing.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "platform/printer.h"
#include "platform/screen.h"
#include "tests/support/child_processes.h"
#include "tests/support/terminal_relay.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/printer_status.h"
#include "viewer/text_lines.h"
#include "viewer/text_viewer.h"
#include "viewer/viewer_window.h"

namespace varnix::testing {
namespace {

class TextPrinting : public ViewerTest {
protected:
    // n lines "Line 1".."Line n" loaded as the viewer's text, a screen to print over, and
    // the text window in use, as in the viewer.
    void LoadLines(int n) {
        for (int i = 1; i <= n; ++i) ASSERT_TRUE(AppendTextLine("Line " + std::to_string(i)));
        TextLoaded = true;
        TextComplete = true;
        for (int y = 1; y <= platform::ScreenHeight; ++y)
            for (int x = 1; x <= platform::ScreenWidth; ++x)
                platform::WriteCell(x, y, {static_cast<std::uint8_t>('a' + (x + y) % 26), 0x2F});
        Before = platform::Screen.Cells;
        UseTextWindow();
    }

    static std::string Header(int page) {
        return "\r\n\r\nPage # " + std::to_string(page) + "\r\n\r\n";
    }
    static std::string PrintedLines(int first, int last) {
        std::string text;
        for (int i = first; i <= last; ++i) text += "Line " + std::to_string(i) + "\r\n";
        return text;
    }

    void ExpectScreenAsBefore() {
        EXPECT_TRUE(platform::Screen.Cells == Before) << ScreenText();
        EXPECT_EQ(platform::Screen.Window.Top, TextWindowTop);
        EXPECT_EQ(platform::Screen.Window.Bottom, TextWindowBottom);
    }

    // The off-line pop-up at one key wait.
    static void ExpectOffLinePopup(const ScreenFrame& wait) {
        EXPECT_EQ(wait.Text(21, 5, 37), "\xC9" + std::string(35, '\xCD') + "\xBB");
        EXPECT_EQ(wait.Text(21, 6, 37), "\xBAPrinter is off-line or out of paper\xBA");
        EXPECT_EQ(wait.Text(21, 7, 37), "\xBA   " + std::string(" Press a key to continue.") +
                                            std::string(7, ' ') + "\xBA");
        EXPECT_EQ(wait.Text(21, 8, 37), "\xC8" + std::string(35, '\xCD') + "\xBC");
        EXPECT_EQ(wait.Attr(22, 6), 0x70);
        EXPECT_EQ(wait.Cells[4][21], platform::Screen.Cells[4][21]) << "row 4 untouched";
    }

    platform::ScreenImage Before;
};

TEST_F(TextPrinting, PagesOf54LinesUnderNumberedHeaders) {
    const struct {
        int Lines;
        std::string Paper;
    } cases[] = {
        {0, "\f"},
        {1, Header(1) + PrintedLines(1, 1) + "\f"},
        {54, Header(1) + PrintedLines(1, 54) + "\f"},
        {55, Header(1) + PrintedLines(1, 54) + "\f" + Header(2) + PrintedLines(55, 55) + "\f"},
        {109, Header(1) + PrintedLines(1, 54) + "\f" + Header(2) + PrintedLines(55, 108) + "\f" +
                  Header(3) + PrintedLines(109, 109) + "\f"},
    };
    for (const auto& c : cases) {
        FreeText();
        std::filesystem::remove(Root + "/PAPER.OUT");
        LoadLines(c.Lines);
        PrintText();
        EXPECT_EQ(Printed(), c.Paper) << c.Lines << " lines";
        ExpectScreenAsBefore();
    }
    EXPECT_TRUE(Waits().empty());
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(TextPrinting, PrintingPopupIsShownWhilePrinting) {
    LoadLines(3);
    PushKeyCodes({'a', KeyEsc, 'n'});
    PrintText();

    // The first poll dropped 'a', the second took Esc; then the question waited for 'n'.
    ASSERT_EQ(Waits().size(), 3u);
    EXPECT_EQ(Waits()[1].Text(24, 16, 21), std::string(21, ' '));
    const ScreenFrame& question = Waits()[2];
    EXPECT_EQ(question.Text(22, 14, 35), "\xC9" + std::string(33, '\xCD') + "\xBB");
    EXPECT_EQ(question.Text(23, 15, 33), " Printing.  Press 'Esc' to stop. ");
    EXPECT_EQ(question.Text(23, 16, 33), " Stop printing [Y/N]? " + std::string(11, ' '));
    EXPECT_EQ(question.Text(22, 17, 35), "\xC8" + std::string(33, '\xCD') + "\xBC");
    EXPECT_EQ(question.Attr(24, 16), 0x70);
    EXPECT_TRUE(question.CursorShown);
    EXPECT_EQ(question.Text(21, 14, 1), std::string(1, Before[14][21].Char));
}

TEST_F(TextPrinting, EscThenNGoesOnWithTheNextLine) {
    LoadLines(60);
    // Other keys are dropped, also while the question waits for Y or N.
    PushKeyCodes({'a', KeyEsc, 'x', KeyEnter, 'n'});
    PrintText();

    EXPECT_EQ(Printed(),
              Header(1) + PrintedLines(1, 54) + "\f" + Header(2) + PrintedLines(55, 60) + "\f");
    EXPECT_EQ(KeysLeft(), 0u);
    EXPECT_FALSE(platform::CursorVisible());
    ExpectScreenAsBefore();
}

TEST_F(TextPrinting, QuestionIsRemovedAfterN) {
    LoadLines(3);
    PushKeyCodes({KeyEsc, 'N', 'b'});
    // 'b' is taken by the poll after line 1 and shows the pop-up as it stands then.
    PrintText();
    ASSERT_EQ(Waits().size(), 3u);
    EXPECT_EQ(Waits()[2].Text(24, 16, 21), std::string(21, ' '));
    EXPECT_EQ(Waits()[2].Text(24, 15, 31), "Printing.  Press 'Esc' to stop.");
}

TEST_F(TextPrinting, EscThenYStopsAndStillEndsThePage) {
    LoadLines(10);
    PushKeyCodes({'a', 'b', KeyEsc, 'y'});
    PrintText();

    EXPECT_EQ(Printed(), Header(1) + PrintedLines(1, 2) + "\f");
    ExpectScreenAsBefore();
    EXPECT_FALSE(platform::CursorVisible());
}

// The terminal in front of a recorder that counts the program's key polls, so that a key can
// be held back until the printer, waiting for its command, is the one that polls.
class PollCounter final : public TerminalRelay {
public:
    PollCounter(platform::Terminal& inner, std::int32_t& polls)
        : TerminalRelay(inner), Polls(polls) {}
    bool KeyReady() override {
        ++Polls;
        return Inner.KeyReady();
    }

private:
    std::int32_t& Polls;
};

// The terminal in front of another that makes the file "GO" when it delivers a Y: the print
// command that waits for it takes its input only once the printing was stopped.
class GoOnYes final : public TerminalRelay {
public:
    using TerminalRelay::TerminalRelay;
    platform::KeyStroke NextKey() override {
        const platform::KeyStroke key = Inner.NextKey();
        if (key.Char == 'y') std::ofstream("GO").put('y');
        return key;
    }
};

// A slow printer, stopped with Esc and Y, still gets the page's form feed: whether the stop
// comes while it holds the text (a pipe full of lines it has not read) or while it takes the
// end of the job. The text goes no further than the line being sent.
TEST_F(TextPrinting, EscThenYOnASlowPrinterStillEndsThePage) {
    setenv(platform::PrinterVariable, "|while [ ! -e GO ]; do sleep 0.01; done; cat > PAPER.OUT",
           1);
    struct Case {
        const char* what;
        int lines;
        std::size_t length; // of each line
        bool cut;           // the stop came while the printer held the text
    } cases[] = {
        {"the pipe full of text", 300, 250, true}, // more than the 64 KiB of a pipe
        {"the whole text in the pipe", 3, 10, false},
    };
    for (const Case& c : cases) {
        FreeText();
        std::filesystem::remove(Root + "/PAPER.OUT");
        std::filesystem::remove(Root + "/GO");
        std::string full;
        for (int i = 1; i <= c.lines; ++i) {
            std::string line = "Line " + std::to_string(i);
            line.resize(c.length, '.');
            ASSERT_TRUE(AppendTextLine(line));
            if (i % PrintedLinesPerPage == 1) full += (i > 1 ? "\f" : "") + Header(i / 54 + 1);
            full += line + "\r\n";
        }
        TextLoaded = TextComplete = true;
        UseTextWindow();
        std::int32_t polls = 0;
        ScreenRecorder keys{Terminal, polls};
        GoOnYes go{keys};
        PollCounter counter{go, polls};
        // One poll when the pop-up opens and one after each line: Esc comes after them all,
        // when the printer is the one that polls.
        keys.Presses = {{{KeyEsc, 0}, c.lines + 2}, {{'y', 0}, c.lines + 2}};
        platform::UseTerminal(counter);
        PrintText();
        platform::UseTerminal(Recorder);

        EXPECT_EQ(keys.Frames.size(), 2u) << c.what << ": Esc, Y and no off-line pop-up";
        // The command wrote the file once its input ended; wait for it.
        std::string paper;
        for (int i = 0; i < 1000 && (paper = Printed()).size() < 3; ++i) usleep(10000);
        ASSERT_TRUE(paper.ends_with("\r\n\f")) << c.what << ": " << paper.size() << " bytes";
        const std::string text = paper.substr(0, paper.size() - 1);
        EXPECT_TRUE(full.starts_with(text)) << c.what;
        EXPECT_EQ(text.size() < full.size(), c.cut)
            << c.what << ": " << text.size() << " of " << full.size();
    }
}

// A print command that takes nothing: the whole text waits in its pipe, and the printing
// pop-up goes on taking keys while the printer holds the job. Esc asks the stop question at
// once; a first Y lets the printer go on taking the end of the job, a second ends the command
// with all it started; the printer did not fail.
TEST_F(TextPrinting, EscWhileTheCommandHoldsTheJobAsksAndASecondYEndsTheCommand) {
    setenv(platform::PrinterVariable, "|sleep 60 & echo $! > sleep.pid; wait", 1);
    LoadLines(3);
    std::int32_t polls = 0;
    ScreenRecorder keys{Terminal, polls};
    PollCounter counter{keys, polls};
    // One poll when the pop-up opens and one after each line: the fifth is the printer's.
    keys.Presses = {{{KeyEsc, 0}, 5}, {{'y', 0}, 5}, {{KeyEsc, 0}, 5}, {{'y', 0}, 5}};
    platform::UseTerminal(counter);
    PrintText();
    platform::UseTerminal(Recorder);

    ASSERT_EQ(keys.Frames.size(), 4u) << "Esc, Y twice and no off-line pop-up";
    EXPECT_EQ(keys.Frames[0].Text(24, 15, 31), "Printing.  Press 'Esc' to stop.");
    EXPECT_EQ(keys.Frames[1].Text(24, 16, 21), "Stop printing [Y/N]? ");
    EXPECT_EQ(keys.Frames[2].Text(24, 16, 21), std::string(21, ' ')) << "the question gone";
    EXPECT_EQ(keys.Frames[2].Text(24, 15, 31), "Printing.  Press 'Esc' to stop.");
    EXPECT_EQ(keys.Frames[3].Text(24, 16, 21), "Stop printing [Y/N]? ");
    const pid_t sleeper = ProcessIdWrittenTo(Root + "/sleep.pid");
    ASSERT_GT(sleeper, 0);
    EXPECT_TRUE(ProcessEnds(sleeper));
    EXPECT_EQ(platform::PrinterOut.Handle, -1);
    ExpectScreenAsBefore();
}

TEST_F(TextPrinting, NothingIsPrintedWhenNoTextIsLoaded) {
    UseTextWindow();
    PrintText();
    EXPECT_FALSE(PrinterFileExists());
    EXPECT_TRUE(Waits().empty());
}

TEST_F(TextPrinting, OffLinePopupWhenThePrinterCannotBeOpened) {
    setenv(platform::PrinterVariable, (Root + "/missing/PRN").c_str(), 1);
    LoadLines(3);
    PushKeyCode('k');
    PrintText();

    ASSERT_EQ(Waits().size(), 1u);
    ExpectOffLinePopup(Waits()[0]);
    EXPECT_EQ(Beeps(), 1);
    EXPECT_FALSE(std::filesystem::exists(Root + "/missing"));
    ExpectScreenAsBefore();
}

TEST_F(TextPrinting, PrinterThatFailsPartWayStopsThePrintingAndSaysSo) {
    // The device takes the job and fails every write.
    setenv(platform::PrinterVariable, "/dev/full", 1);
    LoadLines(200);
    PushKeyCodes({'a', 'k'}); // 'a' goes to the printing pop-up's first poll
    PrintText();

    ASSERT_EQ(Waits().size(), 2u);
    ExpectOffLinePopup(Waits()[1]);
    for (int y = 14; y <= 17; ++y)
        for (int x = 22; x <= 56; ++x)
            ASSERT_EQ(Waits()[1].Cells[y][x], Before[y][x]) << "the printing pop-up is closed";
    EXPECT_EQ(platform::PrinterOut.Handle, -1);
    EXPECT_FALSE(platform::PrinterOut.Failed) << "the next job starts afresh";
    ExpectScreenAsBefore();
}

TEST_F(TextPrinting, F9InTheViewerPrintsTheFile) {
    MakeFile("TWO.TXT", "\x06 Spades\n\xF1 1\n");
    // The printing pop-up's polls take the keys typed ahead: one at the start, one after
    // each line.
    PushKeyCodes({KeyF9, 'a', 'b', 'c', KeyEsc});
    ViewTextFile("TWO.TXT", NoticePage::Skipped);
    EXPECT_EQ(Printed(), Header(1) + "S Spades\r\n+- 1\r\n\f");
    ASSERT_EQ(Waits().size(), 5u);
    EXPECT_TRUE(Waits()[0].Cells == Waits()[4].Cells);
}

TEST_F(TextPrinting, F9WithThePrinterOffLineLeavesTheViewerAsItWas) {
    setenv(platform::PrinterVariable, (Root + "/missing/PRN").c_str(), 1);
    MakeFile("TWO.TXT", "one\ntwo\n");
    PushKeyCodes({KeyF9, 'k', KeyEsc});
    ViewTextFile("TWO.TXT", NoticePage::Skipped);
    ASSERT_EQ(Waits().size(), 3u);
    ExpectOffLinePopup(Waits()[1]);
    EXPECT_TRUE(Waits()[0].Cells == Waits()[2].Cells);
    EXPECT_EQ(Waits()[2].CursorX, CommandCol);
}

TEST(MakePrintable, ReplacesTheScreenCharactersThatAPrinterMayLack) {
    const struct {
        std::string Screen;
        std::string Paper;
    } cases[] = {
        {"", ""},
        {"Plain text, 100% ASCII: ~{}[]", "Plain text, 100% ASCII: ~{}[]"},
        {"A\x06 K\x03 Q\x04 J\x05", "AS KH QD JC"},
        {"\xC9\xCD\xCD\xBB", "+--+"},
        {"\xBA  \xBA", "|  |"},
        {"\xC8\xCD\xCD\xBC", "+--+"},
        {"\xDA\xC4\xBF\xB3\xC0\xD9", "+-+|++"},
        {"\xB0\xB0", "::"},
        {"5 \xF1 1", "5 +- 1"},
        {"Enter \x11\xC4\xD9 key", "Enter <-| key"},
        {"\x1B\xC4\xD9", "<-|"},
        {"\x11\xC4\xD9\xC4", "<-|-"},
        {"\x11\xC4 \xD9", "<-- +"},
        {"\x11\xC4", "<--"},
        {"\x1B x \x10 y \x1A", "<- x -> y ->"},
        {"\x18 Up, \x19 Dn", "Up Up, Dn Dn"},
        {"\xF1\x18\x19\x11\x10\xF1", "+-UpDn<-->+-"},
        {std::string(255, '\xF1'),
         [] {
             std::string pairs;
             for (int i = 0; i < 255; ++i) pairs += "+-";
             return pairs;
         }()},
        // Other high characters print unchanged.
        {"\x9C\xE1\xFE\x01", "\x9C\xE1\xFE\x01"},
    };
    for (const auto& c : cases) {
        std::string line = c.Screen;
        MakePrintable(line);
        EXPECT_EQ(line, c.Paper) << "screen text: " << c.Screen;
    }
}

} // namespace
} // namespace varnix::testing
