#include "batch/spots.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "batch/report_writers.h"
#include "batch/spot_lines.h"
#include "platform/interrupt.h"

namespace varnix::batch {
namespace {

// A line of the file, as its spot is named in the output.
struct SpotLine {
    int Number = 0;   // from 1
    std::string Text; // without the blanks around it
};

std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// A field of a CSV row, quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') quoted += '"';
    }
    return quoted + "\"";
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// How a spot came out: its exit code, and what went wrong ("" when nothing did).
struct SpotOutcome {
    int ExitCode = ExitOk;
    std::string Message;
};

// What a spot's line may not change, since every spot goes into one stream: its format, and
// in CSV, the one table, its --report. Done, or why not.
Outcome<void> CheckSpot(const CommandLine& spot, const CommandLine& outside) {
    if (spot.What == CommandLine::Action::Print) {
        return Refusal{"a spot cannot ask for the help, the version or the completion"};
    }
    const BatchOptions& options = spot.Options;
    const BatchOptions& defaults = outside.Options;
    if (!options.Spots.empty()) return Refusal{"--spots: a spot cannot read spots"};
    if (options.Format != defaults.Format) {
        return Refusal{"--format: every spot is written in the format given outside the file"};
    }
    if (options.Format == OutputFormat::Csv &&
        (options.Report != defaults.Report || options.ListRange)) {
        return Refusal{"--format csv writes one table for all the spots: the --report given "
                       "outside the file"};
    }
    return {};
}

// Writes each spot in the output's format.
class SpotWriter {
public:
    SpotWriter(std::ostream& out, const BatchOptions& options) : Out(out), Format(options.Format) {
        if (Format != OutputFormat::Csv) return;
        // The report's own header, after the spot's columns.
        std::string header = CsvReportHeader(options.Report);
        header.pop_back();
        ReportColumns = static_cast<int>(std::count(header.begin(), header.end(), ',')) + 1;
        Out << "line,spot,exit_status,error," << header << '\n';
    }

    // The spot's output as RunCommandLine wrote it, and how it came out.
    void Write(const SpotLine& line, const std::string& written, const SpotOutcome& outcome) {
        switch (Format) {
        case OutputFormat::Text: WriteText(line, written, outcome); break;
        case OutputFormat::Csv: WriteCsv(line, written, outcome); break;
        case OutputFormat::Json: WriteJson(line, written, outcome); break;
        }
        Out.flush();
    }

private:
    std::ostream& Out;
    OutputFormat Format;
    int ReportColumns = 0;
    bool First = true;

    void WriteText(const SpotLine& line, const std::string& written, const SpotOutcome& outcome) {
        if (!First) Out << '\n';
        First = false;
        Out << "Spot at line " << line.Number << ": " << line.Text << '\n' << written;
        if (!outcome.Message.empty()) {
            Out << "varnix-batch: " << outcome.Message << " (exit status " << outcome.ExitCode
                << ")\n";
        }
    }

    void WriteCsv(const SpotLine& line, const std::string& written, const SpotOutcome& outcome) {
        const std::string spot = std::to_string(line.Number) + "," + CsvField(line.Text) + "," +
                                 std::to_string(outcome.ExitCode) + "," +
                                 CsvField(outcome.Message) + ",";
        std::vector<std::string> rows = LinesOf(written);
        if (rows.size() <= 1) {
            Out << spot << std::string(static_cast<std::size_t>(ReportColumns - 1), ',') << '\n';
            return;
        }
        for (std::size_t r = 1; r < rows.size(); ++r) Out << spot << rows[r] << '\n';
    }

    // The JSON document of the spot, with the spot's keys put first and its exit status (and
    // error) last; a spot that wrote none writes the failure.
    void WriteJson(const SpotLine& line, std::string written, const SpotOutcome& outcome) {
        const bool failure = written.empty();
        if (failure) {
            std::ostringstream text;
            WriteJsonFailure(text, outcome.Message, outcome.ExitCode, true);
            written = text.str();
        }
        const std::size_t open = written.find('{');
        const std::size_t close = written.rfind('}');
        const nlohmann::ordered_json spot = {{"line", line.Number}, {"text", line.Text}};
        Out << "{\"spot\":" << spot.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
            << ',' << written.substr(open + 1, close - open - 1);
        if (!failure) {
            Out << ",\"exit_status\":" << outcome.ExitCode;
            if (!outcome.Message.empty()) {
                Out << ",\"error\":"
                    << nlohmann::json(outcome.Message)
                           .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
            }
        }
        Out << "}\n";
    }
};

// What a spot said on standard error: a failed save, whose report is written all the same.
std::string SaidOf(const std::string& err) {
    const std::string said = FirstLine(err);
    const std::string program = "varnix-batch: ";
    return said.starts_with(program) ? said.substr(program.size()) : said;
}

// One spot played as one invocation would play it, its output caught for the writer.
SpotOutcome PlaySpot(const std::vector<std::string>& words, const CommandLine& outside,
                     const BatchStreams& streams, BatchSession& session, std::string& written) {
    std::vector<std::string> arguments{"varnix-batch"};
    arguments.insert(arguments.end(), outside.SpotDefaults.begin(), outside.SpotDefaults.end());
    arguments.insert(arguments.end(), words.begin(), words.end());
    std::vector<const char*> argv;
    for (const std::string& argument : arguments) argv.push_back(argument.c_str());
    const Outcome<CommandLine> spot = ParseCommandLine(static_cast<int>(argv.size()), argv.data());
    if (!spot) return {ExitRefused, FirstLine(spot.Reason)};
    if (const Outcome<void> checked = CheckSpot(*spot, outside); !checked) {
        return {ExitRefused, checked.Reason};
    }
    // No progress line and no note of an exact run's time: they would take turns with the spots.
    std::ostringstream out, err;
    const BatchStreams caught{out, err, false, 0, streams.Unicode, nullptr, true};
    SpotOutcome outcome;
    try {
        outcome.ExitCode = RunCommandLine(*spot, caught, session);
        outcome.Message = SaidOf(err.str());
    } catch (const BatchError& error) {
        outcome = {error.ExitCode, error.Message};
    }
    written = out.str();
    return outcome;
}

} // namespace

int PlaySpots(const CommandLine& line, const BatchStreams& streams, BatchSession& session) {
    const std::string& file = line.Options.Spots;
    std::ifstream opened;
    std::istream* in = streams.In;
    if (file != "-") {
        opened.open(file);
        in = &opened;
    }
    const auto unreadable = [&](const char* why) {
        return BatchError{ExitFailed,
                          "--spots: cannot read " + (file == "-" ? "standard input" : file) + why};
    };
    std::error_code error;
    if (file != "-" && std::filesystem::is_directory(file, error)) {
        throw unreadable(": it is a directory");
    }
    if (in == nullptr || !*in) {
        throw unreadable(errno == ENOENT   ? ": file not found"
                         : errno == EACCES ? ": access denied"
                                           : "");
    }

    SpotWriter writer(streams.Out, line.Options);
    int exitCode = ExitOk;
    int number = 0;
    for (std::string text; std::getline(*in, text);) {
        ++number;
        if (platform::InterruptRequested) break;
        const auto words = SpotWords(text);
        if (words && words->empty()) continue;
        std::string written;
        const SpotOutcome outcome = words ? PlaySpot(*words, line, streams, session, written)
                                          : SpotOutcome{ExitRefused, words.Reason};
        writer.Write({number, Trimmed(text)}, written, outcome);
        if (!outcome.Message.empty()) {
            streams.Err << "varnix-batch: line " << number << ": " << outcome.Message << '\n';
        }
        if (outcome.ExitCode != ExitOk) exitCode = ExitFailed;
    }
    if (in->bad()) throw unreadable("");
    if (platform::InterruptRequested) {
        return ExitStoppedBy(platform::InterruptSignal != 0 ? platform::InterruptSignal.load()
                                                            : SIGINT);
    }
    if (!streams.Out.flush()) throw BatchError{ExitFailed, "the spots could not be written"};
    return exitCode;
}

} // namespace varnix::batch
