#include "batch/command_run.h"

#include <exception>
#include <string>

#include "analysis/quoted.h"
#include "batch/batch_options.h"
#include "batch/batch_run.h"
#include "batch/batch_setup.h"
#include "batch/merge_run.h"
#include "batch/progress_line.h"
#include "batch/range_listing.h"
#include "batch/report_figures.h"
#include "batch/report_writers.h"
#include "batch/results_files.h"
#include "batch/street_run.h"
#include "platform/random_seed.h"

namespace varnix::batch {
namespace {

int Say(const BatchStreams& streams, const std::string& message, int exitCode) {
    streams.Err << "varnix-batch: " << message << '\n';
    return exitCode;
}

// Writes `text` to standard output; a full disk or a closed pipe must not pass for a success
// with nothing written.
void WriteOut(const BatchStreams& streams, const std::string& text, const char* what) {
    streams.Out << text;
    if (!streams.Out.flush()) {
        throw BatchError{ExitFailed, std::string("the ") + what + " could not be written"};
    }
}

void WriteReport(const BatchStreams& streams, const BatchOptions& options, const DealSetup& setup,
                 const RunFacts& facts) {
    const ReportFigures figures = GatherReportFigures(setup, facts);
    switch (options.Format) {
    case OutputFormat::Text:
        WriteTextReport(streams.Out, figures, options.Report, streams.Unicode);
        break;
    case OutputFormat::Csv: WriteCsvReport(streams.Out, figures, options.Report); break;
    case OutputFormat::Json:
        WriteJsonReport(streams.Out, figures, options.Report, streams.JsonLines);
        break;
    }
    WriteOut(streams, "", "report");
}

// Saves when asked, then writes the report; a failed save is told and still writes the report,
// and the program then ends with ExitFailed. The exit code of the whole program.
int SaveAndReport(const BatchStreams& streams, const BatchOptions& options,
                  const PreparedSetup& setup, const RunFacts& facts) {
    int exitCode = ExitOk;
    if (!options.Save.empty()) {
        // The deals of a stopped exact run are blocks of its enumeration: a results file would
        // give them later as random deals, which is what a loaded file's deals are taken for.
        const Outcome<void> saved =
            facts.Estimate
                ? Refusal{"the exact run stopped after " + std::to_string(facts.RunDeals) +
                          " of its " + std::to_string(facts.PlannedDeals) +
                          " deals, which a results file would later give as random deals; play "
                          "it to its end to save it"}
                : SaveResultsFile(options.Save, SavedState(setup.Start, setup.Setup, facts.Totals));
        if (!saved) {
            exitCode =
                Say(streams, "cannot save " + Quoted(options.Save, '\'') + ": " + saved.Reason,
                    ExitFailed);
        }
    }
    WriteReport(streams, options, setup.Setup, facts);
    return exitCode == ExitOk && facts.Interrupted ? ExitStoppedBy(facts.StopSignal) : exitCode;
}

// Plans and plays the run of the options, with the progress line where it is shown. What the
// engine throws (a thread that cannot be started, memory that cannot be had) ends the program
// as a failed run.
RunFacts PlayTheRun(const BatchStreams& streams, const BatchOptions& options,
                    const PreparedSetup& setup) {
    const std::uint64_t seed = options.Seed.value_or(platform::RandomSeed());
    try {
        const bool shown = streams.ErrIsTerminal && !options.Quiet;
        const auto told = [](ProgressLine& progress) -> ProgressReport {
            return [&progress](std::int64_t played, std::int64_t planned) {
                progress.Update(played, planned);
            };
        };
        if (options.Report == ReportKind::Streets) {
            const PlannedStreet planned = PlanStreetRun(options, setup, seed);
            ProgressLine progress(streams.Err, shown, streams.ErrColumns);
            return PlayStreetRun(options, setup, planned, told(progress));
        }
        const PlannedRun planned = PlanRun(options, setup, seed);
        // Where the progress line is drawn, an exact run says first what it will take.
        if (shown && options.Exact) Say(streams, ExactRunNote(planned), ExitOk);
        ProgressLine progress(streams.Err, shown, streams.ErrColumns);
        return PlayRun(options, setup, planned, told(progress));
    } catch (const std::exception& error) {
        throw BatchError{ExitFailed, std::string("the run failed: ") + error.what()};
    }
}

// The range listing in the format asked for.
void WriteListing(const BatchStreams& streams, const BatchOptions& options, const DealSetup& setup,
                  BatchSession& session) {
    const ListedRange listed = ListRangeOf(setup, *options.ListRange, session);
    switch (options.Format) {
    case OutputFormat::Text: streams.Out << RangeListingText(listed); break;
    case OutputFormat::Csv: WriteCsvRangeListing(streams.Out, listed); break;
    case OutputFormat::Json: WriteJsonRangeListing(streams.Out, listed, streams.JsonLines); break;
    }
    WriteOut(streams, "", "listing");
}

} // namespace

int RunCommandLine(const CommandLine& line, const BatchStreams& streams, BatchSession& session) {
    if (line.What == CommandLine::Action::Print) {
        WriteOut(streams, line.Text, "text");
        return ExitOk;
    }
    const BatchOptions& options = line.Options;
    // Held from before the load to after the save.
    platform::ReplaceLock saveLock;
    if (!options.Save.empty()) {
        if (const Outcome<void> held = HoldForSave(options.Save, saveLock); !held) {
            throw BatchError{ExitFailed, held.Reason};
        }
    }
    if (!options.MergeFiles.empty()) {
        const MergedRun merged = MergeParts(options, session);
        return SaveAndReport(streams, options, merged.Setup, merged.Facts);
    }
    const PreparedSetup setup = PrepareSetup(options, session);
    if (options.ListRange) {
        WriteListing(streams, options, setup.Setup, session);
        return ExitOk;
    }
    return SaveAndReport(streams, options, setup, PlayTheRun(streams, options, setup));
}

} // namespace varnix::batch
