/*
 * Checks directory searches as DOS would answer them: wildcard matching, which file names count as
 * DOS names, and the entries found in a temporary tree. SearchDirectory splits a mask into
 * directory and pattern, fills the caller's list with the names in upper case and returns its
 * error code directly. Names that DOS could not hold are passed over without an error. The last
 * test asks for free disk space by drive number.
 */
#include "platform/dos_search.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/dos_io.h"
#include "platform/dos_path.h"
#include "tests/support/temp_tree.h"

namespace varnix::platform {
namespace {

using DosSearch = varnix::testing::DosTree;

std::vector<std::string> NamesOf(const std::vector<DosDirEntry>& entries) {
    std::vector<std::string> names;
    for (const auto& entry : entries) names.push_back(entry.Name);
    return names;
}

// Name and extension are compared as two parts of at most eight and three characters. That is why
// "*.*" takes "README", whose extension is empty, while "*" asks for an empty extension and so
// refuses "OMAHA.PKR".
TEST(DosWildcard, MatchesNameAndExtensionSeparately) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.PKR", "OMAHA.PKR", true},
        {"*.pkr", "Omaha.Pkr", true},
        {"*.PKR", "OMAHA.TXT", false},
        {"*.PKR", "PKR", false},
        {"*.*", "README", true},
        {"*.*", "OMAHA.PKR", true},
        {"*", "README", true},
        {"*", "OMAHA.PKR", false}, // "*" alone leaves the extension empty
        {"*.", "README", true},
        {"*.", "OMAHA.PKR", false},
        {"?MAHA.PKR", "OMAHA.PKR", true},
        {"OM?HA.?KR", "OMAHA.PKR", true},
        {"OM?HA.PKR", "OMHA.PKR", false},
        {"A?.PKR", "A.PKR", true}, // "?" also matches the end of a shorter part
        {"A?.PKR", "ABC.PKR", false},
        {"O*X.PKR", "OMAHA.PKR", true}, // what follows "*" in its part is ignored
        {"*.P*", "X.PKR", true},
        {"*.P?", "X.PKR", false},
        {"OMAHA.PKR", "omaha.pkr", true},
        {"OMAHA.PKR", "OMAHA.PK", false},
        {"LONGFILENAME.PKR", "LONGFILE.PKR", true}, // a part is cut to its length
        {"*.*", ".", true},
        {"*.*", "..", true},
        {"*.PKR", "..", false},
        {"?", ".", true},
        {"??", "..", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MatchesDosPattern(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
}

// At most eight characters, then optionally a dot and one to three more. A dot with nothing before
// or after it is refused, as are blanks, wildcards and letters outside ASCII.
TEST(DosWildcard, DosFileNames) {
    for (const char* name : {"OMAHA.PKR", "a", "ABCDEFGH.ABC", "A~1.PK$", "{X}-@.()"})
        EXPECT_TRUE(IsDosFileName(name)) << name;
    for (const char* name : {"ABCDEFGHI", "A.ABCD", "A.B.C", ".PROFILE", "A.", "", "MY FILE",
                             "caf\xC3\xA9", "A+B", "A,B", "A*"})
        EXPECT_FALSE(IsDosFileName(name)) << name;
}

// Three files, one directory and one link can be listed; the rest have a name that is too long,
// starts with a dot, or holds a second dot, a blank or a letter outside ASCII.
TEST_F(DosSearch, ListsOnlyWhatDosCouldHoldSortedByName) {
    MakeFile("b.pkr");
    MakeFile("A.PKR");
    MakeFile("readme");
    MakeFile(".hidden.pkr");
    MakeFile("long-file-name.pkr");
    MakeFile("two.dots.pkr");
    MakeFile("caf\xC3\xA9.pkr");
    MakeFile("with blank.pkr");
    MakeDir("Runs");
    MakeDir("runs-of-2024");
    MakeDir(".cache");
    // These three have proper DOS names, so what they are decides: a pipe is left out, a link
    // counts as the file it leads to, and a link to nothing is left out.
    ASSERT_EQ(mkfifo((Root + "/pipe.pkr").c_str(), 0644), 0);
    ASSERT_EQ(symlink("A.PKR", (Root + "/link.pkr").c_str()), 0);
    ASSERT_EQ(symlink("nowhere", (Root + "/dead.pkr").c_str()), 0);

    std::vector<DosDirEntry> found;
    EXPECT_EQ(SearchDirectory("*.*", found), IoOk);
    EXPECT_EQ(NamesOf(found), (std::vector<std::string>{".", "..", "A.PKR", "B.PKR", "LINK.PKR",
                                                        "README", "RUNS"}));
    EXPECT_EQ(SearchDirectory("*.PKR", found), IoOk);
    EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"A.PKR", "B.PKR", "LINK.PKR"}));
    // No match is a code of its own, and the list must be emptied of what the search before it
    // found.
    EXPECT_EQ(SearchDirectory("*.TXT", found), IoNoMoreFiles);
    EXPECT_TRUE(found.empty());
    EXPECT_EQ(TakeIoResult(), IoOk) << "a search leaves no code pending";
}

// DOS could not tell the two apart, so one entry stands for both. The contents differ in length,
// five bytes against six, so the size tells which file was taken.
TEST_F(DosSearch, NamesDifferingOnlyInCaseAreListedOnce) {
    MakeFile("Omaha.pkr", "lower");
    MakeFile("OMAHA.PKR", "upper!");
    std::vector<DosDirEntry> found;
    ASSERT_EQ(SearchDirectory("*.PKR", found), IoOk);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].Name, "OMAHA.PKR");
    EXPECT_EQ(found[0].Size, 6) << "the entry is the file that the DOS name opens";
}

TEST_F(DosSearch, EntriesCarrySizeKindAndLocalTime) {
    MakeDir("Runs");
    MakeFile("Runs/big.pkr", std::string(1234567, 'x'));
    MakeDir("Runs/Old");
    // Times are set once everything in the tree exists, because creating an entry changes the time
    // of the directory that holds it.
    SetLocalTime("Runs/big.pkr", 1989, 12, 25, 15, 4, 30);
    SetLocalTime("Runs/Old", 2001, 5, 7, 0, 5, 0);

    std::vector<DosDirEntry> found;
    ASSERT_EQ(SearchDirectory(DosRoot() + "\\runs\\*.*", found), IoOk);
    ASSERT_EQ(NamesOf(found), (std::vector<std::string>{".", "..", "BIG.PKR", "OLD"}));
    const DosDirEntry& file = found[2];
    EXPECT_FALSE(file.Directory);
    EXPECT_EQ(file.Size, 1234567);
    EXPECT_EQ(file.Time, (DosDateTime{1989, 12, 25, 15, 4, 30}));
    const DosDirEntry& dir = found[3];
    EXPECT_TRUE(dir.Directory);
    // Linux gives a directory a size of its own, but the entry must show 0.
    EXPECT_EQ(dir.Size, 0);
    EXPECT_EQ(dir.Time, (DosDateTime{2001, 5, 7, 0, 5, 0}));
    EXPECT_TRUE(found[0].Directory && found[1].Directory);
}

TEST_F(DosSearch, MasksWithDirectoriesAndDrives) {
    MakeDir("Runs");
    MakeFile("Runs/omaha.pkr");
    std::vector<DosDirEntry> found;
    // A directory and a drive letter may stand before the pattern, with either kind of slash and
    // in any case; the names found come back without them.
    for (std::string mask : {"RUNS\\*.PKR", "c:runs\\OMAHA.PKR", "runs/O?AHA.*"}) {
        EXPECT_EQ(SearchDirectory(mask, found), IoOk) << mask;
        EXPECT_EQ(NamesOf(found), std::vector<std::string>{"OMAHA.PKR"}) << mask;
    }
    // From here on the working directory is "Runs", so "C:*.PKR" with no backslash after the drive
    // searches there and not in the root of the drive.
    ASSERT_EQ(chdir("Runs"), 0);
    EXPECT_EQ(SearchDirectory("C:*.PKR", found), IoOk);
    // A mask without wildcards finds the directory itself, not what it holds.
    EXPECT_EQ(SearchDirectory("..\\RUNS", found), IoOk);
    EXPECT_EQ(NamesOf(found), std::vector<std::string>{"RUNS"});
    EXPECT_EQ(SearchDirectory("NOSUCH\\*.*", found), IoPathNotFound);
    EXPECT_EQ(SearchDirectory("OMAHA.PKR\\*.*", found), IoPathNotFound);
    EXPECT_EQ(SearchDirectory("A:*.*", found), IoInvalidDrive);
    // The last successful search had left "RUNS" in the list, so failed searches must empty it
    // too.
    EXPECT_TRUE(found.empty());
}

TEST_F(DosSearch, FreeSpaceOfDriveC) {
    EXPECT_GT(DiskFree(DriveC), 0);
    EXPECT_GT(DiskFree(CurrentDrive), 0);
    // For a drive that does not exist the answer is -1, which cannot be mistaken for a full disk
    // with 0 bytes free.
    for (int drive : {1, 2, 4, 6}) EXPECT_EQ(DiskFree(drive), -1) << drive;
}

} // namespace
} // namespace varnix::platform
