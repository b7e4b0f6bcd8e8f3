// What varnix-batch says when it refuses a value or cannot use a file: each message names the
// value or file as it can be shown and says what is wrong with it.
#include <gtest/gtest.h>

#include <string>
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
    }
};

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
    };
    for (const Case& c : cases) {
        const auto result = RunBatch(c.Args);
        EXPECT_EQ(result.Exit, c.Exit) << c.Args.front() << " " << c.Args.back();
        EXPECT_EQ(result.Err, "varnix-batch: " + c.Message + "\n");
        EXPECT_EQ(result.Out, "");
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

} // namespace
} // namespace varnix::batch
