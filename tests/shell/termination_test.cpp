// Every way the run can end gives the terminal back: each case runs in a child process
// (a death test) over a terminal that reports its give-back on standard error.
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/screen.h"
#include "platform/terminal.h"
#include "shell/exit_chain.h"
#include "shell/exit_handler.h"
#include "shell/program_entry.h"
#include "tests/shell/shell_test.h"

namespace varnix {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

// Tells on standard error, with write alone (a signal handler may call it), that the
// terminal was given back.
class ReportingTerminal final : public platform::Terminal {
public:
    void Present() override {}
    bool KeyReady() override { return false; }
    platform::KeyStroke NextKey() override { throw std::logic_error("no keys here"); }
    void Sound(int) override {}
    void NoSound() override {}
    void Sleep(int) override {}
    std::int64_t Milliseconds() override { return 0; }
    int Colours() override { return 16; }
    void Restore() noexcept override {
        constexpr std::string_view text = "terminal given back\n";
        [[maybe_unused]] auto written = ::write(STDERR_FILENO, text.data(), text.size());
    }
};

ReportingTerminal Reporting;

// The handler that stood in the chain before the program's own: it shows where the
// program's handler left the cursor.
void PreviousHandler() {
    std::fprintf(stderr, "previous handler, cursor at %d,%d\n", platform::CursorCol(),
                 platform::CursorRow());
}

// The child's run: the terminal, the chain with a previous handler, the program's handler,
// a cursor somewhere in the middle of the screen, and no core files.
void StartRun() {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
    platform::UseTerminal(Reporting);
    ExitProcedure = &PreviousHandler;
    InstallRunTimeExit();
    InstallExitHandler();
    platform::MoveCursor(40, 12);
}

[[noreturn]] void ThrowAway() {
    throw std::runtime_error("the disk is on fire");
}
void CallWithoutExceptions() noexcept {
    ThrowAway();
}

class TerminationTest : public testing::ShellConsole {};

TEST_F(TerminationTest, NormalEndRunsTheHandlerThenTheChainThenGivesBack) {
    EXPECT_EXIT(
        {
            StartRun();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        ContainsRegex("previous handler, cursor at 1,24\nterminal given back\n"));
}

TEST_F(TerminationTest, QuitThenEndRunsTheHandlerOnce) {
    EXPECT_EXIT(
        {
            StartRun();
            ExitHandler();
            platform::MoveCursor(7, 3);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0),
        ContainsRegex("previous handler, cursor at 7,3\nterminal given back\n"));
}

TEST_F(TerminationTest, SignalsGiveTheTerminalBackAndEndTheRunByTheSignal) {
    for (int signal :
         {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        SCOPED_TRACE(::testing::Message() << "signal " << signal);
        EXPECT_EXIT(
            {
                StartRun();
                std::raise(signal);
            },
            ::testing::KilledBySignal(signal), HasSubstr("terminal given back"));
    }
}

TEST_F(TerminationTest, UncaughtExceptionRunsTheChainTellsWhyAndEndsWithExitCodeOne) {
    EXPECT_EXIT(
        {
            StartRun();
            CallWithoutExceptions();
        },
        ::testing::ExitedWithCode(1),
        ContainsRegex("previous handler, cursor at 1,24\nterminal given back\n"
                      "(terminal given back\n)?"
                      "varnix: stopped by an uncaught error: the disk is on fire\n$"));
    EXPECT_EXIT(
        {
            CatchUncaughtErrors(); // before the terminal starts
            CallWithoutExceptions();
        },
        ::testing::ExitedWithCode(1),
        HasSubstr("varnix: stopped by an uncaught error: the disk is on fire\n"));
}

} // namespace
} // namespace varnix
