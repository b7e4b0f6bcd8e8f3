// The command line: cards and options that are taken, and those refused with one line, exit
// code 2 and no file written.
#include "batch/batch_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "batch/card_list.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

CommandLine Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"varnix-batch"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

std::string Texts(const std::vector<Card>& cards) {
    std::string text;
    for (const Card& card : cards) text += (card.Rank == 0 ? "-" : ShortCardText(card)) + " ";
    return text;
}

TEST(CardList, TakesEveryWayOfWritingCards) {
    struct Case {
        const char* Text;
        const char* Cards;
    };
    for (const Case c : {
             Case{"As Kd 2c", "As Kd 2c "},
             Case{"AsKd2c", "As Kd 2c "},
             Case{"as,KD , 2C", "As Kd 2c "},
             Case{"10h Th tH", "Th Th Th "},
             Case{"J\u2665 q\u2666 K\u2663 A\u2660", "Jh Qd Kc As "},
             Case{"9\u2661 8\u2662 7\u2667 6\u2664", "9h 8d 7c 6s "},
             Case{"As - -", "As - - "},
             Case{"--5s", "- - 5s "},
             Case{"", ""},
         }) {
        std::string bad;
        const auto cards = ParseCardList(c.Text, bad);
        ASSERT_TRUE(cards.has_value()) << c.Text << ": " << bad;
        EXPECT_EQ(Texts(*cards), c.Cards) << c.Text;
    }
}

TEST(CardList, NamesThePartThatIsNoCard) {
    for (const auto& [text, bad] :
         std::vector<std::pair<std::string, std::string>>{{"As Xs", "Xs"},
                                                          {"1s", "1s"},
                                                          {"AsKx", "AsKx"},
                                                          {"A", "A"},
                                                          {"11h", "11h"},
                                                          {"As Kd,Q", "Q"},
                                                          {"\u2660A", "\u2660A"}}) {
        std::string found;
        EXPECT_FALSE(ParseCardList(text, found).has_value()) << text;
        EXPECT_EQ(found, bad) << text;
    }
}

TEST(CommandLineOptions, GoodOptionsAreTaken) {
    const CommandLine line = Parse(
        {"--players", "3",        "--hole",    "2=As - 10h",  "--hole", "1=KdKc",    "--board",
         "2c 3c",     "--deals",  "2,500,000", "--target-se", "0.25",   "--threads", "6",
         "--seed",    "99",       "--load",    "in.pkr",      "--save", "out.pkr",   "--report",
         "all",       "--format", "json",      "--quiet"});
    ASSERT_EQ(line.What, CommandLine::Action::Run) << line.Text;
    const BatchOptions& options = line.Options;
    EXPECT_EQ(options.Players, 3);
    ASSERT_EQ(options.Holes.size(), 2u);
    EXPECT_EQ(options.Holes[0].Player, 2);
    EXPECT_EQ(Texts(options.Holes[0].Cards), "As - Th ");
    EXPECT_EQ(Texts(options.Holes[1].Cards), "Kd Kc ");
    EXPECT_EQ(Texts(*options.Board), "2c 3c ");
    EXPECT_EQ(options.Deals, 2500000);
    EXPECT_EQ(options.TargetSe, 0.25);
    EXPECT_EQ(options.Threads, 6);
    EXPECT_EQ(options.Seed, 99u);
    EXPECT_EQ(options.Load, "in.pkr");
    EXPECT_EQ(options.Save, "out.pkr");
    EXPECT_EQ(options.Report, ReportKind::All);
    EXPECT_EQ(options.Format, OutputFormat::Json);
    EXPECT_TRUE(options.Quiet);
    EXPECT_EQ(Parse({"--deals", "1e9"}).Options.Deals, 1000000000);
    EXPECT_EQ(Parse({"--deals", "0"}).Options.Deals, 0);
    EXPECT_EQ(Parse({"--seed", "0"}).Options.Seed, 0u);
    EXPECT_EQ(Parse({"--seed", "18446744073709551615"}).Options.Seed, UINT64_MAX);
}

TEST(CommandLineOptions, DefaultsAreAMillionDealsOnEveryThreadAndThePlayersReport) {
    const CommandLine line = Parse({});
    ASSERT_EQ(line.What, CommandLine::Action::Run);
    EXPECT_EQ(line.Options.Deals, 1000000);
    EXPECT_FALSE(line.Options.Players.has_value());
    EXPECT_FALSE(line.Options.Seed.has_value());
    EXPECT_GE(line.Options.Threads, 1);
    EXPECT_EQ(line.Options.Report, ReportKind::Players);
    EXPECT_EQ(line.Options.Format, OutputFormat::Text);
}

TEST(CommandLineOptions, HelpAndVersionArePrintedAndEndWell) {
    const auto help = test::RunBatch({"--help"});
    EXPECT_EQ(help.Exit, ExitOk);
    EXPECT_NE(help.Out.find("--target-se"), std::string::npos);
    EXPECT_NE(help.Out.find("Exit status"), std::string::npos);
    EXPECT_NE(help.Out.find("second\none ends the program at once, killed by that signal"),
              std::string::npos)
        << "what a second stop does";
    const auto version = test::RunBatch({"--version"});
    EXPECT_EQ(version.Exit, ExitOk);
    EXPECT_EQ(version.Out, VersionText() + "\n");
    EXPECT_EQ(version.Out.rfind("varnix-batch ", 0), 0u);
}

class RefusedCommandLine : public testing::DosTree {};

TEST_F(RefusedCommandLine, IsOneLineWithExitCodeTwoAndWritesNoFile) {
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    const std::vector<Case> cases{
        {{"--hole", "1=As Xs"}, "--hole 1=As Xs: bad card \"Xs\""},
        {{"--board", "Kh Qh Jh Th 9h 8h"},
         "--board Kh Qh Jh Th 9h 8h: 6 cards given, the board "
         "holds 5"},
        {{"--board", "Zz"}, "--board Zz: bad card \"Zz\""},
        {{"--hole", "1=As Kd 2c 3c"}, "--hole 1=As Kd 2c 3c: 4 cards given, a player holds 3"},
        {{"--hole", "As"}, "--hole \"As\": give a player and cards, as in --hole 1=\"As Kd 2c\""},
        {{"--hole", "0=As"}, "--hole 0=As: players are numbered 1 to 10"},
        {{"--hole", "11=As"}, "--hole 11=As: players are numbered 1 to 10"},
        {{"--hole", "1=As", "--hole", "1=Kd"}, "--hole 1 is given twice"},
        {{"--hole", "1=As", "--board", "Kd as"}, "card As is given twice: --hole 1 and --board"},
        {{"--hole", "2=Qc qc"}, "card Qc is given twice in --hole 2"},
        {{"--hole", "3=Qc", "--hole", "5=Jd Qc"}, "card Qc is given twice: --hole 3 and --hole 5"},
        {{"--players", "2", "--hole", "3=As"},
         "--hole 3: player 3 is beyond the 2 players at "
         "the table (--players)"},
        {{"--players", "11"}, "--players: Value 11 not in range 1 to 10"},
        {{"--players", "0"}, "--players: Value 0 not in range 1 to 10"},
        {{"--deals", "-1"}, "--deals -1: give 0 to 2000000000 deals"},
        {{"--deals", "2000000001"}, "--deals 2000000001: give 0 to 2000000000 deals"},
        {{"--deals", "many"}, "--deals \"many\": give a whole number of deals"},
        {{"--deals", "1.5"}, "--deals \"1.5\": give a whole number of deals"},
        {{"--target-se", "0"},
         "--target-se \"0\": give the standard error in percentage points, "
         "above 0"},
        {{"--target-se", "nan"},
         "--target-se \"nan\": give the standard error in percentage "
         "points, above 0"},
        {{"--players", "1", "--target-se", "0.5"},
         "--target-se: with one player no wins are "
         "counted"},
        {{"--threads", "0"}, "--threads: Value 0 not in range 1 to 4096"},
        {{"--seed", "-1"}, "--seed \"-1\": give a whole number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"},
         "--seed \"18446744073709551616\": give a whole number from 0 to 18446744073709551615"},
        {{"--seed", ""}, "--seed \"\": give a whole number from 0 to 18446744073709551615"},
        {{"--seed", "+7"}, "--seed \"+7\": give a whole number from 0 to 18446744073709551615"},
        {{"--seed", "7 "}, "--seed \"7 \": give a whole number from 0 to 18446744073709551615"},
        {{"--exact", "--deals", "10"}, "--deals excludes --exact"},
        {{"--exact", "--seed", "1"}, "--seed excludes --exact"},
        {{"--report", "hands"}, "--report: hands not in {players,combos,table,all}"},
        {{"--format", "xml"}, "--format: xml not in {text,csv,json}"},
        {{"--hole", "1=As", "Kd"}, "The following argument was not expected: Kd"},
        {{"--fast"}, "The following argument was not expected: --fast"},
        {{"--load", ""}, "--load: give a file name"},
        {{"--save", ""}, "--save: give a file name"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.Args;
        if (std::find(args.begin(), args.end(), "--save") == args.end()) {
            args.insert(args.end(), {"--save", "refused.pkr"});
        }
        const auto result = test::RunBatch(args);
        EXPECT_EQ(result.Exit, ExitRefused) << c.Message;
        EXPECT_EQ(result.Err, std::string("varnix-batch: ") + c.Message + "\n");
        EXPECT_EQ(result.Out, "") << c.Message;
        EXPECT_FALSE(Exists("refused.pkr")) << c.Message;
    }
}

} // namespace
} // namespace varnix::batch
