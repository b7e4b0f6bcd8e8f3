// varnix-batch in a real terminal: a shell in a detached tmux pane of 100 columns
// (tests/support/tmux_pane.h); the test types with send-keys and reads the pane with
// capture-pane, polling until a deadline. What only a terminal shows: the progress line drawn
// in place on standard error, wiped before the report, left out when standard error is no
// terminal, and the suits as the character set can write them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/tmux_pane.h"

namespace varnix {
namespace {

const std::string Batch = std::string(VARNIX_BUILD_DIR) + "/varnix-batch";

class BatchPane : public ::testing::Test {
protected:
    void SetUp() override {
        if (!testing::TmuxPane::Available()) GTEST_SKIP() << "tmux is not installed";
        ASSERT_TRUE(Pane.StartShell());
    }

    void Type(const std::string& line) { ASSERT_TRUE(Pane.TypeLine(line)); }

    // The pane's rows as text.
    std::vector<std::string> Rows() {
        Pane.Capture();
        std::vector<std::string> rows;
        for (int y = 1; y <= Pane.Height; ++y) rows.push_back(Pane.Line(y));
        return rows;
    }

    // Polls the pane until some row satisfies the condition; that row, or "" at the deadline.
    std::string WaitForRow(const std::function<bool(const std::string&)>& condition) {
        std::string found;
        Pane.WaitFor([&] {
            for (int y = 1; y <= Pane.Height; ++y) {
                if (condition(Pane.Line(y))) {
                    found = Pane.Line(y);
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    static bool Has(const std::string& row, const std::string& part) {
        return row.find(part) != std::string::npos;
    }

    testing::TmuxPane Pane{100, 25};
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

    // Ctrl+C stops at the end of a block: the line wiped, the report written.
    ASSERT_TRUE(Pane.Keys("C-c"));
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
