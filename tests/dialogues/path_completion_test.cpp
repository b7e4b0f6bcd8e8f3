/*
 * Checks how a typed name becomes a full DOS path, and what happens when the current directory of
 * its drive cannot be read. The start directory supplies just the drive for a name that has none;
 * the drive's current directory is then inserted, unless the name starts at the root. The fixture
 * keeps the two directories apart, so that a result built from the wrong one differs.
 */
#include "dialogues/path_completion.h"

#include <unistd.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "dialogues/message_box.h"
#include "platform/dos_io.h"
#include "tests/dialogues/dialog_test.h"

namespace varnix {
namespace {

// The start-up directory is the tree's WORK; the current directory of drive C: has moved
// on to its DATA since, as the current directory of another drive would differ on a PC.
class PathCompletion : public testing::DialogFiles {
protected:
    void SetUp() override {
        DialogFiles::SetUp();
        Tree.MakeDir("work");
        Tree.MakeDir("data");
        ASSERT_EQ(chdir("work"), 0);
        // Must run between the two changes of directory: StartDirectory keeps WORK while the
        // process moves on to DATA.
        ASSERT_TRUE(ReadStartDirectory());
        ASSERT_EQ(chdir("../data"), 0);
        Work = Tree.DosRoot() + "\\WORK";
        Data = Tree.DosRoot() + "\\DATA";
    }

    std::string Completed(std::string name) {
        CompletePath(name);
        return name;
    }

    std::string Work, Data;
};

TEST_F(PathCompletion, StartDirectoryIsTheDosFormOfTheWorkingDirectory) {
    EXPECT_EQ(StartDirectory, Work);
    EXPECT_EQ(platform::PendingIoResult, platform::IoOk);
    ASSERT_EQ(chdir("/"), 0);
    ASSERT_TRUE(ReadStartDirectory());
    EXPECT_EQ(StartDirectory, "C:\\");
    EXPECT_EQ(Completed("OMAHA.PKR"), "C:\\OMAHA.PKR");
}

TEST_F(PathCompletion, CompletesNamesAsTheExamplesDo) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"OMAHA.PKR", Data + "\\OMAHA.PKR"}, // the drive's current directory is inserted
        {"  OMAHA.PKR  ", Data + "\\OMAHA.PKR"},
        {"C:X.PKR", Data + "\\X.PKR"},
        {"c:X.PKR", "c" + Data.substr(1) + "\\X.PKR"},
        {"\\RUNS\\X.PKR", "C:\\RUNS\\X.PKR"},
        {"C:\\X.PKR", "C:\\X.PKR"},
        {"X", Data + "\\X"},
        {"C:", "C:"},
        {"", ""},
        {"   ", ""},
    };
    // Letters keep the case in which they were typed, so c: stays small, and a drive with no name
    // after it is returned as it is.
    for (const auto& [name, full] : cases) EXPECT_EQ(Completed(name), full) << name;
    EXPECT_EQ(Beeps(), 0);
}

TEST_F(PathCompletion, StartUpDriveIsTheDriveOfTheStartDirectory) {
    StartDirectory = "C:\\WORK";
    EXPECT_EQ(Completed("OMAHA.PKR"), Data + "\\OMAHA.PKR");
    // With no start directory there is no drive to add, but the blanks are still trimmed.
    StartDirectory.clear();
    EXPECT_EQ(Completed(" OMAHA.PKR "), "OMAHA.PKR") << "no start directory, no completion";
}

TEST_F(PathCompletion, ResultIsCutToSixtySixCharacters) {
    const std::string name(60, 'N');
    const std::string full = Completed(name);
    EXPECT_EQ(full.size(), 66u);
    EXPECT_EQ(full, (Data + "\\" + name).substr(0, 66));
    // C:, the backslash and 70 letters make 73 characters, of which 66 are kept: 3 and 63 letters.
    EXPECT_EQ(Completed("\\" + std::string(70, 'L')), "C:\\" + std::string(63, 'L'));
}

TEST_F(PathCompletion, UnreadableDirectoryOfTheDriveShowsTheErrorAndEmptiesTheName) {
    PushChar(' ');
    EXPECT_EQ(Completed("A:X.PKR"), "");
    // 24 characters of text and 27 of prompt make 51, centred from column 14, which is offset 11
    // when reading from column 3.
    EXPECT_EQ(ShownText(0, 3, 24, 76).find("Input/Output error # 15."), 11u);
    EXPECT_EQ(Beeps(), 2);

    Tree.MakeDir("data/no dos form");
    ASSERT_EQ(chdir("no dos form"), 0);
    PushChar(' ');
    EXPECT_EQ(Completed("X.PKR"), "");
    EXPECT_NE(ShownRow(1, 24).find("Path not found."), std::string::npos);
    EXPECT_EQ(Completed("\\RUNS\\X.PKR"), "C:\\RUNS\\X.PKR") << "needs no directory";
    EXPECT_EQ(KeysLeft(), 0u);
    EXPECT_EQ(platform::PendingIoResult, platform::IoOk);
}

} // namespace
} // namespace varnix
