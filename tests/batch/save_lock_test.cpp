// Runs that save to one results file at the same time: the second one is refused before it
// plays, naming the process that holds the file, so that no run's deals are lost.
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "platform/dos_file.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/child_processes.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using test::RunBatch;

const std::string Batch = std::string(VARNIX_BUILD_DIR) + "/varnix-batch";

class SavesToOneFile : public testing::DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        ASSERT_EQ(RunBatch({"AsKs7h", "QdQc4c", "-n", "1000", "-s", "1", "--save", "run.pkr"}).Exit,
                  ExitOk);
    }

    std::int64_t DealsIn(const std::string& file) {
        const auto result = RunBatch({"--load", file, "-n", "0", "-f", "json"});
        EXPECT_EQ(result.Exit, ExitOk) << result.Err;
        return nlohmann::json::parse(result.Out)["deals"];
    }

    static int ExitOf(pid_t child) {
        int status = 0;
        EXPECT_EQ(waitpid(child, &status, 0), child);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(SavesToOneFile, ARunThatFindsTheFileHeldIsRefusedBeforeItPlays) {
    const std::string before = ReadFile("run.pkr");
    {
        platform::ReplaceLock held;
        ASSERT_FALSE(platform::LockForReplace("run.pkr", held).Busy);
        for (const std::vector<std::string>& args :
             {std::vector<std::string>{"--load", "run.pkr", "-n", "5000", "--save", "run.pkr"},
              {"AsKs7h", "-n", "5000", "--save", "run.pkr"}}) {
            const auto result = RunBatch(args);
            EXPECT_EQ(result.Exit, ExitFailed);
            EXPECT_EQ(result.Err, "varnix-batch: cannot save 'run.pkr': process " +
                                      std::to_string(getpid()) +
                                      " holds it for a save of its own, and one of the two would "
                                      "lose the other's deals; nothing was done: try again once "
                                      "it has ended\n");
            EXPECT_EQ(result.Out, "") << "nothing was played";
        }
        EXPECT_EQ(ReadFile("run.pkr"), before);
    }
    EXPECT_EQ(RunBatch({"--load", "run.pkr", "-n", "5000", "--save", "run.pkr"}).Exit, ExitOk);
    EXPECT_EQ(DealsIn("run.pkr"), 6000);
    EXPECT_EQ(Names(), (std::vector<std::string>{"run.pkr"})) << "the lock file is gone";
}

TEST_F(SavesToOneFile, TwoRunsAtOnceLoseNoDeals) {
    std::int64_t expected = 1000;
    int refused = 0;
    for (int round = 0; round < 10; ++round) {
        const std::string seed = std::to_string(round + 2);
        std::vector<pid_t> runs;
        for (int i = 0; i < 2; ++i) {
            runs.push_back(testing::StartProgram(
                Batch,
                {"--load", "run.pkr", "-n", "70000", "-s", seed, "-t", "1", "--save", "run.pkr"},
                "/dev/null", "err" + std::to_string(i) + ".txt"));
        }
        for (int i = 0; i < 2; ++i) {
            const int exit = ExitOf(runs[static_cast<std::size_t>(i)]);
            const std::string said = ReadFile("err" + std::to_string(i) + ".txt");
            if (exit == ExitOk) {
                expected += 70000;
            } else {
                EXPECT_EQ(exit, ExitFailed) << said;
                EXPECT_NE(said.find(" holds it for a save of its own"), std::string::npos) << said;
                ++refused;
            }
        }
        ASSERT_EQ(DealsIn("run.pkr"), expected) << "round " << round;
    }
    RecordProperty("refused", refused);
}

} // namespace
} // namespace varnix::batch
