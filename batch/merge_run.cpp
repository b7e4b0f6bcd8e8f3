#include "batch/merge_run.h"

#include <algorithm>

#include "analysis/exact_enumeration.h"
#include "batch/batch_run.h"
#include "batch/batch_setup.h"
#include "batch/io_reason.h"
#include "engine/random.h"
#include "engine/tally.h"
#include "platform/dos_file.h"

namespace varnix::batch {
namespace {

// The report in the file, or why there is none.
ShardReading ReadShardFile(const std::string& path) {
    platform::DosFile file;
    if (!platform::OpenLinuxFile(file, path)) return {std::nullopt, TakeIoReason()};
    std::string text;
    const bool read = platform::ReadDosFileUpTo(file, ShardReportMaxBytes + 1, text);
    const std::string reason = TakeIoReason();
    platform::CloseDosFile(file);
    TakeIoReason();
    if (!read) return {std::nullopt, reason};
    if (text.size() > ShardReportMaxBytes) {
        return {std::nullopt, "longer than the report of a part can be (" +
                                  std::to_string(ShardReportMaxBytes >> 20) + " MiB)"};
    }
    return ParseShardReport(text);
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

std::string SetupDifference(const ReportedSetup& setup, const ReportedSetup& first) {
    if (setup.Players != first.Players) {
        return "it has " + Number(setup.Players) + " players, not " + Number(first.Players);
    }
    for (int p = 1; p <= PlayerMax; ++p) {
        if (setup.Hole[p] != first.Hole[p]) return "its player " + Number(p) + " has other cards";
        if (setup.Range[p] != first.Range[p]) {
            return "its player " + Number(p) + " has another range";
        }
    }
    if (setup.Board != first.Board) return "it has other community cards";
    if (setup.Dead != first.Dead) return "it has other dead cards";
    return "";
}

// How `part` differs from the run of `first`; "" when it is a part of the same run.
std::string RunDifference(const ShardReport& part, const ShardReport& first) {
    if (part.Version != first.Version) {
        return "it was written by varnix-batch " + PrintableText(part.Version) + ", not " +
               PrintableText(first.Version);
    }
    if (part.Part.Parts != first.Part.Parts) {
        return "it is one of " + Number(part.Part.Parts) + " parts, not of " +
               Number(first.Part.Parts);
    }
    if (part.Exact != first.Exact) {
        return part.Exact ? "it is a part of an exact run, not of a sampled one"
                          : "it is a part of a sampled run, not of an exact one";
    }
    if (part.Seed != first.Seed) {
        return "its seed is " + std::to_string(*part.Seed) + ", not " + std::to_string(*first.Seed);
    }
    if (part.DealStream != first.DealStream) {
        return "its deals were drawn by deal stream " + Number(part.DealStream) + ", not " +
               Number(first.DealStream);
    }
    if (part.RunDeals != first.RunDeals) {
        return "its run has " + Number(part.RunDeals) + " deals, not " + Number(first.RunDeals);
    }
    if (part.BlockDeals != first.BlockDeals) {
        return "its blocks have " + Number(part.BlockDeals) + " deals, not " +
               Number(first.BlockDeals);
    }
    if (const std::string setup = SetupDifference(part.Setup, first.Setup); !setup.empty()) {
        return setup;
    }
    if (part.FileDigest != first.FileDigest) {
        if (!part.FileDigest) return "it started from no results file, not from one";
        if (!first.FileDigest) return "it started from a results file, not from none";
        return "it started from another results file";
    }
    return "";
}

std::string PartName(const RunPart& part) {
    return "part " + Number(part.Part) + " of " + Number(part.Parts);
}

// "part 3 of 4 is missing", "parts 2, 3 of 8 are missing", with at most ten numbers.
std::string MissingParts(const std::vector<int>& missing, int parts) {
    if (missing.size() == 1) return PartName({missing.front(), parts}) + " is missing";
    std::string list;
    const std::size_t shown = std::min<std::size_t>(missing.size(), 10);
    for (std::size_t i = 0; i < shown; ++i) list += (i == 0 ? "" : ", ") + Number(missing[i]);
    if (shown < missing.size())
        list += " and " + Number(static_cast<std::int64_t>(missing.size() - shown)) + " more";
    return "parts " + list + " of " + Number(parts) + " are missing";
}

// The setup that the reports give: the players, every player's cards (open positions too) or
// range, the board and the dead cards.
SetupDraft ReportedDraft(const ReportedSetup& reported) {
    SetupDraft draft;
    draft.Players = reported.Players;
    for (int p = 1; p <= reported.Players; ++p) {
        const FiveCardHand& hole = reported.Hole[p];
        draft.Seats[p] = {{hole[1], hole[2], hole[3]}, reported.Range[p], "player " + Number(p)};
    }
    draft.Board = reported.Board;
    draft.BoardOrigin = "--board";
    draft.Dead = reported.Dead;
    return draft;
}

MergeOutcome Failed(int exitCode, std::string message) {
    return {exitCode, std::move(message), {}, {}};
}

} // namespace

std::string CheckParts(const std::vector<NamedShardReport>& parts) {
    const NamedShardReport& first = parts.front();
    const int count = first.Report.Part.Parts;
    std::vector<const std::string*> given(static_cast<std::size_t>(count) + 1, nullptr);
    for (const auto& [file, report] : parts) {
        if (const std::string difference = RunDifference(report, first.Report);
            !difference.empty()) {
            return file + " is not a part of the run of " + first.File + ": " + difference;
        }
        const std::string*& earlier = given[static_cast<std::size_t>(report.Part.Part)];
        if (earlier != nullptr) {
            return PartName(report.Part) + " is given twice: " + *earlier + " and " + file;
        }
        earlier = &file;
        const std::int64_t played = report.Totals.Totals.DealsDone;
        if (played != report.PlannedDeals || report.Interrupted || report.StoppedEarly) {
            return PartName(report.Part) + " (" + file + ") stopped after " + Number(played) +
                   " of its " + Number(report.PlannedDeals) + " deals: play it again";
        }
    }
    std::vector<int> missing;
    for (int k = 1; k <= count; ++k) {
        if (given[static_cast<std::size_t>(k)] == nullptr) missing.push_back(k);
    }
    return missing.empty() ? "" : MissingParts(missing, count);
}

MergeOutcome MergeParts(const BatchOptions& options) {
    std::vector<NamedShardReport> parts;
    for (const std::string& file : options.MergeFiles) {
        ShardReading reading = ReadShardFile(file);
        if (!reading.Report)
            return Failed(ExitFailed, "cannot read " + file + ": " + reading.Reason);
        parts.push_back({file, std::move(*reading.Report)});
    }
    if (const std::string wrong = CheckParts(parts); !wrong.empty()) {
        return Failed(ExitRefused, wrong);
    }
    const ShardReport& run = parts.front().Report;
    if (!run.Exact && run.DealStream != DealStream) {
        return Failed(ExitRefused, "the parts' deals were drawn by deal stream " +
                                       Number(run.DealStream) +
                                       ", and this varnix-batch draws by " + Number(DealStream) +
                                       ": merge them with the version that played them");
    }
    if (run.FileDigest && options.Load.empty()) {
        return Failed(ExitRefused, "the parts started from the results file " +
                                       PrintableText(run.LoadedFile.value_or("")) +
                                       ": give it to --merge with --load");
    }
    if (!run.FileDigest && !options.Load.empty()) {
        return Failed(ExitRefused, "the parts started from no results file: leave out --load");
    }
    if (!options.Save.empty() && !run.Setup.Dead.empty()) {
        return Failed(ExitRefused, "--save: a results file has no place for the dead cards of the "
                                   "parts' setup");
    }

    MergeOutcome outcome;
    outcome.Setup = StartFrom(options.Load);
    if (outcome.Setup.ExitCode == ExitOk) {
        outcome.Setup = BuildSetup(ReportedDraft(run.Setup), std::move(outcome.Setup));
    }
    const SetupOutcome& setup = outcome.Setup;
    // A results file that cannot be loaded is said as for a run; a setup that is refused
    // cannot have been played, so the report is damaged.
    if (setup.ExitCode == ExitFailed) return Failed(ExitFailed, setup.Message);
    if (setup.ExitCode != ExitOk) {
        return Failed(ExitFailed, "cannot merge " + parts.front().File +
                                      ": its setup is refused: " + setup.Message);
    }
    const StartingPoint& start = setup.Start;
    if (run.FileDigest && *run.FileDigest != start.FileDigest) {
        return Failed(ExitRefused, options.Load + " is not the results file that the parts "
                                                  "started from: its contents differ");
    }
    if (run.Exact) {
        if (const ExactCount count = ExactDealCount(setup.Setup); count.Deals != run.RunDeals) {
            return Failed(ExitFailed, "cannot merge " + parts.front().File + ": its setup has " +
                                          count.Text + " exact deals, not " + Number(run.RunDeals));
        }
    } else if (!start.File.empty() && start.FileTotals.DealsDone + run.RunDeals > DealsLimit) {
        return Failed(ExitRefused, "with the " + Number(start.FileTotals.DealsDone) + " deals of " +
                                       start.File + " the run's " + Number(run.RunDeals) +
                                       " deals are past " + Number(DealsLimit));
    }

    // Every part played its deals, and the parts are disjoint: the sums stay within the limits
    // of the counters.
    RunTotals totals{};
    int threads = 1;
    for (const NamedShardReport& part : parts) {
        MergeRunTotals(totals, part.Report.Totals);
        threads = std::max(threads, part.Report.Threads);
    }
    SettleBalances(totals, setup.Setup.Players);
    // The stretches of an exact run's parts cover its enumeration once: their deals add up to
    // the run's.
    if (run.Exact && totals.Totals.DealsDone != run.RunDeals) {
        return Failed(ExitFailed, "cannot merge the parts: they hold " +
                                      Number(totals.Totals.DealsDone) + " deals, not the " +
                                      Number(run.RunDeals) + " of the exact run");
    }

    RunFacts& facts = outcome.Facts;
    facts.Exact = run.Exact;
    facts.Seed = run.Seed.value_or(0);
    facts.Threads = threads;
    facts.PlannedDeals = run.RunDeals;
    facts.LoadedFile = start.File;
    facts.Dead = run.Setup.Dead;
    facts.Ranges = RangesOf(setup.Setup);
    TakeRunTotals(start, totals, setup.Setup.Players, facts);
    return outcome;
}

} // namespace varnix::batch
