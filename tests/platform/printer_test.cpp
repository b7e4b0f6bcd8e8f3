#include "platform/printer.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"

namespace varnix::platform {
namespace {

class Printer : public varnix::testing::DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        const char* saved = std::getenv(PrinterVariable);
        SavedTarget = saved ? std::optional<std::string>(saved) : std::nullopt;
        SavedStart = PrinterStartDirectory;
        SavedStall = PrinterStallLimitMs;
    }
    void TearDown() override {
        ClosePrinter(PrinterOut);
        if (SavedTarget) {
            setenv(PrinterVariable, SavedTarget->c_str(), 1);
        } else {
            unsetenv(PrinterVariable);
        }
        PrinterStartDirectory = SavedStart;
        PrinterStallLimitMs = SavedStall;
        DosTree::TearDown();
    }
    void Target(const std::string& value) { setenv(PrinterVariable, value.c_str(), 1); }

    // One whole print job on the printer channel.
    bool PrintJob(std::string_view bytes) {
        bool written = PrinterWrite(PrinterOut, bytes);
        return ClosePrinter(PrinterOut) && written;
    }

    std::optional<std::string> SavedTarget;
    std::string SavedStart;
    int SavedStall = 0;
};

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
    Target("|cat > job.txt; echo noise; echo more noise >&2");
    EXPECT_TRUE(PrinterCanOpen());
    EXPECT_TRUE(PrinterWrite(PrinterOut, "first\r\n"));
    EXPECT_TRUE(PrinterWrite(PrinterOut, std::string(200000, 'x')));
    EXPECT_TRUE(ClosePrinter(PrinterOut));
    EXPECT_EQ(ReadFile("job.txt"), "first\r\n" + std::string(200000, 'x'));

    Target("|cat > /dev/null; exit 3");
    EXPECT_FALSE(PrintJob("x")) << "a command that fails fails the job";
}

TEST_F(Printer, TargetsThatCannotBeOpenedAreNotReady) {
    MakeDir("locked");
    chmod((Root + "/locked").c_str(), 0555);
    ASSERT_EQ(mkfifo((Root + "/fifo").c_str(), 0644), 0);
    for (std::string target : {Root + "/nosuch/paper.txt", Root + "/locked", Root + "/fifo",
                               std::string("|"), std::string("|   ")}) {
        Target(target);
        EXPECT_FALSE(PrinterCanOpen()) << target;
        EXPECT_FALSE(PrintJob("x")) << target;
    }
    EXPECT_EQ(RunUnprivileged([this] {
                  Target(Root + "/locked/paper.txt");
                  return PrinterCanOpen() ? 1 : 0;
              }),
              0);
}

TEST_F(Printer, BrokenPipeFailsTheJobWithoutEndingTheProgram) {
    Target("|exec 0<&-; exit 0");
    EXPECT_FALSE(PrinterWrite(PrinterOut, std::string(1 << 20, 'x')));
    EXPECT_FALSE(PrinterWrite(PrinterOut, "more")) << "the rest of the job is dropped";
    EXPECT_FALSE(ClosePrinter(PrinterOut));
    sigset_t pending;
    sigpending(&pending);
    EXPECT_FALSE(sigismember(&pending, SIGPIPE));
    Target(Root + "/paper.txt");
    EXPECT_TRUE(PrintJob("next job")) << "a new job starts afresh";
}

TEST_F(Printer, CommandThatStopsReadingDoesNotHoldTheProgram) {
    PrinterStallLimitMs = 50;
    Target("|exec sleep 60");
    EXPECT_FALSE(PrinterWrite(PrinterOut, std::string(1 << 20, 'x')));
    EXPECT_FALSE(ClosePrinter(PrinterOut));
}

} // namespace
} // namespace varnix::platform
