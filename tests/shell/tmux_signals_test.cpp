// Signals during a run, in a real terminal: the program runs deals on the trials screen in a
// tmux pane (tests/support/tmux_program.h) when a signal from outside ends it. Whatever the
// signal, the shell gets the terminal back clean and reports the signal's exit status.
#include <csignal>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/tmux_program.h"

namespace varnix {
namespace {

struct SignalCase {
    int Number;
    const char* Name;
};

// For the messages: the signal by its name.
void PrintTo(const SignalCase& signal, std::ostream* out) {
    *out << signal.Name;
}

class SignalDuringARun : public testing::ProgramInTmux,
                         public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalDuringARun, LeavesACleanWorkingShell) {
    ASSERT_TRUE(StartAtTrialsScreen(VARNIX_PROGRAM));
    ASSERT_TRUE(Pane.Keys("F1"));
    // The deal count goes on rising: the run is under way.
    long seen = 0;
    ASSERT_TRUE(WaitForScreen("a run under way", [&] {
        seen = Pane.Number(3, 8, 10);
        return seen > 0;
    }));
    ASSERT_TRUE(WaitForScreen("more deals", [&] { return Pane.Number(3, 8, 10) > seen; }));
    EXPECT_EQ(Pane.Text(2, 25, 11), "F1/Esc=Stop") << "the run's key legend";
    const pid_t pid = Pane.ProgramPid();
    ASSERT_GT(pid, 0);
    ASSERT_EQ(::kill(pid, GetParam().Number), 0);
    ExpectCleanShell(128 + GetParam().Number);
}

// The signals that end a run by default: those of a user or a job runner, those of limits
// and timers, the crash signals and a real-time one.
INSTANTIATE_TEST_SUITE_P(Signals, SignalDuringARun,
                         ::testing::Values(SignalCase{SIGTERM, "Term"}, SignalCase{SIGHUP, "Hup"},
                                           SignalCase{SIGUSR1, "Usr1"}, SignalCase{SIGUSR2, "Usr2"},
                                           SignalCase{SIGALRM, "Alrm"}, SignalCase{SIGPIPE, "Pipe"},
                                           SignalCase{SIGXCPU, "Xcpu"}, SignalCase{SIGXFSZ, "Xfsz"},
                                           SignalCase{SIGVTALRM, "Vtalrm"},
                                           SignalCase{SIGPROF, "Prof"}, SignalCase{SIGSEGV, "Segv"},
                                           SignalCase{SIGABRT, "Abrt"},
                                           SignalCase{SIGRTMIN + 1, "Rtmin1"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace varnix
