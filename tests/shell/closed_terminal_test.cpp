// The program on a terminal whose other side goes away without a hangup signal (the terminal
// is not the program's controlling terminal, so closing it signals nothing): the wait for a
// key finds the input ended and the program ends with exit code 1, instead of waiting for
// ever at full speed.
#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/temp_tree.h"

namespace varnix {
namespace {

// Starts the program on the terminal side of a new pseudo-terminal, in a session of its own
// without a controlling terminal; the program holds no other descriptor of the pair.
pid_t StartOnTerminal(int side, int terminal) {
    const pid_t pid = ::fork();
    if (pid != 0) return pid;
    ::setsid(); // no controlling terminal, so no hangup when the other side closes
    ::dup2(terminal, STDIN_FILENO);
    ::dup2(terminal, STDOUT_FILENO);
    ::dup2(terminal, STDERR_FILENO);
    ::close(terminal);
    ::close(side);
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::execl(VARNIX_PROGRAM, VARNIX_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
}

// Reads what the program writes until it has drawn for a while (it then waits for a key).
void ReadUntilQuiet(int side) {
    char buffer[4096];
    auto last = std::chrono::steady_clock::now();
    const auto deadline = last + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline &&
           std::chrono::steady_clock::now() - last < std::chrono::milliseconds(300)) {
        if (::read(side, buffer, sizeof buffer) > 0) {
            last = std::chrono::steady_clock::now();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

// The exit status once the process has ended, or -1 when it still runs after 30 seconds.
int StatusWithin30Seconds(pid_t pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return status;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// In a directory of its own, where the program finds no results file or help file.
class ClosedTerminal : public testing::DosTree {};

TEST_F(ClosedTerminal, WaitingForAKeyOnAClosedTerminalEndsTheProgram) {
    int side = -1;
    int terminal = -1;
    winsize size{.ws_row = 25, .ws_col = 80, .ws_xpixel = 0, .ws_ypixel = 0};
    ASSERT_EQ(::openpty(&side, &terminal, nullptr, nullptr, &size), 0);
    ::fcntl(side, F_SETFL, O_NONBLOCK);
    const pid_t pid = StartOnTerminal(side, terminal);
    ASSERT_GT(pid, 0);
    ::close(terminal);
    ReadUntilQuiet(side); // the opening notice is up and the program waits for a key
    ::close(side);
    const int status = StatusWithin30Seconds(pid);
    ASSERT_NE(status, -1) << "the program still runs after its terminal closed";
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
}

} // namespace
} // namespace varnix
