/*
 * Runs the DOS-style file calls against real files in a temporary tree and checks both the outcome
 * and the DOS error code that each call leaves. A call reports success by its return value; the
 * code waits until TakeIoResult fetches it, so a test takes it right after the call it belongs to.
 * The first tests cover opening, reading, writing and closing through a DosFile. The rest cover
 * replacing a file in one call: what happens to links, pipes, devices, permissions, leftover
 * temporary files and failures halfway. After a replace, the directory listing shows whether a
 * temporary file stayed behind.
 */
#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <gtest/gtest.h>

#include "platform/dos_io.h"
#include "tests/support/temp_tree.h"

namespace varnix::platform {
namespace {

using DosFiles = varnix::testing::DosTree;

std::vector<std::uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// Closes the file only if it was opened, then takes the code, so no code is left pending for the
// next case.
int OpenCode(std::string_view name) {
    DosFile file;
    if (OpenDosFile(file, name)) CloseDosFile(file);
    return TakeIoResult();
}

// A missing last name gives "file not found", but a missing directory, or a file used as one,
// gives "path not found". A directory exists yet cannot be opened as a file, so it counts as
// access denied. Names are given in upper case although the tree holds mixed case.
TEST_F(DosFiles, OpenFailuresGiveDosCodes) {
    MakeDir("Runs");
    MakeFile("Runs/omaha.pkr", "x");
    struct Case {
        const char* name;
        int code;
    } cases[] = {
        {"RUNS\\OMAHA.PKR", IoOk},
        {"RUNS\\OTHER.PKR", IoFileNotFound},
        {"NOSUCH\\OMAHA.PKR", IoPathNotFound},
        {"RUNS\\OMAHA.PKR\\X", IoPathNotFound},
        {"RUNS", IoAccessDenied},
        {"", IoFileNotFound},
        {"A:OMAHA.PKR", IoInvalidDrive},
    };
    for (const auto& c : cases) EXPECT_EQ(OpenCode(c.name), c.code) << c.name;
}

TEST_F(DosFiles, WrittenBytesReadBackAndReadingPastTheEndFails) {
    DosFile file;
    ASSERT_TRUE(CreateDosFile(file, "new.pkr"));
    EXPECT_EQ(TakeIoResult(), IoOk);
    ASSERT_TRUE(WriteDosFile(file, Bytes("abcdef")));
    ASSERT_TRUE(CloseDosFile(file));
    EXPECT_EQ(ReadFile("NEW.PKR"), "abcdef") << "a new name is created in upper case";

    ASSERT_TRUE(OpenDosFile(file, "NEW.PKR"));
    char buffer[8] = {};
    ASSERT_TRUE(ReadDosFile(file, buffer, 4));
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    // Four of the six bytes are gone, so only two are left for a request of four: a short read is
    // a failure, not a partial success.
    EXPECT_FALSE(ReadDosFile(file, buffer, 4));
    EXPECT_EQ(TakeIoResult(), IoReadPastEnd);
    EXPECT_FALSE(WriteDosFile(file, Bytes("x"))) << "opened for reading only";
    EXPECT_EQ(TakeIoResult(), IoAccessDenied);
    ASSERT_TRUE(CloseDosFile(file));

    // After a close the same variable must be refused by close, read and write alike, each with
    // its own code to take.
    EXPECT_FALSE(CloseDosFile(file));
    EXPECT_EQ(TakeIoResult(), IoFileNotOpen);
    EXPECT_FALSE(ReadDosFile(file, buffer, 1));
    EXPECT_EQ(TakeIoResult(), IoFileNotOpen);
    EXPECT_FALSE(WriteDosFile(file, Bytes("x")));
    EXPECT_EQ(TakeIoResult(), IoFileNotOpen);

    ASSERT_TRUE(CreateDosFile(file, "NEW.PKR"));
    ASSERT_TRUE(CloseDosFile(file));
    EXPECT_EQ(ReadFile("NEW.PKR"), "") << "creating truncates";
    EXPECT_FALSE(CreateDosFile(file, "NOSUCH\\NEW.PKR"));
    EXPECT_EQ(TakeIoResult(), IoPathNotFound);
}

// Unlike ReadDosFile, fewer bytes than asked for is a success here, and an empty result marks the
// end of the file. Six bytes read with limits 4, 100 and 100 give "abcd", "ef" and "".
TEST_F(DosFiles, ReadingUpToASizeStopsThereOrAtTheEnd) {
    ASSERT_TRUE(ReplaceDosFile("six.txt", Bytes("abcdef")));
    DosFile file;
    // Old content shows that the string is replaced, not appended to.
    std::string bytes = "left over";
    ASSERT_TRUE(OpenDosFile(file, "SIX.TXT"));
    ASSERT_TRUE(ReadDosFileUpTo(file, 4, bytes));
    EXPECT_EQ(bytes, "abcd");
    ASSERT_TRUE(ReadDosFileUpTo(file, 100, bytes));
    EXPECT_EQ(bytes, "ef") << "the rest, up to the end";
    ASSERT_TRUE(ReadDosFileUpTo(file, 100, bytes));
    EXPECT_EQ(bytes, "");
    ASSERT_TRUE(CloseDosFile(file));
    EXPECT_FALSE(ReadDosFileUpTo(file, 1, bytes));
    EXPECT_EQ(TakeIoResult(), IoFileNotOpen);
}

// On Linux a plain open of a pipe for reading waits for a writer, which would hang the program.
// Here the open must return at once, and the read then finds the end of the data.
TEST_F(DosFiles, NamedPipeWithoutWriterDoesNotHoldTheOpen) {
    ASSERT_EQ(mkfifo((Root + "/PIPE.PKR").c_str(), 0644), 0);
    DosFile file;
    ASSERT_TRUE(OpenDosFile(file, "PIPE.PKR"));
    char byte;
    EXPECT_FALSE(ReadDosFile(file, &byte, 1));
    EXPECT_EQ(TakeIoResult(), IoReadPastEnd);
    CloseDosFile(file);
}

TEST_F(DosFiles, ReplaceWritesANewFileAndReplacesAnOldOneWhole) {
    ASSERT_TRUE(ReplaceDosFile("new.pkr", Bytes("first")));
    EXPECT_EQ(TakeIoResult(), IoOk);
    EXPECT_EQ(ReadFile("NEW.PKR"), "first");
    // A mode that a new file would hardly get by default, so finding it again after the second
    // replace shows that it was carried over from the old file.
    ASSERT_EQ(chmod((Root + "/NEW.PKR").c_str(), 0640), 0);
    ASSERT_TRUE(ReplaceDosFile("NEW.PKR", Bytes("second, longer")));
    EXPECT_EQ(ReadFile("NEW.PKR"), "second, longer");
    struct stat info;
    ASSERT_EQ(stat((Root + "/NEW.PKR").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u) << "the replaced file keeps its permissions";
    EXPECT_EQ(Names(), std::vector<std::string>{"NEW.PKR"}) << "no temporary file is left";
}

// The new content must land in the file the link points to. A rename onto the link's own name
// would put a plain file in its place and leave the target old.
TEST_F(DosFiles, ReplaceWritesThroughASymbolicLink) {
    MakeDir("store");
    MakeFile("store/real.pkr", "old");
    ASSERT_EQ(symlink("store/real.pkr", (Root + "/LINK.PKR").c_str()), 0);
    ASSERT_TRUE(ReplaceDosFile("LINK.PKR", Bytes("new")));
    EXPECT_EQ(ReadFile("store/real.pkr"), "new");
    struct stat info;
    // lstat looks at the link itself, where stat would follow it and report the target.
    ASSERT_EQ(lstat((Root + "/LINK.PKR").c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
}

TEST_F(DosFiles, ReplaceThroughALinkToNoFileCreatesTheFileAndKeepsTheLink) {
    // True only while the name itself is still a symbolic link, whether or not its target exists.
    auto isLink = [this](const char* name) {
        struct stat info;
        return lstat((Root + "/" + name).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
    };
    MakeDir("store");
    ASSERT_EQ(symlink("store/later.pkr", (Root + "/LATER.PKR").c_str()), 0);
    ASSERT_TRUE(ReplaceDosFile("LATER.PKR", Bytes("new")));
    EXPECT_EQ(ReadFile("store/later.pkr"), "new");
    EXPECT_TRUE(isLink("LATER.PKR"));

    // A link into a missing directory, or a loop of links, is a path that cannot be written.
    ASSERT_EQ(symlink("gone/x.pkr", (Root + "/GONE.PKR").c_str()), 0);
    ASSERT_EQ(symlink("LOOP.PKR", (Root + "/LOOP.PKR").c_str()), 0);
    for (const char* name : {"GONE.PKR", "LOOP.PKR"}) {
        EXPECT_FALSE(ReplaceDosFile(name, Bytes("new"))) << name;
        EXPECT_EQ(TakeIoResult(), IoPathNotFound) << name;
        EXPECT_TRUE(isLink(name)) << name;
    }
}

// Renaming a new file over a pipe or device would destroy it and the bytes would never reach the
// reader, so these are opened and written directly.
TEST_F(DosFiles, ReplaceWritesADeviceOrANamedPipeAsItStandsAndNeverReplacesIt) {
    auto kind = [this](const char* name) {
        struct stat info;
        return stat((Root + "/" + name).c_str(), &info) == 0 ? info.st_mode & S_IFMT : 0;
    };
    ASSERT_EQ(mkfifo((Root + "/PIPE.PKR").c_str(), 0644), 0);
    // The reader has to be there before the write. O_NONBLOCK lets its own open return although no
    // writer exists yet.
    const int reader = open((Root + "/PIPE.PKR").c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(reader, 0);
    ASSERT_TRUE(ReplaceDosFile("PIPE.PKR", Bytes("record")));
    EXPECT_EQ(TakeIoResult(), IoOk);
    char got[16];
    // The six bytes of "record" wait in the pipe's buffer, so reader and writer can share one
    // thread.
    EXPECT_EQ(read(reader, got, sizeof got), 6);
    EXPECT_EQ(std::string(got, 6), "record") << "the reader gets the bytes";
    // With the last reader gone, a blocking open for writing would wait for ever; the replace must
    // fail straight away instead.
    close(reader);
    EXPECT_FALSE(ReplaceDosFile("PIPE.PKR", Bytes("record"))) << "no reader: at once";
    EXPECT_EQ(TakeIoResult(), IoAccessDenied);
    EXPECT_EQ(kind("PIPE.PKR"), S_IFIFO);

    if (!MakeDevice("FULL.PKR", "/dev/full") || !MakeDevice("NULL.PKR", "/dev/null"))
        GTEST_SKIP() << "no device nodes can be made here";
    // Writing to /dev/full fails as on a full disk, which makes this error testable without
    // filling one.
    EXPECT_FALSE(ReplaceDosFile("FULL.PKR", Bytes("record")));
    EXPECT_EQ(TakeIoResult(), IoDiskFull);
    EXPECT_TRUE(ReplaceDosFile("NULL.PKR", Bytes("record")));
    EXPECT_EQ(TakeIoResult(), IoOk);
    EXPECT_EQ(kind("FULL.PKR"), S_IFCHR);
    EXPECT_EQ(kind("NULL.PKR"), S_IFCHR);
    EXPECT_EQ(Names(), (std::vector<std::string>{"FULL.PKR", "NULL.PKR", "PIPE.PKR"}))
        << "no temporary file";
}

TEST_F(DosFiles, ReplaceWritesAnOpenFileOfThisProcessWhereItStands) {
    // As /dev/stdout names standard output, redirected to a file.
    const int out = open((Root + "/out.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(out, 0);
    const std::string fd = std::to_string(out);
    ASSERT_EQ(symlink(("/proc/self/fd/" + fd).c_str(), (Root + "/stdout").c_str()), 0);
    for (const std::string& name : {"/dev/fd/" + fd, "/proc/self/fd/" + fd, Root + "/stdout"}) {
        EXPECT_TRUE(ReplaceLinuxFile(name, Bytes("[" + name + "]"))) << name;
        EXPECT_EQ(TakeIoResult(), IoOk);
        // The plus sign goes through the original descriptor. If the replace had used a file
        // position of its own, or put a new file in place, the sign would overwrite earlier text
        // or end up in another file.
        ASSERT_EQ(write(out, "+", 1), 1);
    }
    close(out);
    EXPECT_EQ(ReadFile("out.txt"),
              "[/dev/fd/" + fd + "]+[/proc/self/fd/" + fd + "]+[" + Root + "/stdout]+")
        << "each write follows the one before in the same open file";
    EXPECT_EQ(Names(), (std::vector<std::string>{"out.txt", "stdout"}));
}

TEST_F(DosFiles, ReplaceRemovesTheNewFilesThatSavesOfEndedProcessesLeftBeside) {
    // A child that exits at once supplies a process number that belonged to a real process and is
    // no longer in use. It must be waited for, since an ended child that nobody has collected
    // still counts as existing.
    const pid_t ended = fork();
    ASSERT_GE(ended, 0);
    if (ended == 0) _exit(0);
    ASSERT_EQ(waitpid(ended, nullptr, 0), ended);
    const std::string gone = std::to_string(ended), self = std::to_string(getpid());
    for (const std::string& name :
         {".OMAHA.PKR." + gone + "-1.tmp", ".OMAHA.PKR." + gone + "-17.tmp"}) {
        MakeFile(name, "half a save");
    }
    // Near misses that the clean-up must leave alone. Removal needs the exact form: a dot, the
    // name of the file being saved, a process number, a hyphen, a counter and ".tmp", with the
    // process no longer running. Each name here breaks one of these conditions.
    std::vector<std::string> kept{
        ".OMAHA.PKR.1-1.tmp",             // a process that is there
        ".OMAHA.PKR." + self + "-99.tmp", // this process's
        ".OTHER.PKR." + gone + "-1.tmp",  // another file's
        ".OMAHA.PKR." + gone + "-1.tmp.old",
        ".OMAHA.PKR." + gone + ".tmp",
        ".OMAHA.PKR.-" + gone + "-1.tmp",
        "OMAHA.PKR." + gone + "-1.tmp",
    };
    for (const std::string& name : kept) MakeFile(name, "kept");
    // The name fits exactly, but a directory is not the remains of a save.
    MakeDir(".OMAHA.PKR." + gone + "-2.tmp");
    kept.push_back(".OMAHA.PKR." + gone + "-2.tmp");

    ASSERT_TRUE(ReplaceDosFile("OMAHA.PKR", Bytes("new")));
    kept.push_back("OMAHA.PKR");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(Names(), kept);
}

// The new content is prepared beside the old file and renamed over it last, so a fault at any step
// before the rename is complete must leave the old content, and no temporary file either.
TEST_F(DosFiles, EachFailingReplaceStepLeavesTheOldFileAsItWas) {
    MakeFile("OMAHA.PKR", "old content");
    struct Case {
        ReplaceStep step;
        int code;
    } cases[] = {{ReplaceStep::Open, IoAccessDenied},
                 {ReplaceStep::Write, IoDiskFull},
                 {ReplaceStep::Flush, IoDiskFull},
                 {ReplaceStep::Rename, IoAccessDenied}};
    for (const auto& c : cases) {
        // Set anew in each round because the replace puts it back to None when it fails.
        FailNextReplaceAt = c.step;
        EXPECT_FALSE(ReplaceDosFile("OMAHA.PKR", Bytes("new content")));
        EXPECT_EQ(TakeIoResult(), c.code);
        EXPECT_EQ(ReadFile("OMAHA.PKR"), "old content");
        EXPECT_EQ(Names(), std::vector<std::string>{"OMAHA.PKR"});
        EXPECT_EQ(FailNextReplaceAt, ReplaceStep::None) << "the fault is used once";
    }
    // With no fault set, the same call goes through, so the failures above came from the faults
    // alone.
    EXPECT_TRUE(ReplaceDosFile("OMAHA.PKR", Bytes("new content")));
    EXPECT_EQ(ReadFile("OMAHA.PKR"), "new content");
}

TEST_F(DosFiles, ReplaceRefusesDirectoriesMissingPathsAndReadOnlyPlaces) {
    MakeDir("Runs");
    EXPECT_FALSE(ReplaceDosFile("RUNS", Bytes("x")));
    EXPECT_EQ(TakeIoResult(), IoAccessDenied);
    EXPECT_FALSE(ReplaceDosFile("NOSUCH\\X.PKR", Bytes("x")));
    EXPECT_EQ(TakeIoResult(), IoPathNotFound);
    EXPECT_FALSE(ReplaceDosFile("B:X.PKR", Bytes("x")));
    EXPECT_EQ(TakeIoResult(), IoInvalidDrive);

    MakeDir("locked");
    MakeFile("locked/OLD.PKR", "old");
    MakeFile("READONLY.PKR", "kept");
    chmod((Root + "/locked/OLD.PKR").c_str(), 0666);
    // Locked only after the file inside exists, since nothing can be created in a read-only
    // directory without privileges. The file itself is writable, so the refusal comes from the
    // directory.
    chmod((Root + "/locked").c_str(), 0555);
    // Here the directory does not stand in the way. A rename asks only for rights on the
    // directory, so the file's own read-only mode has to be checked separately.
    chmod((Root + "/READONLY.PKR").c_str(), 0444);
    // Root passes over permission bits, so the call runs without privileges and hands its error
    // code back as the result.
    auto replaceCode = [this](const char* name) {
        return RunUnprivileged([name] {
            ReplaceDosFile(name, Bytes("new"));
            return TakeIoResult();
        });
    };
    EXPECT_EQ(replaceCode("LOCKED\\OLD.PKR"), IoAccessDenied) << "read-only directory";
    EXPECT_EQ(replaceCode("READONLY.PKR"), IoAccessDenied) << "read-only file";
    EXPECT_EQ(ReadFile("locked/OLD.PKR"), "old");
    EXPECT_EQ(ReadFile("READONLY.PKR"), "kept");
    EXPECT_EQ(Names("locked"), std::vector<std::string>{"OLD.PKR"});
}

} // namespace
} // namespace varnix::platform
