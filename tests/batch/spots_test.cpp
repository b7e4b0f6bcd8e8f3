// Many spots in one call: each line the same figures as its own invocation, in text, CSV and
// JSON Lines; bad lines reported in the stream and the rest played; the lines split as a shell
// splits a command line.
#include <gtest/gtest.h>

#include <csignal>
#include <sstream>
#include <string>
#include <vector>

#include "batch/spot_lines.h"
#include "platform/interrupt.h"
#include "tests/batch/batch_test_support.h"
#include "tests/support/temp_tree.h"

namespace varnix::batch {
namespace {

using test::BatchResult;
using test::ParseReport;
using test::RunBatch;

// varnix-batch with these arguments, standard input holding `input`.
BatchResult RunWithInput(const std::vector<std::string>& args, const std::string& input) {
    std::vector<const char*> argv{"varnix-batch"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::istringstream in(input);
    std::ostringstream out, err;
    const BatchStreams streams{out, err, false, 0, true, &in};
    const int exit = BatchMain(static_cast<int>(argv.size()), argv.data(), streams);
    return {exit, out.str(), err.str()};
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::vector<std::string> Words(const std::string& line) {
    const auto words = SpotWords(line);
    EXPECT_TRUE(words) << line << ": " << words.Reason;
    return words ? *words : std::vector<std::string>{};
}

// The spots, each played on its own: a river of two fixed hands, a range on a flop with a
// seed, a street report, an exact run of an open hand and a listing.
const std::vector<std::string> Spots = {
    R"(AsKs7h 8h8d2c -b "Kh Qh Jc 2s" --exact)",
    R"(AsKs7h 'AA*,KK*' -b "Kh Qh Jc" -n 3000 -s 3)",
    R"(AsKs7h - -b "Kh Qh Jc 2s" --exact --report combos)",
    R"(--list-range "AxKx*" --board "Ah Kh 2c")",
};
const std::vector<std::string> Defaults = {"-t", "2", "-q"};

std::string SpotsInput() {
    std::string input = "# spots of the tests\n\n";
    for (const std::string& spot : Spots) input += "  " + spot + "\n";
    return input;
}

// The arguments of spot i as its own invocation.
std::vector<std::string> AloneArgs(std::size_t i, const std::vector<std::string>& format) {
    std::vector<std::string> args = Defaults;
    args.insert(args.end(), format.begin(), format.end());
    const std::vector<std::string> words = Words(Spots[i]);
    args.insert(args.end(), words.begin(), words.end());
    return args;
}

std::vector<std::string> SpotsArgs(const std::vector<std::string>& format) {
    std::vector<std::string> args = Defaults;
    args.insert(args.begin(), {"--spots", "-"});
    args.insert(args.end(), format.begin(), format.end());
    return args;
}

TEST(Spots, EachSpotGivesTheJsonOfItsOwnInvocation) {
    const BatchResult spots = RunWithInput(SpotsArgs({"-f", "json"}), SpotsInput());
    ASSERT_EQ(spots.Exit, ExitOk) << spots.Err;
    EXPECT_EQ(spots.Err, "");
    const std::vector<std::string> lines = LinesOf(spots.Out);
    ASSERT_EQ(lines.size(), Spots.size());
    for (std::size_t i = 0; i < Spots.size(); ++i) {
        SCOPED_TRACE(Spots[i]);
        nlohmann::ordered_json spot = ParseReport(lines[i]);
        EXPECT_EQ(spot["spot"]["line"], i + 3);
        EXPECT_EQ(spot["spot"]["text"], Spots[i]);
        EXPECT_EQ(spot["exit_status"], 0);
        const BatchResult alone = RunBatch(AloneArgs(i, {"-f", "json"}));
        ASSERT_EQ(alone.Exit, ExitOk) << alone.Err;
        spot.erase("spot");
        spot.erase("exit_status");
        EXPECT_EQ(spot, nlohmann::ordered_json::parse(alone.Out));
    }
}

TEST(Spots, EachSpotGivesTheTextAndTheRowsOfItsOwnInvocation) {
    const BatchResult text = RunWithInput(SpotsArgs({}), SpotsInput());
    ASSERT_EQ(text.Exit, ExitOk) << text.Err;
    std::string expected;
    for (std::size_t i = 0; i < Spots.size(); ++i) {
        if (i > 0) expected += '\n';
        expected += "Spot at line " + std::to_string(i + 3) + ": " + Spots[i] + "\n";
        expected += RunBatch(AloneArgs(i, {})).Out;
    }
    EXPECT_EQ(text.Out, expected);

    // CSV: one table of the players' rows, the spot's columns first; listings are no rows.
    std::string input = Spots[0] + "\n" + Spots[1] + "\n";
    const BatchResult csv = RunWithInput(SpotsArgs({"-f", "csv"}), input);
    ASSERT_EQ(csv.Exit, ExitOk) << csv.Err;
    const std::vector<std::string> rows = LinesOf(csv.Out);
    std::vector<std::string> wanted;
    for (std::size_t i = 0; i < 2; ++i) {
        const std::vector<std::string> alone = LinesOf(RunBatch(AloneArgs(i, {"-f", "csv"})).Out);
        if (i == 0) wanted.push_back("line,spot,exit_status,error," + alone[0]);
        // The text has quotes and a comma: quoted, its quotes doubled.
        std::string quoted = "\"";
        for (char c : Spots[i]) {
            if (c == '"') quoted += '"';
            quoted += c;
        }
        quoted += "\"";
        for (std::size_t r = 1; r < alone.size(); ++r) {
            wanted.push_back(std::to_string(i + 1) + "," + quoted + ",0,," + alone[r]);
        }
    }
    EXPECT_EQ(rows, wanted);
}

TEST(Spots, ABadLineWritesItsErrorInTheStreamAndTheRestGoOn) {
    const std::string good = "AsKs7h 8h8d2c -b 'Kh Qh Jc 2s' --exact";
    struct Case {
        std::string Line;
        std::string Message;
    };
    for (const Case& c : {
             Case{"AsKs7h 'Qd Qc", "a single quote is not closed"},
             Case{"AsKs7h Zz9", "hand 2 \"Zz9\": neither cards (bad card \"Zz9\") nor a range "
                                "(item \"Zz9\": \"Z\" is no rank)"},
             Case{"AsKs7h --seeds 3", "unknown option '--seeds'; did you mean --seed?"},
             Case{"--version", "a spot cannot ask for the help, the version or the completion"},
             Case{"AsKs7h -f csv", "--format: every spot is written in the format given "
                                   "outside the file"},
             Case{"--spots more.txt", "--spots: a spot cannot read spots"},
             Case{"AsKs7h --load missing.pkr", "cannot load 'missing.pkr': file not found"},
         }) {
        SCOPED_TRACE(c.Line);
        const std::string input = good + "\n" + c.Line + "\n" + good + "\n";
        const BatchResult json = RunWithInput({"--spots", "-", "-f", "json", "-t", "1"}, input);
        EXPECT_EQ(json.Exit, ExitFailed);
        EXPECT_EQ(json.Err, "varnix-batch: line 2: " + c.Message + "\n");
        const std::vector<std::string> lines = LinesOf(json.Out);
        ASSERT_EQ(lines.size(), 3u);
        const nlohmann::ordered_json bad = ParseReport(lines[1]);
        EXPECT_EQ(bad["spot"]["line"], 2);
        EXPECT_EQ(bad["spot"]["text"], c.Line);
        EXPECT_EQ(bad["error"], c.Message);
        EXPECT_NE(bad["exit_status"], 0);
        EXPECT_FALSE(bad.contains("setup"));
        nlohmann::ordered_json before = nlohmann::ordered_json::parse(lines[0]);
        nlohmann::ordered_json after = nlohmann::ordered_json::parse(lines[2]);
        EXPECT_EQ(after["exit_status"], 0);
        before.erase("spot");
        after.erase("spot");
        EXPECT_EQ(before, after);

        const BatchResult text = RunWithInput({"--spots", "-", "-t", "1"}, input);
        EXPECT_EQ(text.Exit, ExitFailed);
        const std::string block = "Spot at line 2: " + c.Line + "\nvarnix-batch: " + c.Message +
                                  " (exit status " + std::to_string(bad["exit_status"].get<int>()) +
                                  ")\n\nSpot at line 3";
        EXPECT_NE(text.Out.find(block), std::string::npos) << text.Out;
    }
    // A CSV spot keeps to the one table: its error is a row with the report's columns empty.
    const BatchResult csv =
        RunWithInput({"--spots", "-", "-f", "csv", "-t", "1"}, good + "\nAsKs7h --report combos\n");
    EXPECT_EQ(csv.Exit, ExitFailed);
    const std::vector<std::string> rows = LinesOf(csv.Out);
    ASSERT_EQ(rows.size(), 4u);
    const auto commas = [](const std::string& row) {
        return std::count(row.begin(), row.end(), ',');
    };
    EXPECT_EQ(rows[3].substr(0, 30), "2,AsKs7h --report combos,2,--f");
    EXPECT_EQ(commas(rows[3]), commas(rows[0]) + 0);
}

TEST(Spots, WhatTheSpotsCannotTakeIsRefusedAtOnce) {
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        std::string Err;
    };
    for (const Case& c : {
             Case{{"--spots", "-", "AsKs7h"},
                  ExitRefused,
                  "varnix-batch: --spots: the hands of each spot go in its line\n"},
             Case{{"--spots", "-", "--save", "A.PKR"},
                  ExitRefused,
                  "varnix-batch: --spots cannot be combined with --save: give it in the line of "
                  "the spot that needs it\n"},
             Case{{"--spots", "no-such-file.txt"},
                  ExitFailed,
                  "varnix-batch: --spots: cannot read no-such-file.txt: file not found\n"},
             Case{{"--spots", "/tmp"},
                  ExitFailed,
                  "varnix-batch: --spots: cannot read /tmp: it is a directory\n"},
         }) {
        const BatchResult result = RunWithInput(c.Args, "AsKs7h\n");
        EXPECT_EQ(result.Exit, c.Exit);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(result.Out, "");
    }
}

TEST(Spots, AStopEndsTheSpotsAfterTheOneItStopped) {
    platform::InterruptRequested = true;
    platform::InterruptSignal = SIGTERM;
    const BatchResult stopped = RunWithInput({"--spots", "-", "-f", "csv"}, "AsKs7h\nAsKs7h\n");
    platform::InterruptRequested = false;
    platform::InterruptSignal = 0;
    EXPECT_EQ(stopped.Exit, ExitStoppedBy(SIGTERM));
    EXPECT_EQ(LinesOf(stopped.Out).size(), 1u) << "the header alone";
}

TEST(SpotLines, ALineIsSplitAsTheShellSplitsACommandLine) {
    struct Case {
        const char* Line;
        std::vector<std::string> Words;
    };
    for (const Case& c : {
             Case{"", {}},
             Case{"   \t ", {}},
             Case{"# a comment", {}},
             Case{"  AsKs7h  -  # two hands", {"AsKs7h", "-"}},
             Case{"AsKs#7h", {"AsKs#7h"}}, // # within a word is no comment
             Case{"--hole 2=\"Qd Qc -\" -b 'Kh Qh'", {"--hole", "2=Qd Qc -", "-b", "Kh Qh"}},
             Case{"'AA*, KK*'\"$x\"", {"AA*, KK*$x"}},
             Case{"\"a\\\"b\\\\c\\d\"", {"a\"b\\c\\d"}},
             Case{"'it\\'s", {"it\\s"}},
             Case{"a\\ b \\#c", {"a b", "#c"}},
             Case{"\"\" ''", {"", ""}},
         }) {
        const auto words = SpotWords(c.Line);
        ASSERT_TRUE(words) << c.Line << ": " << words.Reason;
        EXPECT_EQ(*words, c.Words) << c.Line;
    }
    for (const auto& [line, reason] : std::vector<std::pair<const char*, const char*>>{
             {"'AA*", "a single quote is not closed"},
             {"\"AA* \\\"", "a double quote is not closed"},
             {"AsKs7h \\", "a backslash ends the line"},
         }) {
        const auto words = SpotWords(line);
        EXPECT_FALSE(words) << line;
        EXPECT_EQ(words.Reason, reason) << line;
    }
}

} // namespace
} // namespace varnix::batch
