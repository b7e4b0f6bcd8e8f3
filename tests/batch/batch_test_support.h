// Helpers of the varnix-batch tests: the whole program run in the test's process, with its
// output caught, and the committed hand ranking.
#pragma once

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/hand_ranking_file.h"
#include "batch/batch_main.h"
#include "batch/batch_options.h"
#include "batch/batch_setup.h"
#include "engine/game_data.h"
#include "engine/parallel_run.h"
#include "tests/support/engine_setup.h"

namespace varnix::batch::test {

struct BatchResult {
    int Exit;
    std::string Out;
    std::string Err;
};

// varnix-batch with these arguments; the progress line is off (standard error is no
// terminal here), the text reports use the suit symbols.
inline BatchResult RunBatch(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"varnix-batch"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    std::ostringstream out, err;
    const BatchStreams streams{out, err, false, 0, true};
    const int exit = BatchMain(static_cast<int>(argv.size()), argv.data(), streams);
    return {exit, out.str(), err.str()};
}

// The options of a command line that is a run; a refusal, or a text to print instead, fails
// the test.
inline BatchOptions RunOptions(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"varnix-batch"};
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    const Outcome<CommandLine> line = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!line) ADD_FAILURE() << "refused: " << line.Reason;
    if (line && line->What != CommandLine::Action::Run) ADD_FAILURE() << "no run: " << line->Text;
    return line ? line->Options : BatchOptions{};
}

// The setup that varnix-batch prepares for the options; a refusal fails the test with its
// message.
inline PreparedSetup Prepared(const BatchOptions& options) {
    try {
        return PrepareSetup(options);
    } catch (const BatchError& error) {
        ADD_FAILURE() << "refused with exit code " << error.ExitCode << ": " << error.Message;
        return {};
    }
}

// Whether `text` is a JSON report that matches docs/varnix-batch-report.schema.json, as
// Python's jsonschema sees it (tests/batch/report_schema.py); the reasons when it is not.
inline ::testing::AssertionResult MatchesReportSchema(const std::string& text) {
    char path[] = "/tmp/varnix-report-XXXXXX";
    const int fd = ::mkstemp(path);
    if (fd < 0) return ::testing::AssertionFailure() << "no temporary file for the report";
    ::close(fd);
    std::ofstream(path, std::ios::binary) << text;
    const std::string source = VARNIX_SOURCE_DIR;
    const std::string command = std::string(VARNIX_PYTHON3) + " " + source +
                                "/tests/batch/report_schema.py " + source +
                                "/docs/varnix-batch-report.schema.json " + path + " 2>&1";
    std::string said;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return ::testing::AssertionFailure() << "cannot run " << command;
    char buffer[4096];
    while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) said.append(buffer, n);
    const int status = ::pclose(pipe);
    std::remove(path);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the report does not match its schema:\n" << said;
}

// The report, checked against its schema.
inline nlohmann::ordered_json ParseReport(const std::string& text) {
    EXPECT_TRUE(MatchesReportSchema(text));
    return nlohmann::ordered_json::parse(text);
}

using varnix::test::SameRunTotals;
using varnix::test::SameTotals;

// The text of the hand ranking committed in data/, and the ranking it holds.
inline std::string CommittedHandRankingText() {
    std::ifstream file(std::string(VARNIX_SOURCE_DIR) + "/data/" + std::string(HandRankingFileName),
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

inline const HandRanking& CommittedHandRanking() {
    static const HandRanking ranking = [] {
        std::string reason;
        auto parsed = ParseHandRankingText(CommittedHandRankingText(), reason);
        if (!parsed) ADD_FAILURE() << "the committed hand ranking: " << reason;
        return parsed.value_or(HandRanking{});
    }();
    return ranking;
}

} // namespace varnix::batch::test
