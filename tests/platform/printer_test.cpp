/*
 * Runs print jobs against real files and shell commands, and checks what arrives, what each job
 * reports and which processes remain. An environment variable names the target: a file to append
 * to or, after a bar, a command that receives the job on its input. The first PrinterWrite starts
 * a job and ClosePrinter ends it and gives its result. The channel, the variable and the time
 * limits are shared by the whole process, so the fixture saves and restores the settings. Commands
 * can write to relative names because the working directory is the temporary tree.
 */
#include "platform/printer.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "tests/support/child_processes.h"
#include "tests/support/temp_tree.h"

namespace varnix::platform {
namespace {

class Printer : public varnix::testing::DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        const char* saved = std::getenv(PrinterVariable);
        // The value is copied because a later setenv or unsetenv may invalidate the pointer. The
        // optional keeps an unset variable apart from an empty one.
        SavedTarget = saved ? std::optional<std::string>(saved) : std::nullopt;
        SavedStart = PrinterStartDirectory;
        SavedStall = PrinterStallLimitMs;
        SavedEndWait = PrinterEndWaitMs;
    }
    void TearDown() override {
        // A test that stops early may leave a job open, so the job is ended first, while its
        // directory still exists and the test's own time limits still hold.
        ClosePrinter(PrinterOut);
        if (SavedTarget) {
            setenv(PrinterVariable, SavedTarget->c_str(), 1);
        } else {
            unsetenv(PrinterVariable);
        }
        PrinterStartDirectory = SavedStart;
        PrinterStallLimitMs = SavedStall;
        PrinterEndWaitMs = SavedEndWait;
        DosTree::TearDown();
    }
    void Target(const std::string& value) { setenv(PrinterVariable, value.c_str(), 1); }

    // One whole print job on the printer channel.
    bool PrintJob(std::string_view bytes) {
        // The job is closed even after a failed write, since otherwise the next job would be taken
        // for the rest of this one. ClosePrinter stands first in the expression so that a false
        // result of the write cannot skip it.
        bool written = PrinterWrite(PrinterOut, bytes);
        return ClosePrinter(PrinterOut) && written;
    }

    std::optional<std::string> SavedTarget;
    std::string SavedStart;
    int SavedStall = 0;
    int SavedEndWait = 0;
};

// A wait function that stops the job the first time it is asked.
int WaitsAsked = 0;
bool StopTheJob() {
    ++WaitsAsked;
    return false;
}

TEST_F(Printer, FileTargetIsAppendedTo) {
    Target(Root + "/paper.txt");
    EXPECT_TRUE(PrinterCanOpen());
    EXPECT_FALSE(Exists("paper.txt")) << "the ready test creates nothing";
    EXPECT_TRUE(PrintJob("Page # 1\r\n\f"));
    EXPECT_TRUE(PrintJob("Page # 2\r\n\f"));
    EXPECT_EQ(ReadFile("paper.txt"), "Page # 1\r\n\fPage # 2\r\n\f");
}

TEST_F(Printer, UnsetTargetIsLpt1PrnInTheStartDirectory) {
    unsetenv(PrinterVariable);
    MakeDir("start");
    ASSERT_EQ(chdir("start"), 0);
    // The directory is noted inside "start" and then left again, so a file found in "start" proves
    // that the noted directory counts and not the current one.
    NotePrinterStartDirectory();
    ASSERT_EQ(chdir(".."), 0);
    EXPECT_TRUE(PrinterCanOpen());
    EXPECT_TRUE(PrintJob("line\r\n"));
    EXPECT_EQ(ReadFile("start/LPT1.PRN"), "line\r\n");
    Target("");
    EXPECT_TRUE(PrintJob("more\r\n"));
    EXPECT_EQ(ReadFile("start/LPT1.PRN"), "line\r\nmore\r\n");
}

TEST_F(Printer, CommandTargetReceivesTheJobOnItsInput) {
    // The echoed lines go to the command's output and error streams and must affect neither the
    // job nor its result.
    Target("|cat > job.txt; echo noise; echo more noise >&2");
    EXPECT_TRUE(PrinterCanOpen());
    EXPECT_TRUE(PrinterWrite(PrinterOut, "first\r\n"));
    // This is more than a pipe usually holds, so the write can finish only while the command is
    // reading.
    EXPECT_TRUE(PrinterWrite(PrinterOut, std::string(200000, 'x')));
    EXPECT_TRUE(ClosePrinter(PrinterOut));
    EXPECT_EQ(ReadFile("job.txt"), "first\r\n" + std::string(200000, 'x'));

    Target("|cat > /dev/null; exit 3");
    EXPECT_FALSE(PrintJob("x")) << "a command that fails fails the job";
}

TEST_F(Printer, TargetsThatCannotBeOpenedAreNotReady) {
    MakeDir("locked");
    // The mode matters only for the last check, because the loop uses "locked" itself as a target,
    // and a directory is refused whatever its permissions.
    chmod((Root + "/locked").c_str(), 0555);
    ASSERT_EQ(mkfifo((Root + "/fifo").c_str(), 0644), 0);
    for (std::string target : {Root + "/nosuch/paper.txt", Root + "/locked", Root + "/fifo",
                               std::string("|"), std::string("|   ")}) {
        Target(target);
        EXPECT_FALSE(PrinterCanOpen()) << target;
        EXPECT_FALSE(PrintJob("x")) << target;
    }
    // Root may write regardless of the mode bits, so this runs in a child process without root's
    // rights. The child changes its own copy of the variable, and its result 0 means "not ready".
    EXPECT_EQ(RunUnprivileged([this] {
                  Target(Root + "/locked/paper.txt");
                  return PrinterCanOpen() ? 1 : 0;
              }),
              0);
}

TEST_F(Printer, BrokenPipeFailsTheJobWithoutEndingTheProgram) {
    // The command closes its input and exits, so the large write meets a pipe that nobody reads.
    Target("|exec 0<&-; exit 0");
    EXPECT_FALSE(PrinterWrite(PrinterOut, std::string(1 << 20, 'x')));
    EXPECT_FALSE(PrinterWrite(PrinterOut, "more")) << "the rest of the job is dropped";
    EXPECT_FALSE(ClosePrinter(PrinterOut));
    sigset_t pending;
    sigpending(&pending);
    // Such a write raises SIGPIPE, which ends a process by default. If it were only blocked and
    // left pending, it would strike as soon as it was unblocked, so none may remain.
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
    Target(Root + "/paper.txt");
    EXPECT_TRUE(PrintJob("next job")) << "a new job starts afresh";
}

TEST_F(Printer, CommandThatStopsReadingDoesNotHoldTheProgram) {
    PrinterStallLimitMs = 50;
    Target("|exec sleep 60");
    // The command never reads, so the write stops making progress once the pipe is full and is
    // given up after the 50 milliseconds set above, long before the sleep ends.
    EXPECT_FALSE(PrinterWrite(PrinterOut, std::string(1 << 20, 'x')));
    EXPECT_FALSE(ClosePrinter(PrinterOut));
}

// A command that reads nothing, and a child of its shell: every way of giving up its job ends
// the whole process group, not only the shell, and reaps the shell.
TEST_F(Printer, JobGivenUpEndsTheCommandsWholeProcessGroup) {
    // Delivered is the expected result of closing the job. A job stopped by the wait function
    // closes with true although its interrupted write returns false, whereas a stalled job or one
    // ended with the program closes with false.
    const struct {
        const char* What;
        std::function<bool()> Job; // the job's result
        bool Delivered;
    } cases[] = {
        {"a write that stalls",
         [] {
             PrinterStallLimitMs = 50;
             const bool written = PrinterWrite(PrinterOut, std::string(1 << 20, 'x'));
             return ClosePrinter(PrinterOut) && written;
         },
         false},
        {"an input that waits unread at the end",
         [] {
             PrinterStallLimitMs = 50;
             // One byte fits in the pipe, so the write succeeds and the stall is noticed only on
             // closing.
             const bool written = PrinterWrite(PrinterOut, "x");
             return ClosePrinter(PrinterOut) && written;
         },
         false},
        {"stopped by the wait function while writing",
         [] {
             EXPECT_FALSE(PrinterWrite(PrinterOut, std::string(1 << 20, 'x'), &StopTheJob));
             EXPECT_FALSE(PrinterWrite(PrinterOut, "more")) << "the rest of the job is dropped";
             return ClosePrinter(PrinterOut);
         },
         true},
        {"stopped by the wait function at the end",
         [] { return PrinterWrite(PrinterOut, "x") && ClosePrinter(PrinterOut, &StopTheJob); },
         true},
        {"the program's end",
         [] {
             EXPECT_TRUE(PrinterWrite(PrinterOut, "x"));
             EndUnfinishedPrintJob();
             return ClosePrinter(PrinterOut);
         },
         false},
    };
    for (const auto& c : cases) {
        // A file left from the previous round would give the process number of a sleeper that has
        // already ended.
        std::filesystem::remove(Root + "/sleep.pid");
        // The shell starts a child, records its number and waits for it; neither of them reads the
        // job.
        Target("|sleep 60 & echo $! > sleep.pid; wait");
        ASSERT_TRUE(PrinterWrite(PrinterOut, "")); // the job starts
        const pid_t shell = PrinterOut.Child;
        const pid_t sleeper = varnix::testing::ProcessIdWrittenTo(Root + "/sleep.pid");
        ASSERT_GT(sleeper, 0) << c.What;
        WaitsAsked = 0;
        // The stalling cases lower this limit. It is put back so that the later cases are ended by
        // the wait function and not by a stall.
        PrinterStallLimitMs = SavedStall;

        EXPECT_EQ(c.Job(), c.Delivered) << c.What;
        EXPECT_TRUE(varnix::testing::ProcessEnds(sleeper)) << c.What << ": the shell's child";
        EXPECT_TRUE(varnix::testing::ProcessEnds(shell)) << c.What;
        // The wait function is passed only in the cases with Delivered set, and after its first
        // refusal it must not be asked again.
        EXPECT_EQ(WaitsAsked, c.Delivered ? 1 : 0) << c.What;
        Target(Root + "/paper.txt");
        EXPECT_TRUE(PrintJob("next job")) << c.What;
        // With no such child left, waitpid returns -1 and sets ECHILD; a shell that had ended but
        // was not reaped would give its process number.
        EXPECT_EQ(waitpid(shell, nullptr, WNOHANG), -1) << c.What << ": the shell is reaped";
        EXPECT_EQ(errno, ECHILD) << c.What;
    }
}

// A command that has read its whole job is not waited for beyond a moment, and not ended: it
// finishes its work on its own, and the next job reaps it.
TEST_F(Printer, CommandThatHasReadItsJobIsLeftToFinish) {
    // The command sleeps for 200 milliseconds after reading its job, ten times this limit, so
    // ClosePrinter returns while it is still running.
    PrinterEndWaitMs = 20;
    Target("|cat > job.txt; sleep 0.2; echo done > late.txt");
    ASSERT_TRUE(PrinterWrite(PrinterOut, "whole job"));
    const pid_t command = PrinterOut.Child;
    EXPECT_TRUE(ClosePrinter(PrinterOut));
    EXPECT_EQ(ReadFile("job.txt"), "whole job");
    // The test has to wait here, because late.txt is written only at the command's end, after
    // ClosePrinter has returned.
    ASSERT_TRUE(varnix::testing::ProcessEnds(command));
    EXPECT_EQ(ReadFile("late.txt"), "done\n") << "the command went on to its end";
    Target(Root + "/paper.txt");
    EXPECT_TRUE(PrintJob("next job"));
    EXPECT_EQ(waitpid(command, nullptr, WNOHANG), -1) << "reaped by the next job";
}

} // namespace
} // namespace varnix::platform
