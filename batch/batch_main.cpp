#include "batch/batch_main.h"

#include <cstdio>
#include <cstdlib>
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
#include "platform/random_seed.h"
#include "platform/uncaught_error.h"

namespace varnix::batch {
namespace {

int Say(const BatchStreams& streams, const std::string& message, int exitCode) {
    streams.Err << "varnix-batch: " << message << '\n';
    return exitCode;
}

// Writes `text` to standard output: ExitOk, or ExitFailed with a message when it could not be
// written (a full disk or a closed pipe must not pass for a success with nothing written).
int WriteOut(const BatchStreams& streams, const std::string& text, const char* what) {
    streams.Out << text;
    if (streams.Out.flush()) return ExitOk;
    return Say(streams, std::string("the ") + what + " could not be written", ExitFailed);
}

void WriteReport(const BatchStreams& streams, const BatchOptions& options, const DealSetup& setup,
                 const RunFacts& facts) {
    const ReportFigures figures = GatherReportFigures(setup, facts);
    switch (options.Format) {
    case OutputFormat::Text:
        WriteTextReport(streams.Out, figures, options.Report, streams.Unicode);
        break;
    case OutputFormat::Csv: WriteCsvReport(streams.Out, figures, options.Report); break;
    case OutputFormat::Json: WriteJsonReport(streams.Out, figures, options.Report); break;
    }
}

// Saves when asked, then writes the report; a failed save still writes the report. The exit
// code of the whole program.
int SaveAndReport(const BatchStreams& streams, const BatchOptions& options,
                  const SetupOutcome& setup, const RunFacts& facts) {
    int exitCode = ExitOk;
    if (!options.Save.empty()) {
        const std::string reason =
            SaveResultsFile(options.Save, SavedState(setup.Start, setup.Setup, facts.Totals));
        if (!reason.empty())
            exitCode = Say(streams, "cannot save " + Quoted(options.Save, '\'') + ": " + reason,
                           ExitFailed);
    }
    WriteReport(streams, options, setup.Setup, facts);
    if (!streams.Out.flush()) return Say(streams, "the report could not be written", ExitFailed);
    return exitCode == ExitOk && facts.Interrupted ? ExitStoppedBy(facts.StopSignal) : exitCode;
}

[[noreturn]] void EndUncaught() {
    std::fflush(stdout);
    std::fprintf(stderr, "varnix-batch: stopped by an uncaught error: %s\n",
                 platform::CurrentErrorText());
    std::fflush(nullptr);
    std::_Exit(ExitFailed);
}

} // namespace

void CatchUncaughtErrors() {
    std::set_terminate(&EndUncaught);
}

int BatchMain(int argc, const char* const* argv, const BatchStreams& streams) {
    const CommandLine line = ParseCommandLine(argc, argv);
    switch (line.What) {
    case CommandLine::Action::Print: return WriteOut(streams, line.Text, "text");
    case CommandLine::Action::Refuse:
        if (line.Usage)
            return Say(streams, line.Text + "\nTry 'varnix-batch --help'.", ExitRefused);
        return Say(streams, line.Text, ExitRefused);
    case CommandLine::Action::Run: break;
    }
    const BatchOptions& options = line.Options;
    // Held from before the load to after the save.
    platform::ReplaceLock saveLock;
    if (!options.Save.empty()) {
        const std::string busy = HoldForSave(options.Save, saveLock);
        if (!busy.empty()) return Say(streams, busy, ExitFailed);
    }
    if (!options.MergeFiles.empty()) {
        const MergeOutcome merged = MergeParts(options);
        if (merged.ExitCode != ExitOk) return Say(streams, merged.Message, merged.ExitCode);
        return SaveAndReport(streams, options, merged.Setup, merged.Facts);
    }
    const std::uint64_t seed = options.Seed.value_or(platform::RandomSeed());

    const SetupOutcome setup = PrepareSetup(options);
    if (setup.ExitCode != ExitOk) return Say(streams, setup.Message, setup.ExitCode);
    if (options.ListRange) {
        const RangeListingText listing = ListRangeText(setup.Setup, *options.ListRange);
        if (listing.ExitCode != ExitOk) return Say(streams, listing.Text, listing.ExitCode);
        return WriteOut(streams, listing.Text, "listing");
    }

    RunFacts facts;
    try {
        const RunSize size = PlanRun(options, setup, seed);
        if (!size.Refusal.empty()) return Say(streams, size.Refusal, ExitRefused);
        const bool shown = streams.ErrIsTerminal && !options.Quiet;
        // Where the progress line is drawn, an exact run says first what it will take.
        if (shown && options.Exact) Say(streams, ExactRunNote(size.Planned), ExitOk);
        ProgressLine progress(streams.Err, shown, streams.ErrColumns);
        facts =
            PlayRun(options, setup, size.Planned, [&](std::int64_t played, std::int64_t planned) {
                progress.Update(played, planned);
            });
    } catch (const std::exception& error) {
        return Say(streams, std::string("the run failed: ") + error.what(), ExitFailed);
    }

    return SaveAndReport(streams, options, setup, facts);
}

} // namespace varnix::batch
