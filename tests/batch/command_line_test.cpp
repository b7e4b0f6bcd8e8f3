// The command line: cards, hands and options in every form that is taken, the players they
// seat, and what is refused with a message, exit code 2 and no file written; the help, the
// version and the manual page against the option table.
#include "batch/batch_options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/card_list.h"
#include "batch/batch_setup.h"
#include "batch/command_help.h"
#include "batch/option_table.h"
#include "batch/report_writers.h"
#include "batch/spot_lines.h"
#include "engine/parallel_run.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

Outcome<CommandLine> Parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"varnix-batch"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Every card is followed by a blank, the last one too, so expected texts end in a blank: an ace of
// spades and an open card give "As - ". Rank 0 marks the open card and has to be caught before
// ShortCardText is asked for a text. An empty list gives an empty string.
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
    // The left text is what a user may type, the right one the form that Texts gives back. Blanks,
    // commas and nothing at all separate cards alike, case does not matter, "10" and "T" are the
    // same rank, and both the filled and the outlined suit symbols are read. In "--5s" each dash
    // is an open card of its own. Empty text is a valid list of no cards, not a failure.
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
        // Stops the test on a refusal, because the list is dereferenced on the next line; bad then
        // tells which part was refused.
        ASSERT_TRUE(cards.has_value()) << c.Text << ": " << bad;
        EXPECT_EQ(Texts(*cards), c.Cards) << c.Text;
    }
}

TEST(CardList, NamesThePartThatIsNoCard) {
    // The part named is the whole stretch between separators, not the smallest wrong piece: "AsKx"
    // is reported entire although it begins with a good card, while "As Kd,Q" yields only "Q".
    // "11h" shows that "10" is the one rank of two digits, and the last case that a suit symbol
    // may not stand before its rank.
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

// The options of a run in one line, to compare the forms of writing them.
std::string Described(const Outcome<CommandLine>& line) {
    if (!line) return "not a run: " + line.Reason;
    if (line->What != CommandLine::Action::Run) return "not a run: " + line->Text;
    const BatchOptions& o = line->Options;
    std::ostringstream text;
    text << "players " << (o.Players ? std::to_string(*o.Players) : "-") << " holes";
    for (const HoleOption& hole : o.Holes) {
        text << " " << hole.Player << "=" << Texts(hole.Cards) << "(" << hole.Origin << ")";
    }
    text << " board " << (o.Board ? Texts(*o.Board) : "none") << " deals " << o.Deals << " se "
         << o.TargetSe.value_or(0) << " threads " << o.Threads << " seed "
         << (o.Seed ? std::to_string(*o.Seed) : "-") << " exact " << o.Exact << " load " << o.Load
         << " save " << o.Save << " report " << static_cast<int>(o.Report) << " format "
         << static_cast<int>(o.Format) << " quiet " << o.Quiet;
    return text.str();
}

TEST(CommandLineOptions, EveryWayOfWritingAnOptionGivesTheSameRun) {
    // The plainest spelling, each long option with its value as a separate argument, serves as the
    // reference for all the other forms.
    const std::string expected = Described(
        Parse({"--players", "3",       "--hole",      "2=As - 10h", "--board",   "2c 3c",
               "--deals",   "2500000", "--target-se", "0.25",       "--threads", "6",
               "--seed",    "99",      "--load",      "in.pkr",     "--save",    "out.pkr",
               "--report",  "combos",  "--format",    "json",       "--quiet"}));
    // The reference itself is checked against a literal first; without this, forms that were all
    // misread in the same way would still agree. The two blanks after "2c 3c" are the one Texts
    // adds and the one before "deals". Report and format appear as their enum numbers, 1 for
    // combos and 2 for json.
    EXPECT_EQ(expected, "players 3 holes 2=As - Th (--hole 2) board 2c 3c  deals 2500000 se "
                        "0.25 threads 6 seed 99 exact 0 load in.pkr save out.pkr report 1 "
                        "format 2 quiet 1");
    // The spellings differ in how a value is joined to its option and how the number is written:
    // "2,500,000", "2.5e6" and "2_500_000" all mean 2500000. In "--hole=2=As - 10h" the first
    // equals sign ends the option's name and the second ends the player number. In "-qt6" q takes
    // no value, so t follows it in the same argument and takes the 6.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--players=3", "--hole=2=As - 10h", "--board=2c 3c", "--deals=2,500,000",
              "--target-se=0.25", "--threads=6", "--seed=99", "--load=in.pkr", "--save=out.pkr",
              "--report=combos", "--format=json", "--quiet"},
             {"--players",   "3",       "--hole",   "2=As - 10h", "-b", "2c 3c", "-n",     "2.5e6",
              "--target-se", "0.25",    "-t",       "6",          "-s", "99",    "--load", "in.pkr",
              "--save",      "out.pkr", "--report", "combos",     "-f", "json",  "-q"},
             {"-q", "-b2c 3c", "-n2_500_000", "-t6", "-fjson", "--players", "3", "--hole",
              "2=As - 10h", "--target-se", "0.25", "-s99", "--load", "in.pkr", "--save", "out.pkr",
              "--report", "combos"},
             // Short options run together, and a later option replaces an earlier one.
             {"-qt6",   "-s",     "1",          "-s99",        "-fjson",  "-b",
              "2c 3c",  "-n",     "7",          "-n",          "2500000", "--players",
              "3",      "--hole", "2=As - 10h", "--target-se", "0.25",    "--load",
              "in.pkr", "--save", "out.pkr",    "--report",    "combos"},
         }) {
        EXPECT_EQ(Described(Parse(args)), expected) << ::testing::PrintToString(args);
    }
}

TEST(CommandLineOptions, HandsGivenAsArgumentsArePlayersInOrder) {
    EXPECT_EQ(Described(Parse({"AsKs7h", "-", "Qd Qc", "--hole", "5=2c", "-n", "10"})),
              "players - holes 1=As Ks 7h (hand 1) 2=- (hand 2) 3=Qd Qc (hand 3) 5=2c (--hole 5) "
              "board none deals 10 se 0 threads " +
                  std::to_string(Parse({})->Options.Threads) +
                  " seed - exact 0 load  save  report 0 format 0 quiet 0");
    // After "--" every argument is a hand, one that begins with "-" and a letter too; one that
    // begins with "-" and no letter is a hand anyway.
    const Outcome<CommandLine> after = Parse({"--", "-As", "--5s", "--board"});
    ASSERT_FALSE(after);
    EXPECT_EQ(after.Reason, "hand 3 \"--board\": neither cards (bad card \"--board\") nor a range "
                            "(item \"--board\": \"-\" is no rank)");
    const BatchOptions open = test::RunOptions({"--5s", "- - Kd", "--", "-"});
    ASSERT_EQ(open.Holes.size(), 3u);
    EXPECT_EQ(Texts(open.Holes[0].Cards), "- - 5s ");
    EXPECT_EQ(Texts(open.Holes[1].Cards), "- - Kd ");
}

TEST(CommandLineOptions, EveryValueInItsRangeIsTaken) {
    EXPECT_EQ(Parse({"--seed", "0"})->Options.Seed, 0u);
    EXPECT_EQ(Parse({"-s", "18446744073709551615"})->Options.Seed, UINT64_MAX);
    EXPECT_EQ(Parse({"-n", "0"})->Options.Deals, 0);
    EXPECT_EQ(Parse({"-n", "2e9"})->Options.Deals, 2000000000);
    EXPECT_EQ(Parse({"-n", "2,000,000,000"})->Options.Deals, 2000000000);
    EXPECT_EQ(Parse({"-n", "1_500e3"})->Options.Deals, 1500000);
    EXPECT_EQ(Parse({"--players", "10"})->Options.Players, 10);
    EXPECT_EQ(Parse({"-t", "4096"})->Options.Threads, 4096);
}

TEST(CommandLineOptions, DefaultsAreAMillionDealsOnEveryThreadAndThePlayersReport) {
    const BatchOptions options = test::RunOptions({});
    EXPECT_EQ(options.Deals, 1000000);
    EXPECT_FALSE(options.Players.has_value());
    EXPECT_FALSE(options.Seed.has_value());
    EXPECT_GE(options.Threads, 1);
    EXPECT_EQ(options.Report, ReportKind::Players);
    EXPECT_EQ(options.Format, OutputFormat::Text);
}

TEST(CommandLineOptions, TheDefaultThatTheHelpShowsIsTheOneThatTheCommandLineTakes) {
    const Outcome<CommandLine> none = Parse({});
    ASSERT_TRUE(none);
    const BatchOptions& options = none->Options;
    // The options whose default is to leave them out: what a run does then, against the words of
    // the help.
    const auto leftOut = [&](OptionId id, const std::string& words) {
        switch (id) {
        case OptionId::Players:
            return !options.Players &&
                   words.ends_with(", else " + std::to_string(SeatedPlayers(options, {})));
        case OptionId::TargetSe: return !options.TargetSe && words == "off";
        case OptionId::Threads:
            return options.Threads == std::min(HardwareThreads(), MaxThreads) &&
                   words == "every processor it may use";
        case OptionId::Seed: return !options.Seed && words.starts_with("drawn at random");
        default: ADD_FAILURE() << "no test holds this default to what the run does"; return false;
        }
    };
    for (const OptionEntry& entry : BatchOptionTable()) {
        const std::string name = LongName(entry);
        ASSERT_FALSE(entry.Default != nullptr && entry.WhenLeftOut != nullptr) << name;
        if (entry.Default != nullptr) {
            // Given as it stands, the default changes nothing.
            EXPECT_EQ(Described(Parse({name, entry.Default})), Described(none)) << name;
        } else if (entry.WhenLeftOut != nullptr) {
            EXPECT_TRUE(leftOut(entry.Id, entry.WhenLeftOut)) << name;
        }
    }
}

TEST(CommandLineOptions, ThePlayersAreTheHandsGivenUnlessToldOtherwise) {
    struct Case {
        std::vector<std::string> Args;
        int Players;
    };
    for (const Case& c : std::vector<Case>{
             {{}, 10},
             {{"AsKs7h"}, 1},
             {{"AsKs7h", "QdQc4c"}, 2},
             {{"--hole", "1=As", "--hole", "2=Kd"}, 2},
             {{"--hole", "4=As"}, 4},
             {{"AsKs7h", "--hole", "3=Kd"}, 3},
             {{"AsKs7h", "QdQc4c", "--players", "6"}, 6},
             {{"--players", "1"}, 1},
         }) {
        const PreparedSetup setup = test::Prepared(test::RunOptions(c.Args));
        EXPECT_EQ(setup.Setup.Players, c.Players) << ::testing::PrintToString(c.Args);
    }
    varnix::test::ResetEngine();
}

// The fixture supplies Exists, with which the test looks for a file that a refused run should not
// have left.
class RefusedCommandLine : public testing::DosTree {};

TEST_F(RefusedCommandLine, SaysWhatIsWrongWithExitCodeTwoAndWritesNoFile) {
    struct Case {
        std::vector<std::string> Args;
        const char* Message;
    };
    const std::string tryHelp = "\nTry 'varnix-batch --help'.";
    const std::vector<Case> cases{
        // The form of the command line: the help is suggested.
        {{"--player", "2"}, "unknown option '--player'; did you mean --players?"},
        {{"--seeds", "2"}, "unknown option '--seeds'; did you mean --seed?"},
        {{"--tar", "1"}, "unknown option '--tar'; did you mean --target-se?"},
        {{"--Format", "csv"}, "unknown option '--Format'; did you mean --format?"},
        {{"-p", "2"}, "unknown option '-p'; did you mean --players?"},
        {{"-qe"}, "unknown option '-e'; did you mean --exact?"},
        {{"-x"}, "unknown option '-x'"},
        {{"--fast"}, "unknown option '--fast'"},
        {{"--bash"}, "unknown option '--bash'"},
        {{"--seed"}, "--seed needs a value: S"},
        {{"AsKd", "-n"}, "-n needs a value: N"},
        {{"--quiet=yes"}, "--quiet takes no value"},
        // Values: which option, and what it wants.
        {{"--seed", "abc"}, "--seed: 'abc' is not a number from 0 to 18446744073709551615"},
        {{"-s", "-1"}, "-s: '-1' is not a number from 0 to 18446744073709551615"},
        {{"--seed", "18446744073709551616"},
         "--seed: '18446744073709551616' is not a number from 0 to 18446744073709551615"},
        {{"--seed="}, "--seed: '' is not a number from 0 to 18446744073709551615"},
        {{"--seed", ""}, "--seed: '' is not a number from 0 to 18446744073709551615"},
        {{"--seed", "+7"}, "--seed: '+7' is not a number from 0 to 18446744073709551615"},
        {{"--seed", "7 "}, "--seed: '7 ' is not a number from 0 to 18446744073709551615"},
        {{"--players", "11"}, "--players: '11' is not a number from 1 to 10"},
        {{"--players", "0"}, "--players: '0' is not a number from 1 to 10"},
        {{"--threads", "0"}, "--threads: '0' is not a number from 1 to 4096"},
        {{"-t", "2.5"}, "-t: '2.5' is not a number from 1 to 4096"},
        {{"--deals", "-1"}, "--deals: '-1' is not a whole number of deals from 0 to 2000000000"},
        {{"-n", "2000000001"},
         "-n: '2000000001' is not a whole number of deals from 0 to 2000000000"},
        {{"--deals", "1.5"}, "--deals: '1.5' is not a whole number of deals from 0 to 2000000000"},
        // Separators group digits in threes: "1,5e6" is not fifteen million.
        {{"-n", "1,5e6"}, "-n: '1,5e6' is not a whole number of deals from 0 to 2000000000"},
        {{"-n", "1,5"}, "-n: '1,5' is not a whole number of deals from 0 to 2000000000"},
        {{"-n", "1,0000"}, "-n: '1,0000' is not a whole number of deals from 0 to 2000000000"},
        {{"-n", ",500"}, "-n: ',500' is not a whole number of deals from 0 to 2000000000"},
        {{"-n", "500_"}, "-n: '500_' is not a whole number of deals from 0 to 2000000000"},
        {{"-n", "1,,000"}, "-n: '1,,000' is not a whole number of deals from 0 to 2000000000"},
        {{"-n", "2.500,5e6"},
         "-n: '2.500,5e6' is not a whole number of deals from 0 to 2000000000"},
        {{"--target-se", "0"},
         "--target-se: '0' is not a standard error in percentage points, above 0"},
        {{"--target-se", "nan"},
         "--target-se: 'nan' is not a standard error in percentage points, above 0"},
        {{"--report", "board"},
         "--report: 'board' is not one of players, combos, table, all, streets, hands"},
        {{"-f", "xml"}, "-f: 'xml' is not one of text, csv, json"},
        {{"--load", ""}, "--load: give a file name"},
        {{"--save", ""}, "--save: give a file name"},
        // Cards and hands.
        {{"--hole", "1=As Xs"},
         "--hole 1 \"As Xs\": neither cards (bad card \"Xs\") nor a range (item \"AsXs\": \"X\" "
         "is no rank)"},
        {{"-b", "Zz"}, "-b: 'Zz' is not a card"},
        {{"AsKd", "Qc1h"},
         "hand 2 \"Qc1h\": neither cards (bad card \"Qc1h\") nor a range (item \"Qc1h\": \"1\" is "
         "no rank)"},
        {{"AsKd", "AK*,Q"},
         "hand 2 \"AK*,Q\": item \"Q\" has 1 rank; an item is three ranks or N%"},
        {{"--board", "Kh Qh Jh Th 9h 8h"},
         "--board: 'Kh Qh Jh Th 9h 8h' is 6 cards; the board holds 5"},
        {{"--hole", "1=As Kd 2c 3c"}, "--hole 1 \"As Kd 2c 3c\": 4 cards given, a player holds 3"},
        {{"AsKd2c3c"}, "hand 1 \"AsKd2c3c\": 4 cards given, a player holds 3"},
        {{"--hole", "As"}, "--hole: 'As' is not P=HAND, as in --hole 1=\"As Kd 2c\""},
        {{"--hole", "0=As"}, "--hole: '0' in '0=As' is not a player from 1 to 10"},
        {{"--hole", "11=As"}, "--hole: '11' in '11=As' is not a player from 1 to 10"},
        {{"As", "2c", "3c", "4c", "5c", "6c", "7c", "8c", "9c", "Tc", "Jc"},
         "11 hands given; the table seats 10 players"},
        {{"--hole", "1=As", "--hole", "1=Kd"}, "--hole 1 is given twice"},
        {{"As", "--hole", "1=Kd"}, "player 1 is given twice: hand 1 and --hole 1"},
        // Options that do not go together.
        {{"--exact", "--deals", "10"}, "--exact cannot be combined with --deals"},
        {{"--target-se", "1", "--exact"}, "--exact cannot be combined with --target-se"},
        {{"-f", "csv", "--report", "all"},
         "--format csv writes one table: give --report players, combos, table or streets"},
        // The setup.
        {{"--hole", "1=As", "--board", "Kd as"}, "card As is given twice: --hole 1 and --board"},
        {{"AsKd", "--board", "Kd"}, "card Kd is given twice: hand 1 and --board"},
        {{"--hole", "2=Qc qc"}, "card Qc is given twice in --hole 2"},
        {{"--hole", "3=Qc", "--hole", "5=Jd Qc"}, "card Qc is given twice: --hole 3 and --hole 5"},
        {{"--players", "2", "--hole", "3=As"},
         "--hole 3: player 3 is beyond the 2 players at the table (--players)"},
        {{"As", "Kd", "Qc", "--players", "2"},
         "hand 3: player 3 is beyond the 2 players at the table (--players)"},
        {{"--players", "1", "--target-se", "0.5"},
         "--target-se: with one player no wins are "
         "counted"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.Args;
        args.insert(args.begin(), {"--save", "refused.pkr"});
        const auto result = test::RunBatch(args);
        const bool form = std::string(c.Message).starts_with("unknown option") ||
                          std::string(c.Message).find(" value") != std::string::npos;
        EXPECT_EQ(result.Exit, ExitRefused) << c.Message;
        EXPECT_EQ(result.Err,
                  std::string("varnix-batch: ") + c.Message + (form ? tryHelp : "") + "\n");
        EXPECT_EQ(result.Out, "") << c.Message;
        EXPECT_FALSE(Exists("refused.pkr")) << c.Message;
        // With JSON asked for (found past a fault in the command line's form too), the same
        // message on standard error, and as a JSON object on standard output.
        if (std::ranges::find(c.Args, "-f") != c.Args.end()) continue;
        args.insert(args.begin(), {"-f", "json"});
        const auto json = test::RunBatch(args);
        EXPECT_EQ(json.Exit, ExitRefused) << c.Message;
        EXPECT_EQ(json.Err, result.Err);
        const auto failure = &c == &cases.front() ? test::ParseReport(json.Out)
                                                  : nlohmann::ordered_json::parse(json.Out);
        EXPECT_EQ(failure["error"], c.Message);
        EXPECT_EQ(failure["exit_status"], ExitRefused);
    }
}

TEST_F(RefusedCommandLine, AJsonFailureIsFoundPastTheFaultAndAfterALoadThatFails) {
    const auto past = test::RunBatch({"--seeds", "3", "--format=json"});
    EXPECT_EQ(nlohmann::ordered_json::parse(past.Out)["exit_status"], ExitRefused);
    const auto load = test::RunBatch({"--load", "missing.pkr", "-fjson"});
    EXPECT_EQ(load.Exit, ExitFailed);
    EXPECT_EQ(load.Out, "{\n  \"format_version\": " + std::to_string(JsonFormatVersion) +
                            ",\n  \"program\": \"varnix-batch\",\n  "
                            "\"version\": \"" +
                            VersionNumber() +
                            "\",\n  \"exit_status\": 1,\n  \"error\": \"cannot load "
                            "'missing.pkr': file not found\"\n}\n");
    // The last format given counts; text writes no failure on standard output.
    EXPECT_EQ(test::RunBatch({"-f", "json", "--seeds", "3", "-f", "text"}).Out, "");
}

TEST(CommandLineOptions, HelpAndVersionComeFirstAndLeave) {
    // The bad seed value does not matter here, because the options are all recognised before their
    // values are examined.
    EXPECT_EQ(test::RunBatch({"--seed", "abc", "--help"}).Out, HelpText())
        << "the help is shown before the values are read";
    // The help option ends the reading of the line, so the unknown option after it is never
    // reached; with the two swapped, as in the next check, the unknown one is met first and wins.
    EXPECT_EQ(test::RunBatch({"-h", "--bogus"}).Out, HelpText());
    const auto bogus = test::RunBatch({"--bogus", "--help"});
    EXPECT_EQ(bogus.Exit, ExitRefused) << "an unknown option before the help is refused";
    const auto version = test::RunBatch({"-V"});
    EXPECT_EQ(version.Exit, ExitOk);
    EXPECT_EQ(version.Out, VersionText());
    EXPECT_EQ(test::RunBatch({"--version"}).Out, VersionText());
    // The text looked for spans a line break, so wrapping the help differently fails this check
    // even when its wording stays the same.
    EXPECT_NE(HelpText().find("second\none ends the program at once, killed by that signal"),
              std::string::npos)
        << "what a second stop does";
}

// The path is relative to the source tree. A file that cannot be opened gives an empty string
// here, and the tests then fail because the lines they look for are absent.
std::string SourceFile(const std::string& path) {
    std::ifstream file(std::string(VARNIX_SOURCE_DIR) + "/" + path);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// Blank lines inside the text are kept, but a line end at the very end adds no empty line:
// "a\n\nb\n" gives "a", "" and "b". The count of lines after "Examples:" relies on this.
std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(CommandLineOptions, TheVersionGivesTheLicencesCopyrightLine) {
    const std::vector<std::string> lines = LinesOf(VersionText());
    // Guards the indexing of the first two lines below.
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "varnix-batch " + VersionNumber());
    const std::vector<std::string> licence = LinesOf(SourceFile("LICENSE"));
    EXPECT_NE(std::find(licence.begin(), licence.end(), lines[1]), licence.end())
        << lines[1] << " is not LICENSE's";
    EXPECT_NE(VersionText().find("MIT licence"), std::string::npos);
}

TEST(CommandLineOptions, TheHelpFitsEightyColumnsAndShowsEveryOptionAndDefault) {
    const std::string help = HelpText();
    const std::vector<std::string> lines = LinesOf(help);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
    // The groups in order, each option in its group with its short form and its default.
    std::size_t at = 0;
    for (const char* group : {"\nSetup:\n", "\nRun:\n", "\nOutput:\n", "\nInformation:\n"}) {
        const std::size_t next = help.find(group);
        ASSERT_NE(next, std::string::npos) << group;
        EXPECT_GT(next, at) << group;
        at = next;
    }
    std::string flowing; // the help with its lines joined, for descriptions that wrap
    for (const std::string& line : lines) {
        const std::size_t text = line.find_first_not_of(' ');
        flowing += ' ';
        if (text != std::string::npos) flowing += line.substr(text);
    }
    for (const OptionEntry& entry : BatchOptionTable()) {
        const std::string name = LongName(entry);
        const std::string shown =
            (entry.Short != 0 ? std::string("-") + entry.Short + ", " : "") + name;
        EXPECT_EQ(help.find(shown + (entry.Value ? " " : "")) != std::string::npos, !entry.Hidden)
            << name;
        if (const char* shown = ShownDefault(entry)) {
            EXPECT_NE(flowing.find(std::string("(default: ") + shown + ")"), std::string::npos)
                << name;
        }
    }
    // Five examples at the end, each a run that the command line takes, its words as a shell
    // gives them (up to a redirection).
    const auto examples = std::find(lines.begin(), lines.end(), "Examples:");
    ASSERT_EQ(lines.end() - examples, 6) << "five examples close the help";
    for (auto line = examples + 1; line != lines.end(); ++line) {
        const auto words = SpotWords(*line);
        ASSERT_TRUE(words) << *line;
        std::vector<std::string> args(words->begin(), std::ranges::find(*words, ">"));
        ASSERT_EQ(args.front(), "varnix-batch");
        args.erase(args.begin());
        const Outcome<CommandLine> parsed = Parse(args);
        EXPECT_TRUE(parsed && parsed->What == CommandLine::Action::Run)
            << *line << ": " << parsed.Reason;
    }
}

TEST(CommandLineOptions, TheManualPageListsEveryOptionWithItsShortForm) {
    // The tag lines of the page's entries (the lines after .TP), in roff: "\-b", "\-\-board".
    std::vector<std::string> tags;
    const std::vector<std::string> lines = LinesOf(SourceFile("man/varnix-batch.1"));
    // The bound is written as i + 1 so that the line after .TP always exists, and so that an empty
    // page does not wrap the unsigned count.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // The added blank lets a short form at the very end of a tag line be found too, since the
        // search below expects a blank after it.
        if (lines[i] == ".TP") tags.push_back(lines[i + 1] + " ");
    }
    // Every hyphen is escaped, inner ones included: "--target-se" becomes "\-\-target\-se".
    const auto roff = [](const std::string& name) {
        std::string escaped;
        for (char c : name) escaped += c == '-' ? std::string("\\-") : std::string(1, c);
        return escaped;
    };
    for (const OptionEntry& entry : BatchOptionTable()) {
        const std::string name = roff(LongName(entry));
        const auto tag = std::find_if(tags.begin(), tags.end(), [&](const std::string& line) {
            const std::size_t at = line.find(name);
            // The name has to end where it was found. A letter or digit after it means a longer
            // word, and a backslash means that an escaped hyphen may carry the name on, so
            // "\-\-target" would not pass for "\-\-target\-se".
            return at != std::string::npos && !std::isalnum(line[at + name.size()]) &&
                   line[at + name.size()] != '\\';
        });
        // A hidden option has to be absent from the page, just as a listed one has to be present.
        EXPECT_EQ(tag != tags.end(), !entry.Hidden) << LongName(entry);
        // The short form must stand in the same tag line as the long name; an entry without a tag
        // has nothing to dereference.
        if (tag != tags.end() && entry.Short != 0) {
            EXPECT_NE(tag->find(roff(std::string{'-', entry.Short}) + " "), std::string::npos)
                << *tag;
        }
    }
}

} // namespace
} // namespace varnix::batch
