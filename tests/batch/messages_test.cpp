// What varnix-batch says when it refuses a value or cannot use a file: each message names the
// value or file as it can be shown and says what is wrong with it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "analysis/hand_ranking_file.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using test::RunBatch;

class BatchMessages : public varnix::testing::DosTree {
protected:
    void SetUp() override {
        DosTree::SetUp();
        MakeFile(std::string(HandRankingFileName), test::CommittedHandRankingText());
        MakeDir("runs");
    }
};

const std::string LongName(300, 'x');
const std::string TooLong = "': the name is too long: a name in a directory has at most 255 bytes";

TEST_F(BatchMessages, SayWhatIsWrongWithTheValueOrFile) {
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        std::string Message; // the whole of standard error, without "varnix-batch: "
    };
    const std::vector<Case> cases{
        // A per cent that is one, but not written in digits.
        {{"--list-range", "1e1%"},
         ExitRefused,
         "--list-range \"1e1%\": item \"1e1%\": \"1e1\" is no per cent in digits; give one from 0 "
         "to 100, as in 15% or 2.5%"},
        {{"AsKs7h", "15%h", "-n", "10"},
         ExitRefused,
         "hand 2 \"15%h\": item \"15%h\": \"h\" after \"15%\"; an item is three ranks or N%"},
        {{"--list-range", "AsKsAs"},
         ExitRefused,
         "--list-range \"AsKsAs\": card As is given twice"},
        // A full-width letter is quoted whole, an escape sequence as its codes.
        {{"--list-range", "\uFF21A*"},
         ExitRefused,
         "--list-range \"\uFF21A*\": item \"\uFF21A*\": \"\uFF21\" is no rank"},
        {{"AsKs7h", "A\x1b[2J"},
         ExitRefused,
         "hand 2 \"A\\x1b[2J\": item \"A\\x1b[2J\": \"\\x1b\" is no rank"},
        // A directory is said to be one, even to root, who may open it.
        {{"--load", "runs", "-n", "10"}, ExitFailed, "cannot load 'runs': a directory, not a file"},
        {{"--merge", "runs/"}, ExitFailed, "cannot read 'runs/': a directory, not a file"},
        {{"--load", LongName}, ExitFailed, "cannot load '" + LongName + TooLong},
        {{"--merge", "runs/" + LongName + "/part.json"},
         ExitFailed,
         "cannot read 'runs/" + LongName + "/part.json" + TooLong},
        // A name that a terminal would obey is shown.
        {{"--load", "\x1b[2Jrun.pkr"}, ExitFailed, "cannot load '\\x1b[2Jrun.pkr': file not found"},
        {{"--merge", "\x1b[31mpart.json"},
         ExitFailed,
         "cannot read '\\x1b[31mpart.json': file not found"},
    };
    for (const Case& c : cases) {
        const auto result = RunBatch(c.Args);
        EXPECT_EQ(result.Exit, c.Exit) << c.Args.front() << " " << c.Args[1];
        EXPECT_EQ(result.Err, "varnix-batch: " + c.Message + "\n");
        EXPECT_EQ(result.Out, "");
    }
    // A save that fails still writes the report.
    for (const auto& [name, message] : std::vector<std::pair<std::string, std::string>>{
             {"runs", "cannot save 'runs': a directory, not a file"},
             {LongName, "cannot save '" + LongName + TooLong},
             {"no/\x1b[2J.pkr", "cannot save 'no/\\x1b[2J.pkr': directory not found"}}) {
        const auto result = RunBatch({"AsKs7h", "-n", "10", "-s", "1", "--save", name});
        EXPECT_EQ(result.Exit, ExitFailed) << name;
        EXPECT_EQ(result.Err, "varnix-batch: " + message + "\n");
        EXPECT_NE(result.Out.find("Deals: 10"), std::string::npos);
    }
}

TEST_F(BatchMessages, AnEmptyHandIsRefusedWithItsPlaceAndTheWayToAskForARandomOne) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"AsKs7h", "", "-n", "1000"},
          {"AsKs7h", "   ", "-n", "1000"},
          {"AsKs7h", ",", "-n", "1000"},
          {"AsKs7h", "--hole", "2=", "-n", "1000"},
          {"--list-range", ""}}) {
        const auto result = RunBatch(args);
        const std::string place = args[0] == "--list-range" ? "--list-range \"\""
                                  : args[1] == "--hole"     ? "--hole 2 \"\""
                                                            : "hand 2 \"" + args[1] + "\"";
        EXPECT_EQ(result.Exit, ExitRefused) << place;
        EXPECT_EQ(result.Err, "varnix-batch: " + place +
                                  ": no cards and no range given; a random hand is \"-\"\n");
        EXPECT_EQ(result.Out, "");
    }
}

// A named pipe given to --load or --merge is read as cat reads it: its writer may come later.
TEST_F(BatchMessages, ANamedPipeIsReadOnceItsWriterComes) {
    ASSERT_EQ(RunBatch({"AsKs7h", "QdQc4c", "-n", "3000", "-s", "1", "--save", "run.pkr"}).Exit,
              ExitOk);
    const auto part = RunBatch({"AsKs7h", "QdQc4c", "-n", "3000", "-s", "1", "--shard", "1/1"});
    ASSERT_EQ(part.Exit, ExitOk) << part.Err;
    ASSERT_EQ(mkfifo((Root + "/pipe").c_str(), 0644), 0);
    for (const auto& [args, content] : {std::pair<std::vector<std::string>, std::string>{
                                            {"--load", "pipe", "-n", "0"}, ReadFile("run.pkr")},
                                        {{"--merge", "pipe"}, part.Out}}) {
        std::thread writer([&, text = content] {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            MakeFile("pipe", text);
        });
        const auto result = RunBatch(args);
        writer.join();
        EXPECT_EQ(result.Exit, ExitOk) << args.front() << ": " << result.Err;
        EXPECT_NE(result.Out.find("Deals: 3000"), std::string::npos) << result.Out;
    }
}

} // namespace
} // namespace varnix::batch
