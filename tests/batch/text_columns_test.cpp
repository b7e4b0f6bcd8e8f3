// The text report and the range listing within the 80 columns of a terminal, whatever they
// hold: ten players, exact runs, long ranges, many dead cards, a long file name.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "batch/text_wrap.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using test::RunBatch;

TEST(TextWrap, LinesBreakAfterBlanksAndCommasAndCutWhatHasNeither) {
    struct Case {
        const char* Text;
        int Indent;
        int Width;
        std::vector<std::string> Lines;
    };
    const Case cases[] = {
        {"short enough", 2, 20, {"short enough"}},
        {"one two three four", 2, 10, {"one two", "  three", "  four"}},
        {"AA*,KK*,QQ*,JJ*", 4, 10, {"AA*,KK*,", "    QQ*,", "    JJ*"}},
        {"abcdefghijkl", 1, 5, {"abcde", " fghi", " jkl"}},
        {"a  b", 0, 1, {"a", "b"}},
        // Each character takes one column, however many bytes it has.
        {"\u2660\u2660\u2660 \u2665\u2665", 0, 4, {"\u2660\u2660\u2660", "\u2665\u2665"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WrappedLines(c.Text, c.Indent, c.Width), c.Lines) << c.Text;
    }
    EXPECT_EQ(ColumnsOf("A\u2660 \xff"), 4) << "a byte that is no character takes a column";
}

class TextColumns : public testing::DosTree {};

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST_F(TextColumns, EveryLineOfTheTextReportAndTheRangeListingFitsEightyColumns) {
    const std::string file = Root + "/a-results-file-of-a-long-evening-of-play-at-the-club/" +
                             std::string(60, 'x') + ".pkr";
    MakeDir("a-results-file-of-a-long-evening-of-play-at-the-club");
    MakeFile(std::string(HandRankingFileName), test::CommittedHandRankingText());
    ASSERT_EQ(RunBatch({"AsKs7h", "QdQc4c", "-n", "3000", "-s", "1", "--save", file}).Exit, ExitOk);
    const std::vector<std::vector<std::string>> runs{
        {"--players", "10", "-n", "20000", "-s", "18446744073709551615", "--report", "all"},
        {"--players", "10", "-n", "20000", "-s", "7", "--report", "all", "--ascii"},
        {"AhKhQd", "AA*,KK*", "--exact", "--report", "all"},
        {"AsKs7h", "AA*,KK*,QQ*,JJ*,TT*,99*,88*,77*,66*,55*,44*,33*,22*,AKQ,AKJ,AKT,QJT", "-n",
         "5000", "-s", "2", "--dead", "2h 3h 4h 5h 6h 8h 9h Th Jh Qh Kh Ah 2d 3d 4d 5d 6d 7d",
         "--report", "all"},
        {"--load", file, "-n", "1000", "-s", "3", "--report", "all"},
        {"AsKs7h", "QdQc4c", "-n", "2000000", "--target-se", "0.5", "-s", "4"},
        {"--list-range", "AA*,KK*,QQ*,JJ*,TT*,99*,88*,77*,66*,55*,44*,33*,22*,AKQ,AKJ"},
        {"--list-range", "15%"},
    };
    for (std::vector<std::string> args : runs) {
        std::string said;
        for (const std::string& arg : args) said += arg + " ";
        SCOPED_TRACE(said);
        bool ascii = false;
        if (args.back() == "--ascii") {
            args.pop_back();
            ascii = true;
        }
        const std::vector<const char*> argv = [&] {
            std::vector<const char*> all{"varnix-batch"};
            for (const std::string& arg : args) all.push_back(arg.c_str());
            return all;
        }();
        std::ostringstream out, err;
        const int exit = BatchMain(static_cast<int>(argv.size()), argv.data(),
                                   BatchStreams{out, err, false, 0, !ascii});
        ASSERT_EQ(exit, ExitOk) << err.str();
        const std::vector<std::string> lines = LinesOf(out.str());
        EXPECT_GT(lines.size(), 3u);
        for (const std::string& line : lines) {
            EXPECT_LE(ColumnsOf(line), ReportColumns) << line;
        }
    }
}

} // namespace
} // namespace varnix::batch
