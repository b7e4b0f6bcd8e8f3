/*
 * Runs the file name entry on keys queued in advance and checks the screens it showed, the name it
 * left and the result it returned. The keys go in before EnterFileName is called, since the call
 * reads them until Esc or an accepted Enter ends it. One frame is recorded per key awaited, before
 * the key acts, so Shown(n) is the screen on which key n was read, counted from 0. Cells are
 * addressed as [row][column], while ShownText takes frame, column, row and width, all from 1 but
 * the frame.
 */
#include "dialogues/file_name_entry.h"

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "console/colours.h"
#include "console/cursor.h"
#include "console/keys.h"
#include "dialogues/path_completion.h"
#include "tests/dialogues/dialog_test.h"

namespace varnix {
namespace {

class FileNameEntry : public testing::DialogFiles {
protected:
    void SetUp() override {
        DialogFiles::SetUp();
        AttrMessage = 0x4F;
        FillScreen();
        // Taken after the screen is filled, so it holds what the box must put back on closing.
        Original = platform::Screen.Cells;
    }

    // Clears the line (Ctrl+Y) and types the text, then the key.
    void Type(std::string_view text, std::uint8_t key = KeyEnter) {
        PushKeyCode(KeyCtrlY);
        PushText(text);
        PushKeyCode(key);
    }

    std::string Root() const { return StartDirectory; }

    platform::ScreenImage Original;
};

TEST_F(FileNameEntry, PopUpShowsThePromptTheKeysAndTheName) {
    std::string name = CurrentResultsFile;
    PushKeyCode(KeyEsc);
    EXPECT_FALSE(EnterFileName(name, 18, ".PKR", " to Save"));
    EXPECT_EQ(name, CurrentResultsFile);

    const auto& shown = Shown(0);
    // A box at row 18 spans rows 18 to 21 and columns 5 to 74; the two cells checked just outside
    // it must be untouched.
    EXPECT_EQ(shown.Cells[18][5].Char, 0xC9);
    EXPECT_EQ(shown.Cells[21][74].Char, 0xBC);
    EXPECT_EQ(shown.Cells[18][75], Original[18][75]);
    EXPECT_EQ(shown.Cells[22][5], Original[22][5]);
    EXPECT_EQ(ShownText(0, 28, 21, 24), " Esc-exit  F2-Directory ");
    EXPECT_EQ(shown.Cells[21][28].Attr, AttrReverse);
    EXPECT_EQ(ShownText(0, 7, 19, 29), "Enter [filename.PKR] to Save:");
    EXPECT_EQ(shown.Cells[19][7].Attr, 0x4F);
    EXPECT_EQ(ShownText(0, 7, 20, 66), name + std::string(66 - name.size(), ' '));
    EXPECT_EQ(shown.CursorX, 7);
    EXPECT_EQ(shown.CursorY, 20);
    EXPECT_EQ(shown.CursorShape, NormalCursorShape);

    EXPECT_TRUE(platform::Screen.Cells == Original) << ScreenText();
    EXPECT_EQ(GetCursorShape(), CursorHidden) << "the caller shows the cursor again";
}

TEST_F(FileNameEntry, CompletesWhatWasTypedIntoAFullPathWithTheExtension) {
    Tree.MakeDir("data");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", Root() + "\\OMAHA.PKR"},
        {"TEST", Root() + "\\TEST.PKR"},
        {"test.pkr", Root() + "\\TEST.PKR"},
        {"\\runs\\test", "C:\\RUNS\\TEST.PKR"},
        {"c:data\\x", Root() + "\\DATA\\X.PKR"},
        {"a b*c?d", Root() + "\\ABCD.PKR"}, // blanks, "*" and "?" cannot be typed
    };
    for (const auto& [typed, full] : cases) {
        // Starting from OLD.PKR shows that an empty line is filled with OMAHA.PKR and does not
        // fall back to the old name.
        std::string name = "OLD.PKR";
        Type(typed);
        EXPECT_TRUE(EnterFileName(name, 18, ".PKR", " to Load")) << typed;
        EXPECT_EQ(name, full) << typed;
    }
    EXPECT_EQ(ShownText(0, 7, 19, 29), "Enter [filename.PKR] to Load:");
    EXPECT_EQ(Beeps(), 0);
    EXPECT_EQ(KeysLeft(), 0u);
}

TEST_F(FileNameEntry, OtherExtensionsAreRefusedWithTheUsageMessage) {
    // A lone dot counts as an extension of its own, and .PKR with no name before it is refused
    // too.
    for (std::string typed : {"TEST.TXT", "TEST.", ".PKR", "\\RUNS\\.PKR", "X.PKRS"}) {
        Recorder.Frames.clear();
        const int beeps = Beeps();
        std::string name = "KEEP.PKR";
        Type(typed);
        PushChar(' '); // the message's key
        PushKeyCode(KeyEsc);
        EXPECT_FALSE(EnterFileName(name, 18, ".PKR", " to Save")) << typed;
        EXPECT_EQ(name, "KEEP.PKR");
        EXPECT_EQ(Beeps() - beeps, 1);
        const std::string message = "Use filename.PKR    Press a key to continue.";
        // The last two keys are the blank and Esc, so the frame before the last has the message
        // and the last has the entry again.
        const std::size_t atMessage = Recorder.Frames.size() - 2;
        EXPECT_EQ(ShownText(atMessage, 18, 24, 44), message) << typed;
        EXPECT_EQ(ShownText(atMessage, 7, 20, 8), (typed + "        ").substr(0, 8))
            << "the entry stays under the message";
        EXPECT_EQ(ShownText(atMessage + 1, 7, 20, 8), (typed + "        ").substr(0, 8))
            << "the line shows the text as it was left";
    }
}

TEST_F(FileNameEntry, OverlongCompletedNameIsCutAndThenRefused) {
    // In the root the start directory is just C:\, which makes the lengths exact: 3 + 59 + 4 is
    // 66, the longest name that fits.
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_TRUE(ReadStartDirectory());
    std::string name;
    Type(std::string(59, 'N'));
    EXPECT_TRUE(EnterFileName(name, 18, ".PKR", " to Save"));
    EXPECT_EQ(name, "C:\\" + std::string(59, 'N') + ".PKR");

    // One more N makes 67 characters; the cut to 66 drops the R, and a name ending in .PK is
    // refused.
    Type(std::string(60, 'N'));
    PushChar(' ');
    PushKeyCode(KeyEsc);
    EXPECT_FALSE(EnterFileName(name, 18, ".PKR", " to Save")) << "C:\\ and 60 + 4 is 67";
    EXPECT_EQ(KeysLeft(), 0u);
}

TEST_F(FileNameEntry, FailedCompletionEmptiesTheNameAndIsRefused) {
    std::string name = "KEEP.PKR";
    Type("A:X");
    PushChar(' '); // the path error
    PushChar(' '); // the usage message
    PushKeyCode(KeyEsc);
    EXPECT_FALSE(EnterFileName(name, 18, ".PKR", " to Save"));
    // Ctrl+Y, the three characters and Enter take frames 0 to 4, so the path error stands in frame
    // 5 and the usage message in frame 6.
    EXPECT_NE(ShownRow(5, 24).find("Input/Output error # 15."), std::string::npos);
    EXPECT_NE(ShownRow(6, 24).find("Use filename.PKR "), std::string::npos);
    EXPECT_EQ(name, "KEEP.PKR");
}

TEST_F(FileNameEntry, F2PicksFromTheBrowserIntoTheLineAndTheName) {
    Tree.MakeFile("PICKED.PKR", "x");
    Tree.MakeFile("README", "x");
    std::string name = "OLD.PKR";
    PushKeyCode(KeyF2);
    PushKeyCode(KeyEnter); // the browser's mask "*.PKR"
    PushKeyCode(KeyEnter); // its first entry
    PushKeyCode(KeyEsc);   // leaves the entry
    EXPECT_FALSE(EnterFileName(name, 18, ".PKR", " to Save"));
    EXPECT_EQ(name, "PICKED.PKR") << "the pick stays even after Esc";
    EXPECT_EQ(ShownText(1, 3, 3, 17), "Press \x11\xC4\xD9 or ente") << "the browser at row 2";
    EXPECT_EQ(ShownText(3, 7, 20, 12), "PICKED.PKR  ");
    EXPECT_TRUE(Shown(3).Cells[19] == Shown(0).Cells[19]) << "the entry reappears";

    // A pick without the extension, or Esc in the browser, leaves the line as it was.
    Recorder.Frames.clear();
    Type("MINE", KeyF2);
    PushKeyCode(KeyCtrlY);
    PushText("*.*");
    PushKeyCode(KeyEnter);
    // README is three steps down and lacks .PKR, so the line keeps MINE. The second browser is
    // left by Esc, and the last Enter completes MINE.
    PushKeyCodes({KeyDown, KeyDown, KeyDown, KeyEnter}); // ., .., PICKED.PKR, README
    PushKeyCode(KeyF2);
    PushKeyCode(KeyEsc);
    PushKeyCode(KeyEnter);
    EXPECT_TRUE(EnterFileName(name, 12, ".PKR", " to Save"));
    EXPECT_EQ(name, Root() + "\\MINE.PKR");
    // Ctrl+Y, four letters and F2 take frames 0 to 5, so frame 7 is the browser after its own
    // Ctrl+Y.
    EXPECT_EQ(ShownText(7, 3, 11, 6), "Press ") << "the browser at row 10 under row 15";
}

} // namespace
} // namespace varnix
