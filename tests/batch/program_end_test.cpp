// How the built varnix-batch ends when it is stopped from outside or by an error: the first
// stop signal lets it save and report what was played, a second one ends it at once by that
// signal, and an exception that nothing catches, or output that cannot be written, is told and
// gives exit code 1.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "batch/batch_main.h"
#include "batch/batch_options.h"
#include "tests/support/child_processes.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

const std::string Batch = std::string(VARNIX_BUILD_DIR) + "/varnix-batch";

// The signal mask of a status line of /proc/PID/status ("SigCgt:", "ShdPnd:"), 0 when the
// process has gone.
std::uint64_t SignalMask(pid_t process, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0) return std::stoull(line.substr(field.size()), nullptr, 16);
    }
    return 0;
}

bool Has(std::uint64_t mask, int signal) {
    return (mask >> (signal - 1) & 1) != 0;
}

// Polls until the condition holds, at most 30 seconds.
bool WaitUntil(const std::function<bool()>& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

class BatchProgramEnd : public testing::DosTree {
protected:
    // Starts the built program with its output going to out.txt and err.txt, and waits until
    // it catches the stop signals.
    pid_t Start(const std::vector<std::string>& args) {
        const pid_t child = testing::StartProgram(Batch, args, "out.txt", "err.txt");
        EXPECT_GT(child, 0);
        EXPECT_TRUE(WaitUntil([&] { return Has(SignalMask(child, "SigCgt:"), SIGTERM); }))
            << "the program never caught SIGTERM";
        return child;
    }

    // Sends the signal and waits until the program has taken it.
    static void Signal(pid_t child, int signal) {
        ASSERT_EQ(kill(child, signal), 0);
        EXPECT_TRUE(WaitUntil([&] { return !Has(SignalMask(child, "ShdPnd:"), signal); }));
    }

    static int WaitStatus(pid_t child) {
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return status;
    }
};

TEST_F(BatchProgramEnd, SigtermFromAJobRunnerSavesAndReportsWhatWasPlayed) {
    const pid_t child = Start({"--players", "3", "--deals", "2000000000", "--threads", "2",
                               "--seed", "1", "--save", "run.pkr", "--report", "table"});
    Signal(child, SIGTERM);
    const int status = WaitStatus(child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << status;
    EXPECT_EQ(WEXITSTATUS(status), ExitStoppedBy(SIGTERM));
    EXPECT_EQ(WEXITSTATUS(status), 143);
    EXPECT_NE(ReadFile("out.txt").find("\nStopped by SIGTERM\n"), std::string::npos)
        << ReadFile("out.txt");
    EXPECT_EQ(ReadFile("err.txt"), "");
    EXPECT_EQ(ReadFile("run.pkr").size(), 3924u);
}

// The job runner's time limit of a long exact run: what was played is a random sample of the
// enumeration's blocks, reported as an estimate within its errors of the whole run's figures.
TEST_F(BatchProgramEnd, SigtermStopsAnExactRunWithAnEstimateWithinItsErrors) {
    const pid_t child = Start({"AsKs7h", "-", "--exact", "--threads", "2", "-f", "json"});
    std::this_thread::sleep_for(std::chrono::seconds(1)); // some blocks, even sanitized
    Signal(child, SIGTERM);
    const int status = WaitStatus(child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal: " << status;
    EXPECT_EQ(WEXITSTATUS(status), ExitStoppedBy(SIGTERM));
    const auto report = nlohmann::json::parse(ReadFile("out.txt"));
    EXPECT_EQ(report["run"]["mode"], "enumeration_sample");
    EXPECT_LT(report["run"]["deals"], report["run"]["planned_deals"]);
    // The whole run's Win % of player 1 (exactly 14914496037 of 25254771696 deals).
    constexpr double Exact = 100.0 * 14914496037 / 25254771696;
    const auto& page = report["player_reports"][0];
    ASSERT_TRUE(page["win_percent_se"].is_number()) << "more than one block was played";
    EXPECT_GT(page["win_percent_se"], 0);
    EXPECT_LT(std::abs(page["win_percent"].get<double>() - Exact),
              5 * page["win_percent_se"].get<double>())
        << page["win_percent"] << " +- " << page["win_percent_se"];
}

TEST_F(BatchProgramEnd, ASecondStopSignalEndsTheProgramAtOnceByThatSignal) {
    // A named pipe whose buffer is full holds the save, so that the second signal comes
    // while the program is still saving.
    ASSERT_EQ(mkfifo((Root + "/held.pkr").c_str(), 0644), 0);
    const int held = open((Root + "/held.pkr").c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(held, 0);
    const std::string filler(4096, 'f');
    std::size_t filled = 0;
    for (ssize_t n; (n = write(held, filler.data(), filler.size())) > 0;) filled += n;

    const pid_t child = Start({"--players", "2", "--deals", "0", "--save", "held.pkr"});
    const std::string fifo = Root + "/held.pkr";
    EXPECT_TRUE(WaitUntil([&] {
        const std::string fds = "/proc/" + std::to_string(child) + "/fd/";
        for (int fd = 3; fd < 16; ++fd) {
            char target[4096];
            const ssize_t n = readlink((fds + std::to_string(fd)).c_str(), target, sizeof target);
            if (n > 0 && std::string(target, n) == fifo) return true;
        }
        return false;
    })) << "the save never opened the pipe";

    Signal(child, SIGTERM);
    EXPECT_EQ(waitpid(child, nullptr, WNOHANG), 0) << "the first signal only asks to stop";
    ASSERT_EQ(kill(child, SIGINT), 0);
    const int status = WaitStatus(child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << "status " << status;
    EXPECT_EQ(ReadFile("out.txt"), "") << "no report";

    std::string left(filled + 1, '\0');
    EXPECT_EQ(read(held, left.data(), left.size()), static_cast<ssize_t>(filled))
        << "nothing of the record was written";
    close(held);
}

[[noreturn]] void ThrowAway() {
    throw std::runtime_error("out of room");
}
void ThrowWithNoCatch() noexcept {
    ThrowAway();
}

TEST(BatchUncaughtError, IsToldAndEndsWithExitCodeOne) {
    EXPECT_EXIT(
        {
            CatchUncaughtErrors();
            ThrowWithNoCatch();
        },
        ::testing::ExitedWithCode(ExitFailed),
        ::testing::HasSubstr("varnix-batch: stopped by an uncaught error: out of room\n"));
}

// A standard output that takes nothing, as a full disk or a closed pipe.
struct RefusingBuffer : std::streambuf {
    int overflow(int) override { return traits_type::eof(); }
};

TEST(BatchUnwrittenOutput, IsToldAndEndsWithExitCodeOne) {
    const std::vector<std::vector<const char*>> lines{
        {"varnix-batch", "--help"},
        {"varnix-batch", "--version"},
        {"varnix-batch", "--bash-completion"},
        {"varnix-batch", "--list-range", "AA*"},
        {"varnix-batch", "AsKs7h", "QdQc4c", "-n", "1000", "-s", "1"},
    };
    for (const auto& line : lines) {
        RefusingBuffer refusing;
        std::ostream out(&refusing);
        std::ostringstream err;
        const BatchStreams streams{out, err, false, 0, true};
        EXPECT_EQ(BatchMain(static_cast<int>(line.size()), line.data(), streams), ExitFailed)
            << line[1];
        EXPECT_THAT(err.str(), ::testing::MatchesRegex("varnix-batch: .* could not be written\n"))
            << line[1];
    }
}

} // namespace
} // namespace varnix::batch
