/*
 * Runs the directory browser on the headless console over a temporary tree, and checks the path it
 * returns and the screens recorded on the way. Browse queues all keys before the call, so frame n
 * is the screen that key n, counted from 0, met. With the mask as given, frame 0 is the mask line
 * and frame 1 the first listing; a typed mask adds one frame for Ctrl-Y and one for each
 * character. Frames pile up over several calls, so a test clears them before it counts from 0
 * again. The test of the entry text needs no console.
 */
#include "dialogues/directory_browser.h"

#include <unistd.h>

#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "dialogues/message_box.h"
#include "platform/dos_path.h"
#include "platform/memory.h"
#include "tests/dialogues/dialog_test.h"

namespace varnix {
namespace {

using platform::DosDateTime;
using platform::DosDirEntry;

// Pins the columns the listing is built from: name in 8, a space, extension in 3, size
// right-aligned in 9, a space, the date in 8, a space, the time in 6, which makes 37 characters.
TEST(DirectoryEntryText, ShowsNameSizeDateAndTimeInTheirPlaces) {
    struct Case {
        const char* Name;
        std::int64_t Size;
        bool Directory;
        DosDateTime Time;
        const char* Text;
    };
    // Hours up to 12 stand as they are with an a; from 13 on they lose 12 and take a p, so 15:04
    // becomes " 3:04p". Month and hour are padded with a blank, day and minute with a zero, and
    // seconds are not shown. A nine-digit size leaves no gap after the extension, and the 11
    // digits of HUGE.DAT push date and time two columns right.
    const Case cases[] = {
        {"OMAHA.PKR",
         1234567,
         false,
         {1989, 12, 25, 15, 4, 0},
         "OMAHA    PKR  1234567 12-25-89  3:04p"},
        {"A.B", 0, false, {2005, 5, 7, 12, 5, 59}, "A        B          0  5-07-05 12:05a"},
        {"ABCDEFGH.XYZ",
         999999999,
         false,
         {2000, 10, 1, 23, 59, 0},
         "ABCDEFGH XYZ999999999 10-01-00 11:59p"},
        {"RUNS", 0, true, {2001, 5, 7, 0, 5, 0}, "RUNS            <DIR>  5-07-01  0:05a"},
        {".", 0, true, {2024, 1, 31, 13, 5, 0}, ".               <DIR>  1-31-24  1:05p"},
        {"..", 0, true, {2024, 1, 31, 13, 5, 0}, "..              <DIR>  1-31-24  1:05p"},
        // Sizes of a gigabyte and more run on to the right.
        {"HUGE.DAT",
         12345678901,
         false,
         {1999, 2, 3, 4, 5, 0},
         "HUGE     DAT12345678901  2-03-99  4:05a"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryEntryText(DosDirEntry{c.Name, c.Size, c.Directory, c.Time}), c.Text);
}

// Gives each test a screen with known contents, so that Browse can check after every run that the
// browser put everything back.
class DirectoryBrowser : public testing::DialogFiles {
protected:
    void SetUp() override {
        DialogFiles::SetUp();
        // Two different values, so that the tests can tell which of the two attributes a cell was
        // drawn with.
        AttrMessage = 0x4F;
        AttrPrompt = 0x1E;
        FillScreen();
        platform::MoveCursor(9, 9);
        // Taken after FillScreen, because this copy is what the screen must equal once the browser
        // has closed.
        Original = platform::Screen.Cells;
    }

    // Runs the browser: the mask line is cleared and `typed` typed, unless it is empty, when
    // the mask stands as given; then Enter, then the keys.
    std::string Browse(std::string_view given, std::string_view typed,
                       std::initializer_list<std::uint8_t> keys = {}, int row = 2) {
        // Since an empty string means "leave the mask alone", an empty mask cannot be typed
        // through this helper.
        if (!typed.empty()) {
            PushKeyCode(KeyCtrlY);
            PushText(typed);
        }
        // Everything is queued before the call, as BrowseDirectory returns only when it is done.
        PushKeyCode(KeyEnter);
        PushKeyCodes(keys);
        std::string picked = BrowseDirectory(given, row);
        // The browser must use exactly the keys given. One left over would be read by the next
        // call and shift all its frames.
        EXPECT_EQ(KeysLeft(), 0u);
        EXPECT_TRUE(platform::Screen.Cells == Original) << ScreenText();
        EXPECT_EQ(platform::CursorCol(), 9);
        EXPECT_EQ(platform::GetCursorShape(), platform::UnderlineCursorShape);
        return picked;
    }

    // The pattern must take exactly one int. Zero-padded numbers, as in F%02d.PKR, keep the sorted
    // order equal to the counting order, so F09 comes before F10.
    void MakeFiles(const char* pattern, int count) {
        for (int i = 1; i <= count; ++i) {
            char name[16];
            std::snprintf(name, sizeof name, pattern, i);
            Tree.MakeFile(name, "x");
        }
    }

    // Where the cursor stood (column, row) before the n-th key.
    std::pair<int, int> CursorBefore(std::size_t key) const {
        return {Shown(key).CursorX, Shown(key).CursorY};
    }

    // Also compared row by row with recorded frames, to show which rows the open browser leaves
    // alone.
    platform::ScreenImage Original;
};

TEST_F(DirectoryBrowser, MaskLineThenListingCountAndKeyHelp) {
    // The size and the times set below appear in the listing as given. The names are lower case
    // here and upper case there, and other.txt does not match the mask, which leaves 2 files.
    Tree.MakeFile("omaha.pkr", std::string(1234567, 'x'));
    Tree.MakeFile("run1.pkr", "x");
    Tree.MakeFile("other.txt", "x");
    Tree.SetLocalTime("omaha.pkr", 1989, 12, 25, 15, 4, 0);
    Tree.SetLocalTime("run1.pkr", 1990, 1, 2, 12, 5, 0);
    EXPECT_EQ(Browse("*.PKR", "", {KeyEsc}), "");

    // The mask is edited first.
    EXPECT_EQ(ShownText(0, 1, 2, 1), "\xC9");
    // Opened at row 2, the window spans rows 2 to 15 and the full width; row 16 must stay as it
    // was.
    EXPECT_EQ(ShownText(0, 80, 15, 1), "\xBC");
    EXPECT_TRUE(Shown(0).Cells[16] == Original[16]);
    EXPECT_EQ(ShownText(0, 3, 3, 38), "Press \x11\xC4\xD9 or enter new directory mask.");
    EXPECT_EQ(Shown(0).Cells[3][3].Attr, 0x1E);
    EXPECT_EQ(ShownText(0, 3, 4, 15), "Directory of:  ");
    // The mask field is 60 cells, columns 18 to 77: five characters and 55 blanks.
    EXPECT_EQ(ShownText(0, 18, 4, 60), "*.PKR" + std::string(55, ' '));
    EXPECT_EQ(Shown(0).Cells[4][18].Attr, AttrReverse);
    EXPECT_EQ(CursorBefore(0), std::make_pair(18, 4));

    // Then the listing, sorted as the DOS view returns it.
    EXPECT_EQ(ShownText(1, 2, 3, 78), " Directory of: *.PKR" + std::string(58, ' '));
    EXPECT_EQ(ShownText(1, 2, 4, 38), "OMAHA    PKR  1234567 12-25-89  3:04p ");
    EXPECT_EQ(ShownText(1, 2, 5, 38), "RUN1     PKR        1  1-02-90 12:05a ");
    EXPECT_EQ(ShownText(1, 2, 6, 78), std::string(78, ' '));
    EXPECT_EQ(Shown(1).Cells[4][2].Attr, 0x4F);
    EXPECT_EQ(Shown(1).Cells[3][3].Attr, 0x1E);
    // The 34 characters are columns 3 to 36, up to the key help that starts at column 37.
    const std::string countLine = ShownText(1, 3, 14, 34);
    std::smatch match;
    ASSERT_TRUE(std::regex_match(countLine, match, std::regex(R"(2 Files, (\d+) bytes free\. *)")))
        << countLine;
    const double shownFree = std::stod(match[1]);
    // Free space can change between the listing and this call, so the two figures only have to be
    // within 1e9 bytes.
    EXPECT_NEAR(shownFree, static_cast<double>(platform::DiskFree(platform::DriveC)), 1e9);
    EXPECT_EQ(ShownText(1, 37, 14, 42),
              "\x18\x19\x1B\x1A/PgUp/PgDn-Move cursor \x11\xC4\xD9-Accept name");
    EXPECT_EQ(CursorBefore(1), std::make_pair(2, 4));
    EXPECT_EQ(Shown(1).CursorShape, NormalCursorShape);
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(DirectoryBrowser, TwentyEntriesFillOnePageAndTwentyOneMakeTwo) {
    MakeFiles("F%02d.PKR", 20);
    // Places 1 to 10 run down column 2 from row 4 and places 11 to 20 down column 42. Frame 1
    // meets Right, frames 2 to 11 the ten Downs, 12 PgDn and 13 Enter. Nine Downs lead from place
    // 11 to 20, and the tenth has nowhere to go.
    EXPECT_EQ(Browse("*.PKR", "",
                     {KeyRight, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown,
                      KeyDown, KeyDown, KeyDown, KeyPgDn, KeyEnter}),
              "F20.PKR")
        << "Down at the last entry and PgDn do nothing";
    EXPECT_EQ(CursorBefore(2), std::make_pair(42, 4)) << "Right: place 11";
    EXPECT_EQ(CursorBefore(11), std::make_pair(42, 13)) << "place 20";
    EXPECT_EQ(CursorBefore(13), std::make_pair(42, 13));
    EXPECT_EQ(ShownText(1, 42, 13, 12), "F20      PKR");
    EXPECT_EQ(ShownText(1, 3, 14, 10), "20 Files, ");

    Tree.MakeFile("F21.PKR", "x");
    Recorder.Frames.clear();
    // The ten Downs are again frames 2 to 11; then PgDn is 12, Down 13, Right 14, PgUp 15, PgDn 16
    // and Enter 17. Page 2 holds one entry, so the cursor is drawn back from place 20 to place 1
    // and remains there when page 1 returns.
    EXPECT_EQ(
        Browse("*.PKR", "",
               {KeyRight, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown,
                KeyDown, KeyDown, KeyPgDn, KeyDown, KeyRight, KeyPgUp, KeyPgDn, KeyEnter}),
        "F21.PKR");
    EXPECT_EQ(CursorBefore(12), std::make_pair(42, 13)) << "Down from place 20 does nothing";
    EXPECT_EQ(ShownText(13, 2, 4, 12), "F21      PKR");
    EXPECT_EQ(ShownText(13, 2, 5, 78), std::string(78, ' '));
    EXPECT_EQ(ShownText(13, 42, 4, 38), std::string(38, ' '));
    EXPECT_EQ(CursorBefore(13), std::make_pair(2, 4)) << "onto the last entry of page 2";
    EXPECT_EQ(CursorBefore(15), std::make_pair(2, 4)) << "Down and Right stay on entries";
    EXPECT_EQ(ShownText(16, 2, 4, 12), "F01      PKR") << "PgUp shows page 1 again";
    EXPECT_EQ(ShownText(16, 42, 13, 12), "F20      PKR");
    EXPECT_EQ(CursorBefore(16), std::make_pair(2, 4)) << "the place stays";
    EXPECT_EQ(ShownText(1, 3, 14, 10), "21 Files, ");
}

TEST_F(DirectoryBrowser, CursorKeysKeepToTheEntriesOfThePage) {
    MakeFiles("E%02d.PKR", 12);
    // place 2, Right to 12, Left to 2, place 3, Right refused, Up and Left stop at 1, down
    // to 10, on to 11 and 12, Up to 11.
    EXPECT_EQ(Browse("*.PKR", "", {KeyDown, KeyRight, KeyLeft, KeyDown, KeyRight, KeyUp,   KeyUp,
                                   KeyUp,   KeyLeft,  KeyDown, KeyDown, KeyDown,  KeyDown, KeyDown,
                                   KeyDown, KeyDown,  KeyDown, KeyDown, KeyDown,  KeyDown, KeyDown,
                                   KeyUp,   KeyF1,    'x',     KeyUp,   KeyEnter}),
              "E10.PKR");
    EXPECT_EQ(CursorBefore(3), std::make_pair(42, 5)) << "Right from place 2: place 12";
    EXPECT_EQ(CursorBefore(4), std::make_pair(2, 5));
    // It would need a place 13, and there are 12 entries.
    EXPECT_EQ(CursorBefore(6), std::make_pair(2, 6)) << "Right from place 3 does nothing";
    EXPECT_EQ(CursorBefore(10), std::make_pair(2, 4)) << "Up and Left stop at place 1";
    EXPECT_EQ(CursorBefore(19), std::make_pair(2, 13)) << "place 10";
    EXPECT_EQ(CursorBefore(20), std::make_pair(42, 4)) << "Down on to place 11";
    EXPECT_EQ(CursorBefore(21), std::make_pair(42, 5)) << "then 12, the last";
    EXPECT_EQ(CursorBefore(22), std::make_pair(42, 5)) << "and no further";
    EXPECT_EQ(CursorBefore(23), std::make_pair(42, 4)) << "Up from 12 to 11";
    // F1 and x are typed at place 11. The last Up then leads to 10, and E10.PKR as the result
    // shows that neither key moved the cursor.
    EXPECT_EQ(Beeps(), 0) << "other keys are ignored silently";
}

TEST_F(DirectoryBrowser, PickedPathIsTheMasksDirectoryAndTheName) {
    Tree.MakeDir("Work");
    Tree.MakeFile("Work/omaha.pkr", "x");
    const std::string work = Tree.DosRoot() + "\\WORK\\";

    // A full path in the mask comes back in front of the picked name.
    EXPECT_EQ(Browse("*.PKR", work + "*.PKR", {KeyEnter}), work + "OMAHA.PKR");
    Recorder.Frames.clear();
    // A mask ending in a backslash lists the whole directory, so two Downs pass . and .. to reach
    // place 3 in row 6. Ctrl-Y, five characters and Enter are frames 0 to 6, which makes 7 the
    // first listing.
    EXPECT_EQ(Browse("*.PKR", "work\\", {KeyDown, KeyDown, KeyEnter}), "WORK\\OMAHA.PKR");
    EXPECT_EQ(ShownText(7, 3, 3, 20), "Directory of: WORK\\ ") << "the mask as typed";
    EXPECT_EQ(ShownText(7, 2, 6, 12), "OMAHA    PKR") << "after . and ..";

    // A mask of the caller that names a path is completed before it is edited.
    Recorder.Frames.clear();
    EXPECT_EQ(Browse("WORK\\*.PKR", "", {KeyEnter}), work + "OMAHA.PKR");
    EXPECT_EQ(ShownText(0, 18, 4, static_cast<int>(work.size()) + 5), work + "*.PKR");

    // Comes last because the relative masks above start from the tree's root. From inside Work a
    // bare mask gives a bare name, and a drive without a directory is kept as it stands.
    ASSERT_EQ(chdir("Work"), 0);
    EXPECT_EQ(Browse("*.PKR", "", {KeyEnter}), "OMAHA.PKR");
    EXPECT_EQ(Browse("*.PKR", "C:*.PKR", {KeyEnter}), "C:OMAHA.PKR");
}

TEST_F(DirectoryBrowser, DirectoriesGiveNoPathAndBareNamesNoDot) {
    Tree.MakeDir("RUNS");
    Tree.MakeFile("NOTES", "x");
    // ., .., NOTES, RUNS in that order
    EXPECT_EQ(Browse("*.PKR", "*.*", {KeyEnter}), "");
    EXPECT_EQ(Browse("*.PKR", "*.*", {KeyDown, KeyEnter}), "");
    EXPECT_EQ(Browse("*.PKR", "*.*", {KeyDown, KeyDown, KeyEnter}), "NOTES");
    Recorder.Frames.clear();
    // RUNS is place 4, hence row 7. Ctrl-Y, three characters and Enter are frames 0 to 4, so the
    // listing first shows in frame 5.
    EXPECT_EQ(Browse("*.PKR", "*.*", {KeyDown, KeyDown, KeyDown, KeyEnter}), "");
    EXPECT_EQ(ShownText(5, 2, 7, 21), "RUNS            <DIR>");
    EXPECT_EQ(ShownText(5, 2, 4, 21), ".               <DIR>");
}

TEST_F(DirectoryBrowser, NothingFoundWaitsForAKey) {
    Tree.MakeFile("OMAHA.PKR", "x");
    // In turn: no match, a missing directory, another drive, and a file used as a directory. All
    // four must end in the same message.
    for (std::string mask : {"*.XYZ", "NOSUCH\\*.PKR", "A:*.PKR", "OMAHA.PKR\\"}) {
        Recorder.Frames.clear();
        EXPECT_EQ(Browse("*.PKR", mask, {' '}, 10), "") << mask;
        // One frame for Ctrl-Y, one for each character, then Enter and the key that answers the
        // message. The last frame therefore shows the message.
        ASSERT_EQ(Recorder.Frames.size(), 1u + mask.size() + 2) << mask;
        const auto& shown = Recorder.Frames.back();
        // The window opens at row 10 this time, so the mask's title is in row 11 and the message
        // in row 15.
        EXPECT_EQ(shown.Text(25, 15, 17), "File(s) not found") << mask;
        EXPECT_EQ(shown.Cells[15][25].Attr, 0x1E);
        EXPECT_EQ(shown.Text(3, 11, 15 + static_cast<int>(mask.size())),
                  "Directory of: " + mask + " ");
    }
    // Browse would type an Enter first, so the Esc at the mask is queued directly.
    PushKeyCode(KeyEsc);
    EXPECT_EQ(BrowseDirectory("*.PKR", 2), "") << "Esc at the mask";
    EXPECT_TRUE(platform::Screen.Cells == Original);
}

TEST_F(DirectoryBrowser, LowMemoryShowsTheMessageInstead) {
    for (std::int64_t bytes : {4099, 4100}) {
        Recorder.Frames.clear();
        platform::SetFreeMemory(bytes);
        // The only key is for the message. A browser that opened all the same would wait for more
        // and record further frames.
        PushChar(' ');
        EXPECT_EQ(BrowseDirectory("*.PKR", 2), "") << bytes;
        ASSERT_EQ(Recorder.Frames.size(), 1u) << "the browser takes no key";
        const std::string line = "Not enough memory to get directory.     Press a key to continue.";
        EXPECT_EQ(ShownText(0, CentreColumn(line), 24, 64), line);
        // Row 3 would hold the prompt if the window had opened at row 2.
        EXPECT_TRUE(Shown(0).Cells[3] == Original[3]) << "the browser is not open";
        EXPECT_TRUE(platform::Screen.Cells == Original);
    }
    Recorder.Frames.clear();
    platform::SetFreeMemory(4864);
    PushKeyCode(KeyEsc);
    EXPECT_EQ(BrowseDirectory("*.PKR", 2), "") << "a listing buffer's worth is enough";
    EXPECT_EQ(ShownText(0, 3, 4, 14), "Directory of: ");
}

TEST_F(DirectoryBrowser, OnlyTheFirst128EntriesAreListed) {
    MakeFiles("N%03d.PKR", 130);
    // Six PgDns lead from page 1 to page 7, which holds entries 121 to 128; the seventh finds no
    // further page. Of the eight Downs, seven reach place 8 in row 11 and the last does nothing.
    EXPECT_EQ(Browse("*.PKR", "",
                     {KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyPgDn, KeyDown,
                      KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyDown, KeyEnter}),
              "N128.PKR");
    EXPECT_EQ(ShownText(7, 2, 4, 12), "N121     PKR") << "page 7";
    EXPECT_EQ(ShownText(8, 2, 4, 12), "N121     PKR") << "no page 8";
    EXPECT_EQ(CursorBefore(15), std::make_pair(2, 11)) << "the eighth entry is the last";

    // The count line and the key help stand whole side by side, however many digits the
    // free bytes have.
    const std::string row = ShownText(1, 3, 14, 77);
    const std::size_t end = row.find(" bytes free.");
    ASSERT_EQ(row.rfind("128 Files, ", 0), 0u) << row;
    ASSERT_NE(end, std::string::npos) << row;
    const std::size_t help = row.find('\x18');
    // The help keeps its offset of 34 until the count line needs the room; then it starts one
    // blank after " bytes free.", which is 12 characters long. "128 Files, " takes 11, so ten
    // digits of free bytes still give 34 and eleven give 35.
    EXPECT_EQ(help, std::max<std::size_t>(34, end + 13)) << row;
    EXPECT_EQ(row.substr(help, 14), "\x18\x19\x1B\x1A/PgUp/PgDn");
    EXPECT_EQ(ShownText(1, 80, 14, 1), "\xBA") << "the frame stays";
}

} // namespace
} // namespace varnix
