/*
 * Checks how DOS paths and Linux paths are turned into each other, in a temporary tree with names
 * of mixed case. One direction gives the working directory as a DOS path, or nothing if it has no
 * DOS form that leads back to it. The other finds the Linux file meant by a DOS name. Only drive C
 * exists; other letters are refused.
 */
#include "platform/dos_path.h"

#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/dos_io.h"
#include "tests/support/temp_tree.h"

namespace varnix::platform {
namespace {

using DosPath = varnix::testing::DosTree;

TEST_F(DosPath, CurrentDirectoryOfDriveCIsTheWorkingDirectoryInUpperCase) {
    MakeDir("Runs");
    ASSERT_EQ(chdir("Runs"), 0);
    for (int drive : {CurrentDrive, DriveC}) {
        // An old error is left pending on purpose: a successful call must replace it with IoOk.
        SetIoResult(IoAccessDenied);
        EXPECT_EQ(DosCurrentDirectory(drive), DosRoot() + "\\RUNS");
        EXPECT_EQ(TakeIoResult(), IoOk);
    }
    ASSERT_EQ(chdir("/"), 0);
    EXPECT_EQ(DosCurrentDirectory(DriveC), "C:\\");
}

TEST_F(DosPath, OtherDrivesAreInvalid) {
    // Drives count from A as 1, so these are A, B, D and Z.
    for (int drive : {1, 2, 4, 26}) {
        EXPECT_EQ(DosCurrentDirectory(drive), std::nullopt) << drive;
        EXPECT_EQ(TakeIoResult(), IoInvalidDrive);
        EXPECT_EQ(TakeIoResult(), IoOk) << "taking the code clears it";
    }
}

TEST_F(DosPath, WorkingDirectoryWithoutDosFormFails) {
    // Blanks and letters outside ASCII are not DOS name characters; a form longer than 66
    // characters does not fit; "Work" beside "WORK" would lead back to the other one.
    std::string deep = "D1234567/D2345678/D3456789/D4567890/D5678901/D6789012";
    for (std::string dir : {"my runs", "caf\xC3\xA9", deep.c_str(), "Work"}) {
        std::filesystem::create_directories(Root + "/" + dir);
        if (dir == "Work") MakeDir("WORK");
        ASSERT_EQ(chdir((Root + "/" + dir).c_str()), 0);
        EXPECT_EQ(DosCurrentDirectory(DriveC), std::nullopt) << dir;
        EXPECT_EQ(TakeIoResult(), IoPathNotFound) << dir;
    }
    // The upper-case neighbour of "Work" does have a DOS form, as its name leads back to itself.
    ASSERT_EQ(chdir((Root + "/WORK").c_str()), 0);
    EXPECT_EQ(DosCurrentDirectory(DriveC), DosRoot() + "\\WORK");
}

TEST_F(DosPath, NamesAreFoundWhateverTheirCase) {
    MakeDir("Runs");
    MakeFile("Runs/Omaha.pkr");
    MakeDir("DATA");
    MakeDir("Data");
    MakeDir("data");
    // The root without its "C:", for a path that is absolute but names no drive.
    std::string root = DosRoot().substr(2);
    // An exact match wins over the others, and "DaTa", which matches none of the three exactly,
    // takes the upper-case one. A name that is not found becomes upper case, and so does
    // everything after it: below the missing "nosuch", "Runs" turns into "RUNS".
    struct Case {
        const char* dos;
        std::string linux;
    } cases[] = {
        {"RUNS\\OMAHA.PKR", "Runs/Omaha.pkr"},
        {"runs\\omaha.pkr", "Runs/Omaha.pkr"},
        {"C:RUNS\\OMAHA.PKR", "Runs/Omaha.pkr"},
        {"c:runs/omaha.pkr", "Runs/Omaha.pkr"},
        {".\\RUNS\\\\OMAHA.PKR", "Runs/Omaha.pkr"},
        {"RUNS\\NEW.PKR", "Runs/NEW.PKR"},
        {"runs\\new.pkr", "Runs/NEW.PKR"},
        {"nosuch\\Runs\\x.pkr", "NOSUCH/RUNS/X.PKR"},
        {"..\\X.PKR", "../X.PKR"},
        {"DATA", "DATA"},
        {"data", "data"},
        {"Data", "Data"},
        {"DaTa", "DATA"},
        {"", "."},
        {"C:", "."},
        {"C:\\", "/"},
    };
    for (const auto& c : cases) EXPECT_EQ(LinuxPathOf(c.dos), c.linux) << c.dos;
    EXPECT_EQ(LinuxPathOf(DosRoot() + "\\RUNS\\OMAHA.PKR"), Root + "/Runs/Omaha.pkr");
    EXPECT_EQ(LinuxPathOf(root + "\\runs"), Root + "/Runs");
    EXPECT_EQ(LinuxPathOf("A:X.PKR"), std::nullopt);
    EXPECT_EQ(LinuxPathOf("d:\\X.PKR"), std::nullopt);
}

// Only a letter before the colon names a drive, so "1:X" stays on the current one.
TEST(DosDrive, DriveOfPath) {
    EXPECT_EQ(DriveOfPath("a:data"), 1);
    EXPECT_EQ(DriveOfPath("C:\\WORK"), DriveC);
    EXPECT_EQ(DriveOfPath("OMAHA.PKR"), CurrentDrive);
    EXPECT_EQ(DriveOfPath("\\RUNS"), CurrentDrive);
    EXPECT_EQ(DriveOfPath("1:X"), CurrentDrive);
}

} // namespace
} // namespace varnix::platform
