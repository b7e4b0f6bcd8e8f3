// varnix-batch in a real terminal: a shell in a detached tmux pane (a server of its own, a
// fresh working directory); the test types with send-keys and reads the pane with
// capture-pane, polling until a deadline. What only a terminal shows: the progress line drawn
// in place on standard error, wiped before the report, left out when standard error is no
// terminal, and the suits as the character set can write them.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace varnix {
namespace {

const std::string Batch = std::string(VARNIX_BUILD_DIR) + "/varnix-batch";

std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class BatchPane : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("tmux -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
        const std::string id = std::to_string(::getpid());
        Socket = "varnix-batch-test-" + id;
        char pattern[] = "/tmp/varnix-batch-pane-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        Directory = pattern;
        std::ofstream(Directory + "/tmux.conf") << "set -g status off\n";
        const std::string shell = "env -i PATH=/usr/bin:/bin HOME=" + Directory +
                                  " TERM=tmux-256color LC_ALL=C.UTF-8 PS1='$ ' sh";
        ASSERT_EQ(Tmux("-f " + Quoted(Directory + "/tmux.conf") +
                       " new-session -d -s batch -x 100 -y 25 -c " + Quoted(Directory) + " " +
                       Quoted(shell)),
                  0);
    }
    void TearDown() override {
        if (Socket.empty()) return;
        Tmux("kill-server");
        std::error_code ignored;
        std::filesystem::remove_all(Directory, ignored);
    }

    int Tmux(const std::string& args) {
        return std::system(
            ("env -u TMUX tmux -u -L " + Socket + " " + args + " >/dev/null 2>&1").c_str());
    }

    void Type(const std::string& line) {
        ASSERT_EQ(Tmux("send-keys -t batch -l " + Quoted(line)), 0);
        ASSERT_EQ(Tmux("send-keys -t batch Enter"), 0);
    }

    // The pane's rows as text.
    std::vector<std::string> Rows() {
        std::string text;
        if (FILE* pipe = ::popen(
                ("env -u TMUX tmux -L " + Socket + " capture-pane -p -t batch").c_str(), "r")) {
            char buffer[4096];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
                text.append(buffer, got);
            }
            ::pclose(pipe);
        }
        std::vector<std::string> rows;
        std::istringstream in(text);
        for (std::string row; std::getline(in, row);) rows.push_back(row);
        return rows;
    }

    // Polls the pane until some row satisfies the condition; that row, or "" at the deadline.
    std::string WaitForRow(const std::function<bool(const std::string&)>& condition) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            for (const std::string& row : Rows()) {
                if (condition(row)) return row;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } while (std::chrono::steady_clock::now() < deadline);
        return "";
    }

    static bool Has(const std::string& row, const std::string& part) {
        return row.find(part) != std::string::npos;
    }

    std::string Socket;
    std::string Directory;
};

TEST_F(BatchPane, TheProgressLineIsDrawnInPlaceUntilCtrlCStopsTheRun) {
    Type(Batch + " --deals 2000000000 --threads 1 --seed 1 --report table; echo exit=$?");
    const std::string progress = WaitForRow([](const std::string& row) {
        return row.rfind("[", 0) == 0 && Has(row, "% ") && Has(row, " of 2000000000 deals") &&
               Has(row, " deals/s  ") && Has(row, " left");
    });
    ASSERT_FALSE(progress.empty()) << "no progress line";
    EXPECT_LE(progress.size(), 97u) << "room for the echoed ^C in the pane's 100 columns";
    EXPECT_NE(progress.find("]"), std::string::npos);

    // Ctrl+C stops at the end of the round: the line wiped, the report written.
    ASSERT_EQ(Tmux("send-keys -t batch C-c"), 0);
    ASSERT_FALSE(WaitForRow([](const std::string& row) { return row == "exit=130"; }).empty());
    bool stopped = false;
    for (const std::string& row : Rows()) {
        EXPECT_FALSE(Has(row, "deals/s")) << "a progress line was left: " << row;
        stopped = stopped || row == "Stopped by Ctrl+C";
    }
    EXPECT_TRUE(stopped);
}

TEST_F(BatchPane, TheLineIsWipedBeforeTheReportAndLeftOutWhenStandardErrorIsAFile) {
    Type(Batch + " --players 2 --hole 1=AsKs7h --deals 500000 --threads 2 --seed 1"
                 " --report table; echo exit=$?");
    ASSERT_FALSE(WaitForRow([](const std::string& row) { return row == "exit=0"; }).empty());
    const std::vector<std::string> rows = Rows();
    bool report = false;
    for (const std::string& row : rows) {
        EXPECT_FALSE(Has(row, "deals/s")) << "a progress line was left: " << row;
        report = report || row.rfind("Players: 2   Deals: 500000 ", 0) == 0;
    }
    EXPECT_TRUE(report) << "the report starts at the first column";
    EXPECT_FALSE(WaitForRow([](const std::string& row) {
                     return Has(row, "1)A\u2660K\u26607\u2665");
                 }).empty())
        << "suit symbols in a UTF-8 terminal";

    Type(Batch + " --deals 500000 --seed 1 2>err.txt >/dev/null; wc -c < err.txt");
    EXPECT_FALSE(WaitForRow([](const std::string& row) { return row == "0"; }).empty())
        << "nothing on standard error when it is a file";

    Type("LC_ALL=C " + Batch + " --players 2 --hole 1=AsKs7h --deals 10 --report table");
    EXPECT_FALSE(WaitForRow([](const std::string& row) { return Has(row, "|1)AsKs7h"); }).empty())
        << "letters and ASCII lines without UTF-8";
}

} // namespace
} // namespace varnix
