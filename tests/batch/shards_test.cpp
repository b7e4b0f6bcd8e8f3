// A run cut into parts (--shard) and merged (--merge): the merged report is the single run's
// to the last field and byte, sampled and exact, from nothing and from a results file; parts
// that do not make one run, reports that are damaged or hostile, and options that cannot go
// with a part are refused with a message and their exit code.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <csignal>
#include <string>
#include <vector>

#include "analysis/hand_ranking_file.h"
#include "analysis/sha256.h"
#include "batch/shard_report.h"
#include "platform/interrupt.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using json = nlohmann::ordered_json;
using Args = std::vector<std::string>;

// Takes the first list by value, so the caller's list stays as it was and one base run can be
// extended many times. The additions go to the end, which matters where an option is given twice:
// a run with "-s 1" extended by "-s 2" is expected to report seed 2.
Args With(Args args, const Args& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Fixture for runs whose reports and results files go through a temporary tree. Reports are
// written with MakeFile and then named to the program by the same relative names, as are the files
// of --save and --load, so both sides have to resolve names against the same directory.
class Shards : public testing::DosTree {
protected:
    // For runs that must succeed. The check is an EXPECT because a fatal ASSERT cannot be used in
    // a function that returns a value; after a failure the output is still returned, and the
    // failure message carries the arguments to tell which of many runs it was.
    std::string Output(const Args& args) {
        const auto result = test::RunBatch(args);
        EXPECT_EQ(result.Exit, ExitOk) << ::testing::PrintToString(args) << ": " << result.Err;
        return result.Out;
    }

    // Plays the parts of the run, each report into "<name>-K.json"; the files in part order.
    Args PlayParts(const Args& run, int parts, const std::string& name = "part") {
        // The list holds just the parts of this call. A test that plays several runs under one
        // name leaves older files in the tree, such as part 7 of an earlier case, and a caller
        // that merges the returned list does not pick them up.
        Args files;
        for (int k = 1; k <= parts; ++k) {
            const std::string file = name + "-" + std::to_string(k) + ".json";
            // No format is asked for, because a run with --shard writes JSON by itself. K counts
            // from 1, so three parts are 1/3, 2/3 and 3/3.
            const std::string report =
                Output(With(run, {"--shard", std::to_string(k) + "/" + std::to_string(parts)}));
            // The parts' reports come from one writer: the first one stands for them all.
            if (k == 1) {
                EXPECT_TRUE(test::MatchesReportSchema(report)) << file;
            }
            MakeFile(file, report);
            files.push_back(file);
        }
        return files;
    }

    // Leaves the exit code to the caller, since it serves merges that must succeed as well as
    // those that must be refused. The options follow the file names on the command line.
    test::BatchResult Merge(const Args& files, const Args& options = {}) {
        return test::RunBatch(With(With({"--merge"}, files), options));
    }
};

// Plays each run twice, once whole and once in parts, and compares what the program prints. Byte
// equality is the strictest form of the promise: a total that is lost, counted twice or rounded on
// its way through a part's JSON shows up as a difference.
TEST_F(Shards, MergedPartsGiveTheSingleRunsReportToTheLastByte) {
    // Run holds just the setup and the deals; the thread count, the report choice and the format
    // are added in the loop, so that the whole run and its parts get the same ones.
    struct Case {
        const char* What;
        Args Run;
        int Parts;
    };
    // The sizes are picked around blocks of 65536 deals. 300000 deals are four full blocks and one
    // of 37856, so of four parts the first plays two blocks. 140000 deals are three blocks, so
    // four of seven parts have nothing to play and must still merge. A full board with all hands
    // known leaves one exact deal, so two of its three parts are empty. The largest seed, 2 to the
    // 64th less 1, would lose digits if it passed through a floating-point number.
    for (const Case& c : std::vector<Case>{
             {"sampled, blocks dealt round the parts",
              {"AhJhTc", "--players", "3", "-n", "300000", "-s", "77"},
              4},
             {"sampled, more parts than blocks", {"AsKs7h", "-", "-n", "140000", "-s", "5"}, 7},
             {"sampled, the largest seed, one part",
              {"-n", "70000", "-s", "18446744073709551615"},
              1},
             {"exact, open community cards", {"AsKs7h", "QdQc4c", "-b", "Kh 9s", "--exact"}, 3},
             {"exact, open hole cards",
              {"AsKs7h", "Qd - -", "-b", "Kh 9s 2d 4c", "--exact", "--dead", "Ac"},
              5},
             {"exact, one deal in three parts",
              {"AsKs7h", "QdQc4c", "-b", "Kh 9s 2d 5c 5h", "--exact"},
              3},
             // Stretches of positions that hold other numbers of deals: hands of the range
             // that share a card with the board, boards that stand for two with clubs and
             // spades exchanged.
             {"exact, a range with the suit symmetry",
              {"AhKhQd", "AA*,KK*", "-b", "2c 2s 7d", "--exact"},
              4},
             {"sampled, ranges", {"AhKhQd", "AA*", "KK*", "-n", "140000", "-s", "9"}, 3},
         }) {
        SCOPED_TRACE(c.What);
        // The single run and the parts share -t because the report's run section states the thread
        // count, which would otherwise differ in the comparison. The merge below is given no -t
        // and must still print the same value.
        const Args run = With(c.Run, {"-t", "3", "--report", "all"});
        const std::string single = Output(With(run, {"-f", "json"}));
        // Not const, because the first and last names are exchanged next. With a single part both
        // are the same string, and the exchange changes nothing.
        Args files = PlayParts(run, c.Parts);
        // The order of the files does not matter.
        std::swap(files.front(), files.back());
        const auto merged = Merge(files, {"--report", "all", "-f", "json"});
        // Fatal, because a failed merge has no report to parse: json::parse throws on empty text
        // and would hide the message of the merge.
        ASSERT_EQ(merged.Exit, ExitOk) << merged.Err;
        EXPECT_TRUE(test::MatchesReportSchema(merged.Out));
        // Comparing the parsed reports first separates two kinds of failure: if this holds and the
        // byte comparison below fails, the values agree and only the way they are written differs.
        EXPECT_EQ(json::parse(merged.Out), json::parse(single)) << "every field";
        EXPECT_EQ(merged.Out, single);
        // The other formats, as any run writes them.
        EXPECT_EQ(Merge(files, {"--report", "all"}).Out, Output(run));
        // The parts were played with "--report all", yet the merge is asked for the pair report in
        // CSV: what is printed follows the options of the merge, and the parts just supply the
        // totals.
        EXPECT_EQ(Merge(files, {"-f", "csv", "--report", "combos"}).Out,
                  Output(With(run, {"-f", "csv", "--report", "combos"})));
    }
}

TEST_F(Shards, PartsThatTallyTheHandsMergeIntoTheSingleRunsHandsReport) {
    for (const Args& setup :
         std::vector<Args>{{"AhKhQd", "AA*,KK*", "-", "-n", "140000", "-s", "3"},
                           {"AsKs7h", "Qd - -", "-b", "Kh 9s 2d 4c", "--exact"}}) {
        SCOPED_TRACE(setup.front() + " " + setup[1]);
        const Args run = With(setup, {"-t", "3", "--report", "hands"});
        const Args files = PlayParts(run, 3, "hands");
        const std::string single = Output(With(run, {"-f", "json"}));
        EXPECT_EQ(Merge(files, {"--report", "hands", "-f", "json"}).Out, single);
        EXPECT_EQ(Merge(files, {"--report", "hands"}).Out, Output(run));
        // Parts without the tally cannot give it, nor be merged with parts that have it.
        const Args plain = PlayParts(setup, 3, "plain");
        const auto without = Merge(plain, {"--report", "hands"});
        EXPECT_EQ(without.Exit, ExitRefused);
        EXPECT_EQ(without.Err, "varnix-batch: --report hands: the parts were played without it, "
                               "so their hands were not tallied by class\n");
        const auto mixed = Merge({files[0], files[1], plain[2]});
        EXPECT_EQ(mixed.Exit, ExitRefused);
        EXPECT_NE(mixed.Err.find("plain-3.json is not a part of the run of hands-1.json: it did "
                                 "not tally the hands by class (--report hands), and the first "
                                 "part did"),
                  std::string::npos)
            << mixed.Err;
    }
}

// Each of the three parts starts from the same file of 100000 deals. If each one's loaded deals
// were added up, the merged report would count 300000 of them instead of 100000, and both the
// report and the saved file would differ from the single run's.
TEST_F(Shards, AMergeFromAResultsFileAddsItsTotalsOnceAndSavesAsTheSingleRun) {
    Output({"AsKs7h", "QdQc4c", "--players", "4", "-n", "100000", "-s", "3", "--save", "base.pkr"});
    // The second run replaces sampling by enumeration and cuts the table from four players to
    // three. Twelve cards are then known, which leaves 40 for player 3's last hole card and 39 for
    // the river: 1560 exact deals on top of the loaded ones.
    for (const Args& more : std::vector<Args>{{"-n", "200000", "-s", "9"},
                                              {"--exact", "--players", "3", "-b", "Kh 9s 3d 5c"}}) {
        const Args run =
            With({"--load", "base.pkr", "--hole", "3=2c 2d", "-t", "2", "--report", "all"}, more);
        // The results file is compared as well as the report, so the single run saves under a name
        // of its own; the parts cannot save, and the merge does it for them.
        const std::string single = Output(With(run, {"-f", "json", "--save", "single.pkr"}));
        const Args files = PlayParts(run, 3);
        // The merge has to be given the results file again, under --load, since parts that started
        // from one are refused without it.
        const auto merged = Merge(
            files, {"--load", "base.pkr", "--save", "merged.pkr", "--report", "all", "-f", "json"});
        ASSERT_EQ(merged.Exit, ExitOk) << merged.Err;
        EXPECT_EQ(merged.Out, single);
        // Compares whole files, so the saved totals must match even where the report does not
        // print them.
        EXPECT_EQ(ReadFile("merged.pkr"), ReadFile("single.pkr"));
    }
}

// A part's report with one value replaced, at a JSON pointer.
std::string Edited(const std::string& report, const std::string& pointer, const json& value) {
    // Works on a parsed copy, so the good report can be edited again and again. Assigning through
    // a pointer creates a key that is not there yet, which is how an unknown key gets into the
    // report.
    json edited = json::parse(report);
    edited[json::json_pointer(pointer)] = value;
    return edited.dump();
}

TEST_F(Shards, PartsThatDoNotMakeOneRunAreRefused) {
    const Args run{"AsKs7h", "QdQc4c", "-n", "300000", "-s", "1", "-t", "2"};
    const Args parts = PlayParts(run, 4);
    PlayParts(With(run, {"-s", "2"}), 4, "seed");
    PlayParts({"AsKs7h", "QdQc4d", "-n", "300000", "-s", "1"}, 4, "hand");
    PlayParts({"AsKs7h", "QQ*", "-n", "300000", "-s", "1"}, 2, "range");
    PlayParts({"AsKs7h", "QQ*,JJ*", "-n", "300000", "-s", "1"}, 2, "ranges");
    PlayParts({"AsKs7h", "QdQc4c", "-n", "300001", "-s", "1"}, 4, "deals");
    PlayParts(run, 5, "five");
    PlayParts({"AsKs7h", "QdQc4c", "-b", "Kh 9s 2d", "--exact"}, 4, "exact");
    PlayParts({"AsKs7h", "QdQc4c", "--dead", "2c", "-n", "1000", "-s", "1"}, 1, "dead");
    // N% ranges read by the committed ranking, and a part that says it read them by another.
    const std::string ranking = test::CommittedHandRankingText();
    MakeFile(std::string(HandRankingFileName), ranking);
    PlayParts({"AsKs7h", "15%", "-n", "300000", "-s", "1"}, 2, "percent");
    MakeFile("ranked-2.json",
             Edited(ReadFile("percent-2.json"), "/setup/ranking/sha256", std::string(64, 'f')));
    const std::string digest = Sha256Hex(ranking).substr(0, 16) + "...";
    Output({"AsKs7h", "QdQc4c", "-n", "1000", "-s", "1", "--save", "base.pkr"});
    Output({"AsKs7h", "QdQc4c", "-n", "2000", "-s", "1", "--save", "other.pkr"});
    PlayParts(With(run, {"--load", "base.pkr"}), 4, "loaded");
    MakeFile("single.json", Output(With(run, {"-f", "json"})));
    // Parts whose deals were drawn by another deal stream: one of them, and all of them as
    // reports of the first stream, which named none, say.
    MakeFile("stream-2.json", Edited(ReadFile("part-2.json"), "/run/deal_stream", 1));
    for (int k = 1; k <= 4; ++k) {
        json part = json::parse(ReadFile("part-" + std::to_string(k) + ".json"));
        part["run"].erase("deal_stream");
        MakeFile("first-" + std::to_string(k) + ".json", part.dump());
    }
    {
        platform::InterruptRequested = true;
        platform::InterruptSignal = SIGTERM;
        // The first of the four plays blocks 1 and 5; the stop comes after the first.
        const auto stopped = test::RunBatch(With(run, {"--shard", "1/4"}));
        platform::InterruptRequested = false;
        platform::InterruptSignal = 0;
        EXPECT_EQ(stopped.Exit, 128 + SIGTERM);
        MakeFile("stopped-1.json", stopped.Out);
        // An exact part stopped so is an estimate from a sample of its blocks.
        platform::InterruptRequested = true;
        const auto sample =
            test::RunBatch({"AsKs7h", "-", "-b", "Kh9s2d", "--exact", "--shard", "1/2"});
        platform::InterruptRequested = false;
        platform::InterruptSignal = 0;
        MakeFile("sample-1.json", sample.Out);
    }
    PlayParts({"AsKs7h", "-", "-b", "Kh9s2d", "--exact"}, 2, "whole");
    struct Case {
        Args Files;
        Args Options;
        int Exit;
        std::string Message;
    };
    for (
        const Case& c : std::vector<Case>{
            {{"part-1.json", "part-2.json", "part-4.json"},
             {},
             ExitRefused,
             "part 3 of 4 is missing"},
            {{"part-1.json"}, {}, ExitRefused, "parts 2, 3, 4 of 4 are missing"},
            {{"part-1.json", "part-2.json", "part-3.json", "part-2.json", "part-4.json"},
             {},
             ExitRefused,
             "part 2 of 4 is given twice: part-2.json and part-2.json"},
            {{"part-1.json", "part-2.json", "seed-3.json", "part-4.json"},
             {},
             ExitRefused,
             "seed-3.json is not a part of the run of part-1.json: its seed is 2, not 1"},
            {{"part-1.json", "hand-2.json"},
             {},
             ExitRefused,
             "hand-2.json is not a part of the run of part-1.json: its player 2 has other cards"},
            {{"range-1.json", "ranges-2.json"},
             {},
             ExitRefused,
             "ranges-2.json is not a part of the run of range-1.json: its player 2 has another "
             "range"},
            {{"part-1.json", "deals-2.json"},
             {},
             ExitRefused,
             "deals-2.json is not a part of the run of part-1.json: its run has 300001 deals, not "
             "300000"},
            {{"part-1.json", "five-2.json"},
             {},
             ExitRefused,
             "five-2.json is not a part of the run of part-1.json: it is one of 5 parts, not of 4"},
            {{"part-1.json", "stream-2.json", "part-3.json", "part-4.json"},
             {},
             ExitRefused,
             "stream-2.json is not a part of the run of part-1.json: its deals were drawn by deal "
             "stream 1, not 2"},
            {{"first-1.json", "first-2.json", "first-3.json", "first-4.json"},
             {},
             ExitRefused,
             "the parts' deals were drawn by deal stream 1, and this varnix-batch draws by 2: "
             "merge them with the version that played them"},
            {{"part-1.json", "exact-2.json"},
             {},
             ExitRefused,
             "exact-2.json is not a part of the run of part-1.json: it is a part of an exact run, "
             "not of a sampled one"},
            {{"part-1.json", "loaded-2.json"},
             {},
             ExitRefused,
             "loaded-2.json is not a part of the run of part-1.json: it started from a results "
             "file, not from none"},
            {{"stopped-1.json", "part-2.json", "part-3.json", "part-4.json"},
             {},
             ExitRefused,
             "part 1 of 4 (stopped-1.json) stopped after 65536 of its 103392 deals: play it again"},
            {{"sample-1.json", "whole-2.json"},
             {},
             ExitRefused,
             "part 1 of 2 (sample-1.json) stopped after " +
                 std::to_string(json::parse(ReadFile("sample-1.json"))["run"]["deals"].get<int>()) +
                 " of its " +
                 std::to_string(
                     json::parse(ReadFile("sample-1.json"))["run"]["planned_deals"].get<int>()) +
                 " deals: play it again"},
            {{"loaded-1.json", "loaded-2.json", "loaded-3.json", "loaded-4.json"},
             {},
             ExitRefused,
             "the parts started from the results file base.pkr: give it to --merge with --load"},
            {{"loaded-1.json", "loaded-2.json", "loaded-3.json", "loaded-4.json"},
             {"--load", "other.pkr"},
             ExitRefused,
             "other.pkr is not the results file that the parts started from: its contents differ"},
            {{"part-1.json", "part-2.json", "part-3.json", "part-4.json"},
             {"--load", "base.pkr"},
             ExitRefused,
             "the parts started from no results file: leave out --load"},
            {{"loaded-1.json", "loaded-2.json", "loaded-3.json", "loaded-4.json"},
             {"--load", "gone.pkr"},
             ExitFailed,
             "cannot load 'gone.pkr': file not found"},
            {{"part-1.json", "single.json"},
             {},
             ExitFailed,
             "cannot read 'single.json': not the report of a part of a run (it has no \"shard\": "
             "the run was not played with --shard)"},
            {{"part-1.json", "gone.json"},
             {},
             ExitFailed,
             "cannot read 'gone.json': file not found"},
            {{"dead-1.json"},
             {},
             ExitRefused,
             "--save: a results file has no place for the dead cards of the parts' setup"},
            {{"percent-1.json", "ranked-2.json"},
             {},
             ExitRefused,
             "ranked-2.json is not a part of the run of percent-1.json: its N% ranges were read "
             "by another hand ranking (SHA-256 ffffffffffffffff..., not " +
                 digest + ")"},
        }) {
        const auto result = Merge(c.Files, With(c.Options, {"--save", "merged.pkr"}));
        EXPECT_EQ(result.Exit, c.Exit) << c.Message;
        EXPECT_EQ(result.Err, "varnix-batch: " + c.Message + "\n");
        EXPECT_EQ(result.Out, "") << c.Message;
        EXPECT_FALSE(Exists("merged.pkr")) << c.Message;
    }
    // Read by another ranking here, the parts' N% ranges would be other hands.
    MakeFile(std::string(HandRankingFileName), ranking.substr(0, ranking.find("76.187031")) +
                                                   "76.187032" +
                                                   ranking.substr(ranking.find("76.187031") + 9));
    const auto other = Merge({"percent-1.json", "percent-2.json"});
    EXPECT_EQ(other.Exit, ExitRefused);
    EXPECT_EQ(other.Err,
              "varnix-batch: the parts' N% ranges were read by the hand ranking of SHA-256 " +
                  digest + ", and this merge reads ./VARNIX.RNK of SHA-256 " +
                  Sha256Hex(ReadFile(std::string(HandRankingFileName))).substr(0, 16) +
                  "...: merge where the parts' ranking is found\n");
}

// Totals that lie within their part's deals one by one, but that no play makes together.
TEST_F(Shards, APartWhoseTotalsPlayCouldNotMakeIsRefusedNamingTheField) {
    // Two hands of the same two highest ranks: half of the pots are split.
    const Args parts = PlayParts({"As Kd 7h", "Ac Kh 2d", "-n", "140000", "-s", "1"}, 2);
    const json part = json::parse(ReadFile("part-2.json"));
    const json& totals = part["shard"]["totals"];
    const std::int64_t deals = totals["deals"];
    const auto changed = [&](const std::string& pointer, std::int64_t by) {
        json edited = part;
        json& value = edited[json::json_pointer("/shard/totals" + pointer)];
        value = value.get<std::int64_t>() + by;
        return edited;
    };
    const auto text = [](std::int64_t number) { return std::to_string(number); };
    json halfPotLess = changed("/pot_shares/1", -PotUnits / 2);
    halfPotLess["shard"]["totals"]["squared_pot_shares"][1] =
        totals["squared_pot_shares"][1].get<std::int64_t>() - PotUnits / 2 * (PotUnits / 2);
    const std::int64_t wins = totals["wins"][0], losses = totals["losses"][0];
    const std::int64_t split = totals["split_wins"][0], shares = totals["pot_shares"][0];
    const std::int64_t squares = totals["squared_pot_shares"][0];
    const std::int64_t made = totals["resultant_hands"][1][0];
    struct Case {
        json Report;
        std::string Broken;
    };
    for (const Case& c : std::vector<Case>{
             {changed("/wins/0", 1), "winning_hands of player 1 add up to " + text(wins) +
                                         ", not to his " + text(wins + 1) + " wins"},
             {changed("/losses/0", 1), "wins of player 1 and losses add up to " +
                                           text(wins + losses + 1) + ", not to the " + text(deals) +
                                           " deals"},
             {changed("/resultant_hands/1/0", 5), "combo_resultant of player 1, category 2 add up "
                                                  "to " +
                                                      text(made) + ", not to his " +
                                                      text(made + 5) + " resultant_hands"},
             // Half a pot less for player 2, as if a pot that he split had gone to nobody.
             {halfPotLess, "pot_shares add up to " + text(deals * PotUnits - PotUnits / 2) +
                               ", not to the " + text(deals * PotUnits) +
                               " of a pot of 2520 in each of the " + text(deals) + " deals"},
             {changed("/pot_shares/0", 1),
              "pot_shares of player 1: " + text(shares + 1) + ", not what " + text(wins - split) +
                  " wins alone and " + text(split) + " split ones can take"},
             {changed("/squared_pot_shares/0", 1),
              "squared_pot_shares of player 1: " + text(squares + 1) +
                  ", not the squares of his pot_shares of " + text(shares)},
             {changed("/split_wins/0", wins - split + 1),
              "split_wins of player 1: " + text(wins + 1) + ", more than his " + text(wins) +
                  " wins"},
         }) {
        MakeFile("part-2.json", c.Report.dump());
        const auto result = Merge(parts, {"--save", "merged.pkr"});
        EXPECT_EQ(result.Exit, ExitFailed) << c.Broken;
        EXPECT_EQ(result.Err, "varnix-batch: cannot merge 'part-2.json' (part 2 of 2): its totals "
                              "were not made by play: /shard/totals: " +
                                  c.Broken + "\n");
        EXPECT_FALSE(Exists("merged.pkr"));
    }
    // A player away from the table who made hands, his pairs and all.
    json away = part;
    away["shard"]["totals"]["resultant_hands"][3][4] = 1;
    away["shard"]["totals"]["combo_resultant"][4][0][3] = 1;
    MakeFile("part-2.json", away.dump());
    EXPECT_EQ(Merge(parts).Err, "varnix-batch: cannot merge 'part-2.json' (part 2 of 2): its "
                                "totals were not made by play: /shard/totals: resultant_hands of "
                                "player 5 add up to 1, not to 0 for a player not at the table\n");
}

TEST_F(Shards, ADamagedOrHostileReportIsRefusedWithWhereItIsWrong) {
    const std::string report = Output(
        {"AsKs7h", "QdQc4c", "-n", "1000", "-s", "1", "--shard", "1/1", "--report", "table"});
    ASSERT_TRUE(ParseShardReport(report)) << ParseShardReport(report).Reason;
    const std::string exact =
        Output({"AsKs7h", "QdQc4c", "-b", "Kh 9s 2d", "--exact", "--shard", "1/1"});
    json withTies = json::parse(report);
    withTies["shard"]["totals"]["ties"] = json::array();
    json without = json::parse(report);
    without["shard"]["totals"].erase("losses");
    struct Case {
        std::string Text;
        std::string Reason;
    };
    for (const Case& c : std::vector<Case>{
             {"", "not JSON: parse error at line 1, column 1: syntax error while parsing value - "
                  "unexpected end of input; expected '[', '{', or a literal"},
             {report.substr(0, 200), "not JSON: parse error at line "},
             {"{\"shard\": {}, \"shard\": {}}", "the key \"shard\" is given twice in one object"},
             {std::string(100, '[') + std::string(100, ']'),
              "not a report: nested deeper than 16 levels"},
             {"{\"program\": \"\xff\"}", "not JSON: parse error at line 1, column 14: syntax error "
                                         "while parsing value - invalid string: ill-formed UTF-8 "
                                         "byte; last read: '\"?'"},
             {"[1]", "not a report: not a JSON object"},
             {Edited(report, "/program", "other"), "/program: not a report of varnix-batch"},
             {Edited(report, "/format_version", 1),
              "/format_version: 1, a format that this varnix-batch does not read (it reads 2)"},
             {Edited(report, "/shard/totals/wins/0", 1001),
              "/shard/totals/wins/0: 1001 is not from 0 to 1000"},
             {Edited(report, "/shard/totals/combo_resultant/1/2/8", -1),
              "/shard/totals/combo_resultant/1/2/8: -1 is not from 0 to 1000"},
             {Edited(report, "/shard/totals/pot_shares/1", 2520001),
              "/shard/totals/pot_shares/1: 2520001 is not from 0 to 2520000"},
             {Edited(report, "/shard/totals/deals", 1.0e3),
              "/shard/totals/deals: not a whole number"},
             {Edited(report, "/shard/totals/deals", 18446744073709551615u),
              "/shard/totals/deals: 18446744073709551615 is more than 2000000000"},
             {Edited(report, "/shard/totals/losses", json::array({1, 2})),
              "/shard/totals/losses: not a list of 10"},
             {withTies.dump(), "/shard/totals/ties: not a total that this varnix-batch knows"},
             {without.dump(), "/shard/totals/losses: missing"},
             {Edited(report, "/shard/\x1b[2J", 1), "/shard/?[2J: not a key of a part"},
             {Edited(report, "/shard/part", 2), "/shard/part: 2 is not from 1 to 1"},
             {Edited(report, "/shard/parts", 10001), "/shard/parts: 10001 is not from 1 to 10000"},
             {Edited(report, "/shard/run_deals", 2000),
              "/run/planned_deals: 1000, but part 1 of 1 of 2000 deals is 2000"},
             {Edited(report, "/shard/loaded_file_digest", "0123456789ABCDEF"),
              "/shard/loaded_file_digest: not 16 hexadecimal digits"},
             {Edited(report, "/shard/loaded_file_digest", "0123456789abcdef"),
              "/shard/loaded_file_digest: given for a run from a results file, and only then"},
             {Edited(report, "/run/seed", "-1"),
              "/run/seed: not a seed from \"0\" to \"18446744073709551615\""},
             {Edited(report, "/run/seed", nullptr),
              "/run/seed: a sampled run and an enumeration sample have one, an exact run none"},
             {Edited(report, "/run/mode", "fast"),
              "/run/mode: not sampled, exact or enumeration_sample"},
             {Edited(report, "/run/deal_stream", 0),
              "/run/deal_stream: 0 is not from 1 to 2147483647"},
             {Edited(exact, "/run/deal_stream", 2), "/run/deal_stream: an exact run has none"},
             {Edited(report, "/setup/seats/1/hole/0", "as"),
              "/setup/seats/1/hole/0: not a card such as \"As\", or null"},
             {Edited(report, "/setup/seats/2/active", true),
              "/setup/seats/2/active: players 1 to 2 are at the table, no other"},
             {Edited(report, "/setup/dead", json::array({nullptr})),
              "/setup/dead/0: not a card such as \"As\""},
             {Edited(report, "/setup/board", json::object()), "/setup/board: not a list of 5"},
             // Every key that the writer lists is read back, those a merge does not check too.
             {Edited(report, "/run/target_se", "0.5"), "/run/target_se: not a number or null"},
             {Edited(report, "/run/pot_shares", json::array({1})),
              "/run/pot_shares: not a list of 2"},
         }) {
        const Outcome<ShardReport> reading = ParseShardReport(c.Text);
        EXPECT_FALSE(reading) << c.Reason;
        EXPECT_TRUE(reading.Reason.starts_with(c.Reason)) << reading.Reason;
    }
    // Through the program: exit code 1 with the file named, nothing written.
    MakeFile("hostile.json", Edited(report, "/shard/totals/wins/0", 1001));
    const auto result = Merge({"hostile.json"});
    EXPECT_EQ(result.Exit, ExitFailed);
    EXPECT_EQ(
        result.Err,
        "varnix-batch: cannot read 'hostile.json': /shard/totals/wins/0: 1001 is not from 0 to "
        "1000\n");
    // A setup that no run could have played.
    MakeFile("twice.json", Edited(report, "/setup/board/0", "As"));
    EXPECT_EQ(Merge({"twice.json"}).Err,
              "varnix-batch: cannot merge twice.json: its setup is refused: card As is given "
              "twice: player 1 and --board\n");
}

// The refusals concern the command line alone. No a.json is created here, yet the --merge cases
// expect a complaint about the options and not about a file that is not found, so the options have
// to be checked before a report is opened.
TEST_F(Shards, OptionsThatCannotGoWithAPartOrAMergeAreRefused) {
    struct Case {
        Args Line;
        const char* Message;
    };
    // The part 0/4 has a message of its own, apart from the general one for 5/4, because job
    // arrays are often numbered from 0. The limits are tested one step outside, with 5 of 4 and
    // 10001 parts, and a leading blank is not skipped. Abbreviated options are named in the
    // message as they were typed, so -s stays -s.
    for (const Case& c : std::vector<Case>{
             {{"--shard", "0/4", "-s", "1"},
              "--shard: '0/4' is no part: parts are numbered from 1 to 4 (in a Slurm job array, "
              "--array=1-4)"},
             {{"--shard", "5/4", "-s", "1"},
              "--shard: '5/4' is not a part K/N, K from 1 to N and N from 1 to 10000, as in 2/8"},
             {{"--shard", "1/10001", "-s", "1"},
              "--shard: '1/10001' is not a part K/N, K from 1 to N and N from 1 to 10000, as in "
              "2/8"},
             {{"--shard", "2", "-s", "1"},
              "--shard: '2' is not a part K/N, K from 1 to N and N from 1 to 10000, as in 2/8"},
             {{"--shard", " 1/2", "-s", "1"},
              "--shard: ' 1/2' is not a part K/N, K from 1 to N and N from 1 to 10000, as in 2/8"},
             {{"--shard", "1/2"},
              "--shard: give every part of a random run the same --seed (any number, as in "
              "--seed 1)"},
             {{"--shard", "1/2", "-s", "1", "--target-se", "0.5"},
              "--shard cannot be combined with --target-se: each part would stop on its own "
              "figures, and the parts would add up to no run"},
             {{"--shard", "1/2", "-s", "1", "--save", "part.pkr"},
              "--shard cannot be combined with --save: save the parts once merged (--merge ... "
              "--save FILE)"},
             {{"--shard", "1/2", "-s", "1", "-f", "text"},
              "--shard writes a JSON report for --merge: leave out -f, and give it to the merge"},
             {{"--list-range", "AA*", "--shard", "1/2"},
              "--list-range cannot be combined with --shard"},
             {{"--merge"}, "--merge: give the reports of the parts to merge"},
             {{"--merge", "a.json", "-s", "1"},
              "--merge cannot be combined with -s: the parts' reports give the setup and the run"},
             {{"--merge", "a.json", "--players", "3"},
              "--merge cannot be combined with --players: the parts' reports give the setup and "
              "the run"},
             {{"--merge", "a.json", "--shard", "1/2"},
              "--merge cannot be combined with --shard: the parts' reports give the setup and the "
              "run"},
         }) {
        const auto result = test::RunBatch(c.Line);
        EXPECT_EQ(result.Exit, ExitRefused) << c.Message;
        EXPECT_EQ(result.Err, std::string("varnix-batch: ") + c.Message + "\n");
        EXPECT_EQ(result.Out, "");
    }
    // A part writes JSON without being told; an exact part needs no seed.
    const auto exact = test::RunBatch(
        {"AsKs7h", "QdQc4c", "-b", "Kh 9s 2d", "--exact", "--shard", "2/2", "-f", "json"});
    // The second of two parts is used because a part number fixed at 1 would go unnoticed with the
    // first. Naming JSON explicitly is allowed, unlike the text format above.
    EXPECT_EQ(exact.Exit, ExitOk) << exact.Err;
    EXPECT_EQ(test::ParseReport(exact.Out)["shard"]["part"], 2);
}

} // namespace
} // namespace varnix::batch
