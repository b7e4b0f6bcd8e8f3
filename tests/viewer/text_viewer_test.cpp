/*
 * Drives the text viewer with keys queued in advance, then checks the screens recorded whenever it
 * waited for a key. Most tests write their files, push key codes and call ViewTextFile, which
 * takes keys until one ends it. Waits()[0] is the screen before the first key and Waits()[n] the
 * screen after n keys, counted on through further openings in the same test. The loaded text stays
 * in globals such as TextHead, TextLineCount and TextLoaded, so tests can examine it after the
 * viewer returns. The last test bypasses the key loop and calls the loader and the scrolling code
 * directly.
 */
#include "viewer/text_viewer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/keys.h"
#include "platform/memory.h"
#include "platform/screen.h"
#include "tests/viewer/viewer_fixture.h"
#include "viewer/page_texts.h"
#include "viewer/text_lines.h"
#include "viewer/text_loader.h"
#include "viewer/text_scroll.h"
#include "viewer/viewer_window.h"

namespace varnix::testing {
namespace {

constexpr std::uint8_t TextColour = 0x2F;    // bright white on green
constexpr std::uint8_t BrightOnBlack = 0x0F; // the colours that loading sets
// The arrow codes count as one column each, which makes the legend 49 columns wide and puts the
// message at column 50. The slash after \x19 also ends that escape, since it is no hex digit.
const std::string CommandLegend = " Esc=Exit \x18\x19/Up/Dn=Scroll F9=Print all  Command: ";
constexpr int MessageCol = 50; // just after the legend

// Both refusal messages are 12 characters long, so Message reads exactly that many columns, and 12
// blanks mean that no message is showing.
class TextViewer : public ViewerTest {
protected:
    // The command row's message at one key wait.
    static std::string Message(const ScreenFrame& wait) { return wait.Text(MessageCol, 25, 12); }

    // Text rows first..last of a screen hold "Line from", "Line from+1", ...; the rows
    // after last to 23 are blank.
    static void ExpectLines(const ScreenFrame& wait, int first, int last, int from) {
        for (int r = 1; r <= TextRowCount; ++r) {
            const std::string expected =
                r >= first && r <= last ? "Line " + std::to_string(from + r - first) : "";
            // The full 80 columns are compared, so remains of a longer line that was there before
            // also fail the check.
            EXPECT_EQ(TextRow(wait, r), Padded(expected)) << "text row " << r;
        }
    }
};

TEST_F(TextViewer, TenLinesFillTheTopRowsAndBothEndsRefuseToMove) {
    MakeFile("TEN.TXT", NumberedLines(10));
    // Esc has to be the last key, because it ends the viewer. Five keys give five waits, the last
    // one showing the result of PgUp.
    PushKeyCodes({KeyDown, KeyPgDn, KeyUp, KeyPgUp, KeyEsc});
    ViewTextFile("TEN.TXT", NoticePage::Skipped);

    // An ASSERT, not an EXPECT: the indexing below would run past the vector if a wait were
    // missing.
    ASSERT_EQ(Waits().size(), 5u);
    const ScreenFrame& first = Waits()[0];
    EXPECT_EQ(first.Row(1), Padded(" Other Analyzers & Games"));
    EXPECT_EQ(first.Row(25), Padded(CommandLegend));
    EXPECT_EQ(first.Attr(1, 1), 0x70);
    EXPECT_EQ(first.Attr(80, 25), 0x70);
    ExpectLines(first, 1, 10, 1);
    EXPECT_EQ(first.Attr(1, 2), TextColour);
    EXPECT_EQ(first.Attr(80, 24), TextColour);
    EXPECT_TRUE(first.CursorShown);
    EXPECT_EQ(first.CursorX, MessageCol);
    EXPECT_EQ(first.CursorY, 25);

    // After Down, PgDn, Up and PgUp in turn.
    const std::vector<std::string> messages{"End of file!", "End of file!", "Top of file!",
                                            "Top of file!"};
    for (std::size_t i = 0; i < messages.size(); ++i) {
        EXPECT_EQ(Message(Waits()[i + 1]), messages[i]) << "after key " << i + 1;
        ExpectLines(Waits()[i + 1], 1, 10, 1);
    }
    EXPECT_EQ(Beeps(), 4);

    // On return the cursor is hidden and the window spans rows 1 to 25 again, not just the text
    // rows.
    EXPECT_FALSE(platform::CursorVisible());
    EXPECT_EQ(platform::Screen.Window.Top, 1);
    EXPECT_EQ(platform::Screen.Window.Bottom, 25);
}

TEST_F(TextViewer, ThirtyLinesScrollByLineAndByPage) {
    MakeFile("THIRTY.TXT", NumberedLines(30));
    PushKeyCodes({KeyDown, KeyDown, KeyUp, KeyPgDn, KeyDown, KeyPgUp, KeyEsc});
    ViewTextFile("THIRTY.TXT", NoticePage::Skipped);

    ASSERT_EQ(Waits().size(), 7u);
    ExpectLines(Waits()[0], 1, 23, 1);
    ExpectLines(Waits()[1], 1, 23, 2); // Down: line 24 came in at the bottom
    ExpectLines(Waits()[2], 1, 23, 3);
    ExpectLines(Waits()[3], 1, 23, 2); // Up: line 2 came back at the top
    // The top line goes from 2 to 2 + 23 = 25. A page may leave blank rows below the text, whereas
    // Down is refused as soon as the last line is on the screen.
    ExpectLines(Waits()[4], 1, 6, 25); // PgDn from line 2: lines 25 to 30, rest blank
    EXPECT_EQ(Message(Waits()[4]), std::string(12, ' '));
    EXPECT_EQ(Message(Waits()[5]), "End of file!");
    ExpectLines(Waits()[5], 1, 6, 25);
    ExpectLines(Waits()[6], 1, 23, 2); // PgUp: back 23 lines, the message gone
    EXPECT_EQ(Message(Waits()[6]), std::string(12, ' '));
    EXPECT_EQ(Beeps(), 1);
}

TEST_F(TextViewer, PageDownFromTheFirstLineShowsLines24To30) {
    MakeFile("THIRTY.TXT", NumberedLines(30));
    PushKeyCodes({KeyPgDn, KeyPgUp, KeyPgUp, KeyEsc});
    ViewTextFile("THIRTY.TXT", NoticePage::Skipped);

    ASSERT_EQ(Waits().size(), 4u);
    ExpectLines(Waits()[1], 1, 7, 24);
    EXPECT_EQ(Waits()[1].Attr(1, 24), TextColour) << "the blank rows keep the text colour";
    ExpectLines(Waits()[2], 1, 23, 1);
    EXPECT_EQ(Message(Waits()[3]), "Top of file!");
}

TEST_F(TextViewer, PageUpNeverGoesBeforeLineOne) {
    MakeFile("THIRTY.TXT", NumberedLines(30));
    PushKeyCodes({KeyDown, KeyDown, KeyDown, KeyPgUp, KeyEsc});
    ViewTextFile("THIRTY.TXT", NoticePage::Skipped);

    ASSERT_EQ(Waits().size(), 5u);
    ExpectLines(Waits()[3], 1, 23, 4);
    ExpectLines(Waits()[4], 1, 23, 1);
    EXPECT_EQ(Message(Waits()[4]), std::string(12, ' '));
}

TEST_F(TextViewer, EmptyFileShowsAnEmptyTextArea) {
    MakeFile("EMPTY.TXT", "");
    PushKeyCodes({KeyUp, KeyPgUp, KeyDown, KeyPgDn, KeyEsc});
    ViewTextFile("EMPTY.TXT", NoticePage::Skipped);

    ASSERT_EQ(Waits().size(), 5u);
    ExpectLines(Waits()[0], 1, 0, 1);
    EXPECT_EQ(Message(Waits()[1]), "Top of file!");
    EXPECT_EQ(Message(Waits()[2]), "Top of file!");
    EXPECT_EQ(Message(Waits()[3]), "End of file!");
    EXPECT_EQ(Message(Waits()[4]), "End of file!");
    ExpectLines(Waits()[4], 1, 0, 1);
    EXPECT_EQ(Beeps(), 4);
    // An empty file is a successful load with no lines, not an error.
    EXPECT_TRUE(TextLoaded);
    EXPECT_EQ(TextLineCount, 0);
}

TEST_F(TextViewer, LongLineIsCutAt255Characters) {
    std::string longLine;
    // The repeating alphabet makes a cut at a wrong place show up as a wrong letter.
    for (int i = 0; i < 300; ++i) longLine += static_cast<char>('A' + i % 26);
    MakeFile("LONG.TXT", longLine + "\nnext\n");
    PushKeyCode(KeyEsc);
    ViewTextFile("LONG.TXT", NoticePage::Skipped);

    ASSERT_EQ(Waits().size(), 1u);
    EXPECT_EQ(TextRow(Waits()[0], 1), longLine.substr(0, 80));
    EXPECT_EQ(TextRow(Waits()[0], 2), Padded("next"));
    // The 45 characters past the limit are dropped and do not become a line of their own, so
    // "next" is the second line. The check also guards the pointers used below.
    ASSERT_EQ(TextLineCount, 2);
    EXPECT_EQ(LineText(*TextHead), longLine.substr(0, 255));
    // Size is one more than the 255 characters kept.
    EXPECT_EQ(TextHead->Size, 256);
    EXPECT_EQ(LineText(*TextTail), "next");
}

TEST_F(TextViewer, SecondOpeningShowsTheKeptTextWithoutReadingAgain) {
    MakeFile("KEEP.TXT", "first version\n");
    MakeFile("OTHER.TXT", "other file\n");
    // One Esc for each of the four openings, so opening n is recorded at Waits()[n - 1].
    PushKeyCodes({KeyEsc, KeyEsc, KeyEsc, KeyEsc});
    ViewTextFile("KEEP.TXT", NoticePage::Skipped);
    EXPECT_TRUE(TextLoaded);
    // Changing the file on disk shows where the next screen comes from: the old words can only be
    // the text kept in memory.
    MakeFile("KEEP.TXT", "second version\n");

    ViewTextFile("KEEP.TXT", NoticePage::Skipped);
    EXPECT_EQ(TextRow(Waits()[1], 1), Padded("first version"));

    // The other file replaces it; coming back reads the file as it is now.
    ViewTextFile("OTHER.TXT", NoticePage::Skipped);
    EXPECT_EQ(TextRow(Waits()[2], 1), Padded("other file"));
    ViewTextFile("KEEP.TXT", NoticePage::Skipped);
    EXPECT_EQ(TextRow(Waits()[3], 1), Padded("second version"));
}

TEST_F(TextViewer, TextIsNotKeptWhenLittleMemoryRemains) {
    MakeFile("KEEP.TXT", "first version\n");
    PushKeyCodes({KeyEsc, KeyEsc});
    platform::SetFreeMemory(4096);
    ViewTextFile("KEEP.TXT", NoticePage::Skipped);
    // The text was shown, but it is released on leaving, so the next opening has to read the file
    // again.
    EXPECT_FALSE(TextLoaded);
    EXPECT_EQ(TextHead, nullptr);

    platform::SetFreeMemoryHook({});
    MakeFile("KEEP.TXT", "second version\n");
    ViewTextFile("KEEP.TXT", NoticePage::Skipped);
    EXPECT_EQ(TextRow(Waits()[1], 1), Padded("second version"));
}

TEST_F(TextViewer, NoticePageComesBeforeTheHelpAndEscReturnsWithoutLoading) {
    MakeFile("VARNIX.HLP", "help line\n");
    PushKeyCode(KeyEsc);
    ViewTextFile(HelpFileName, NoticePage::First);

    ASSERT_EQ(Waits().size(), 1u);
    const ScreenFrame& notice = Waits()[0];
    // The gaps at rows 4 and 9 are blank lines of the page. This list counts from 0 but
    // NoticePageLines from 1, hence the i - 1 below.
    const std::vector<int> rows{3, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    for (int i = 1; i <= NoticePageLineCount; ++i) {
        const int row = rows[static_cast<std::size_t>(i - 1)];
        EXPECT_EQ(notice.Row(row), Padded(std::string(9, ' ') + std::string(NoticePageLines[i])))
            << "notice line " << i;
    }
    EXPECT_EQ(notice.Row(23), Padded(std::string(9, ' ') + " Press a key to continue."));
    EXPECT_EQ(notice.Attr(10, 3), 0x20);
    // The prompt begins with a blank at column 10, so column 11 holds its first letter.
    EXPECT_EQ(notice.Attr(11, 23), TextColour);
    EXPECT_TRUE(notice.CursorShown);
    EXPECT_FALSE(TextLoaded);
    EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(TextViewer, AnyOtherKeyOnTheNoticePageShowsTheHelp) {
    MakeFile("VARNIX.HLP", "help line\n");
    // The notice page consumes the 'x'; Esc then reaches the viewer itself.
    PushKeyCodes({'x', KeyEsc});
    ViewTextFile(HelpFileName, NoticePage::First);

    ASSERT_EQ(Waits().size(), 2u);
    EXPECT_EQ(TextRow(Waits()[1], 1), Padded("help line"));
    // Text row 22 is screen row 23, where the notice had its prompt.
    EXPECT_EQ(TextRow(Waits()[1], 22), Padded("")) << "the notice is gone";
    EXPECT_TRUE(TextComplete);
}

TEST_F(TextViewer, TitleRowSaysHelpOnlyForTheHelpFile) {
    MakeFile("VARNIX.HLP", "help\n");
    MakeFile("VARNIX.INF", "information\n");
    const struct {
        const char* Name;
        const char* Title;
    } cases[] = {
        {"VARNIX.HLP", " Help"},
        {"varnix.hlp", " Other Analyzers & Games"}, // the same file, by another name
        {"VARNIX.INF", " Other Analyzers & Games"},
    };
    for (const auto& c : cases) {
        PushKeyCode(KeyEsc);
        ViewTextFile(c.Name, NoticePage::Skipped);
        // The frames of earlier cases remain in Waits(), so the current one is the last.
        EXPECT_EQ(Waits().back().Row(1), Padded(c.Title)) << c.Name;
    }
}

TEST_F(TextViewer, MissingFileShowsTheErrorAndThenTheOrderingPageUntilEsc) {
    // 'x' leaves the error page, the ordering page refuses Down and 'q', and Esc leaves it.
    PushKeyCodes({'x', KeyDown, 'q', KeyEsc});
    ViewTextFile("NOFILE.TXT", NoticePage::Skipped);

    ASSERT_EQ(Waits().size(), 4u);
    const ScreenFrame& error = Waits()[0];
    EXPECT_EQ(error.Row(7),
              Padded(std::string(10, ' ') + "Can't find or load file ( NOFILE.TXT )"));
    EXPECT_EQ(error.Row(9), Padded(std::string(10, ' ') + " Press a key to continue."));
    EXPECT_EQ(error.Attr(11, 7), TextColour);
    EXPECT_EQ(error.Attr(1, 2), TextColour);
    EXPECT_TRUE(error.CursorShown);

    const ScreenFrame& ordering = Waits()[1];
    for (int i = 1; i <= OrderingPageLineCount; ++i)
        EXPECT_EQ(ordering.Row(i + 2),
                  Padded(std::string(9, ' ') + std::string(OrderingPageLines[i])))
            << "ordering line " << i;
    EXPECT_EQ(ordering.Row(1), Padded(" Other Analyzers & Games"));
    EXPECT_EQ(ordering.Row(25), Padded(CommandLegend));
    // The error's beep, then one for each key that is not Esc.
    EXPECT_EQ(Beeps(), 3);
    EXPECT_FALSE(TextLoaded);
    EXPECT_FALSE(platform::CursorVisible());
}

TEST_F(TextViewer, ReadErrorShowsErrorInFileAndReleasesTheText) {
    // Opens like a file, fails on the first read.
    PushKeyCodes({'x', KeyEsc});
    // On Linux this file reads the process's own memory from address 0, which is normally
    // unmapped, so the open succeeds and the read fails.
    ViewTextFile("/proc/self/mem", NoticePage::Skipped);

    ASSERT_EQ(Waits().size(), 2u);
    EXPECT_EQ(Waits()[0].Text(11, 7, 30), "Error in file ( /proc/self/mem");
    // An error during loading appears in the colours that loading sets, unlike a missing file,
    // whose message has the text colour.
    EXPECT_EQ(Waits()[0].Attr(11, 7), BrightOnBlack);
    EXPECT_EQ(Waits()[1].Text(10, 3, 20), std::string(OrderingPageLines[1]).substr(0, 20));
    EXPECT_EQ(TextHead, nullptr);
    EXPECT_FALSE(TextLoaded);
}

TEST_F(TextViewer, LowMemoryShowsTheLinesReadSoFarAndReleasesThem) {
    MakeFile("THIRTY.TXT", NumberedLines(30));
    // The hook counts its calls here by reference, so this variable has to outlive every call of
    // it.
    int asked = 0;
    // Plenty for the first five lines, then too little for the sixth.
    platform::SetFreeMemoryHook([&asked] { return ++asked <= 5 ? platform::PlentyOfMemory : 20; });
    PushKeyCodes({'x', KeyPgDn, KeyEsc});
    ViewTextFile("THIRTY.TXT", NoticePage::Skipped);

    ASSERT_EQ(Waits().size(), 3u);
    EXPECT_EQ(Waits()[0].Text(11, 7, 17), "Not enough memory");
    EXPECT_EQ(Waits()[0].Attr(11, 7), BrightOnBlack);
    EXPECT_EQ(Waits()[0].Text(11, 9, 25), " Press a key to continue.");
    ExpectLines(Waits()[1], 1, 5, 1);
    EXPECT_EQ(Message(Waits()[2]), "End of file!");
    // One beep for the memory error and one for the refused PgDn, since all five lines already
    // show.
    EXPECT_EQ(Beeps(), 2);
    EXPECT_FALSE(TextLoaded);
    EXPECT_EQ(TextHead, nullptr);
}

// Line numbers and the count go past the 16 bits they once had.
TEST_F(TextViewer, LineCountPastSixteenBits) {
    MakeFile("BIG.TXT", NumberedLines(70000));
    // LoadTextFile takes no argument and reads the file named here.
    CurrentTextFile = "BIG.TXT";
    ASSERT_TRUE(LoadTextFile());
    EXPECT_EQ(TextLineCount, 70000);
    EXPECT_EQ(TextTail->Number, 70000);

    UseTextWindow();
    RepaintNeeded = true;
    std::int32_t top = 80000;
    ShowFrom(top);
    EXPECT_EQ(top, 70000 - 22);
    // No key was waited for, so there is no recorded frame and the live screen is read; its row 2
    // is the first text row.
    EXPECT_EQ(RowText(2), Padded("Line 69978"));
    EXPECT_EQ(RowText(24), Padded("Line 70000"));
}

} // namespace
} // namespace varnix::testing
