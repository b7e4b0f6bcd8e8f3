#include "batch/merge_run.h"

#include <algorithm>

#include "analysis/exact_enumeration.h"
#include "analysis/quoted.h"
#include "batch/batch_run.h"
#include "batch/batch_setup.h"
#include "batch/io_reason.h"
#include "engine/random.h"
#include "engine/tally.h"
#include "platform/dos_file.h"
#include "platform/dos_io.h"

namespace varnix::batch {
namespace {

// The report in the file, or why there is none.
Outcome<ShardReport> ReadShardFile(const std::string& path) {
    platform::DosFile file;
    if (!platform::OpenLinuxFile(file, path)) {
        return Outcome<ShardReport>::Refused(TakeIoReason(path));
    }
    std::string text;
    const bool read = platform::ReadDosFileUpTo(file, ShardReportMaxBytes + 1, text);
    const std::string reason = TakeIoReason(path);
    platform::CloseDosFile(file);
    platform::TakeIoResult();
    if (!read) return Outcome<ShardReport>::Refused(reason);
    if (text.size() > ShardReportMaxBytes) {
        return Outcome<ShardReport>::Refused("longer than the report of a part can be (" +
                                             std::to_string(ShardReportMaxBytes >> 20) + " MiB)");
    }
    return ParseShardReport(text);
}

std::string Number(std::int64_t value) {
    return std::to_string(value);
}

// The text of a seat's range, "" for none.
std::string RangeText(const ReportedSeat& seat) {
    return seat.Range ? seat.Range->Text : "";
}

// The digest of the hand ranking of a setup's N% ranges, "" for none.
std::string RankingDigest(const ReportedSetup& setup) {
    return setup.Ranking ? setup.Ranking->Digest : "";
}

// A ranking's digest in a message: its first 16 digits tell rankings apart.
std::string ShortDigest(const std::string& digest) {
    return digest.empty() ? "none" : digest.substr(0, 16) + "...";
}

std::string SetupDifference(const ReportedSetup& setup, const ReportedSetup& first) {
    if (setup.Players != first.Players) {
        return "it has " + Number(setup.Players) + " players, not " + Number(first.Players);
    }
    for (int p = 1; p <= PlayerMax; ++p) {
        const ReportedSeat& seat = setup.Seats[p];
        const ReportedSeat& other = first.Seats[p];
        if (seat.Hole != other.Hole) return "its player " + Number(p) + " has other cards";
        if (RangeText(seat) != RangeText(other)) {
            return "its player " + Number(p) + " has another range";
        }
    }
    if (setup.Board != first.Board) return "it has other community cards";
    if (setup.Dead != first.Dead) return "it has other dead cards";
    if (RankingDigest(setup) != RankingDigest(first)) {
        return "its N% ranges were read by another hand ranking (SHA-256 " +
               ShortDigest(RankingDigest(setup)) + ", not " + ShortDigest(RankingDigest(first)) +
               ")";
    }
    return "";
}

// How `part` differs from the run of `first`; "" when it is a part of the same run.
std::string RunDifference(const ShardReport& part, const ShardReport& first) {
    if (part.Version != first.Version) {
        return "it was written by varnix-batch " + PrintableText(part.Version) + ", not " +
               PrintableText(first.Version);
    }
    if (part.Part.Part.Parts != first.Part.Part.Parts) {
        return "it is one of " + Number(part.Part.Part.Parts) + " parts, not of " +
               Number(first.Part.Part.Parts);
    }
    if (part.Run.Exact != first.Run.Exact) {
        return part.Run.Exact ? "it is a part of an exact run, not of a sampled one"
                              : "it is a part of a sampled run, not of an exact one";
    }
    if (part.Run.Seed != first.Run.Seed) {
        return "its seed is " + std::to_string(*part.Run.Seed) + ", not " +
               std::to_string(*first.Run.Seed);
    }
    if (part.Run.DealStream != first.Run.DealStream) {
        return "its deals were drawn by deal stream " + Number(part.Run.DealStream) + ", not " +
               Number(first.Run.DealStream);
    }
    if (part.Part.RunDeals != first.Part.RunDeals) {
        return "its run has " + Number(part.Part.RunDeals) + " deals, not " +
               Number(first.Part.RunDeals);
    }
    if (part.Part.BlockDeals != first.Part.BlockDeals) {
        return "its blocks have " + Number(part.Part.BlockDeals) + " deals, not " +
               Number(first.Part.BlockDeals);
    }
    if (const std::string setup = SetupDifference(part.Setup, first.Setup); !setup.empty()) {
        return setup;
    }
    if (part.Part.FileDigest != first.Part.FileDigest) {
        if (!part.Part.FileDigest) return "it started from no results file, not from one";
        if (!first.Part.FileDigest) return "it started from a results file, not from none";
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
        const ReportedSeat& seat = reported.Seats[p];
        draft.Seats[p] = {seat.Hole, RangeText(seat), "player " + Number(p)};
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
    const int count = first.Report.Part.Part.Parts;
    std::vector<const std::string*> given(static_cast<std::size_t>(count) + 1, nullptr);
    for (const auto& [file, report] : parts) {
        if (const std::string difference = RunDifference(report, first.Report);
            !difference.empty()) {
            return ShownText(file) + " is not a part of the run of " + ShownText(first.File) +
                   ": " + difference;
        }
        const RunPart& part = report.Part.Part;
        const std::string*& earlier = given[static_cast<std::size_t>(part.Part)];
        if (earlier != nullptr) {
            return PartName(part) + " is given twice: " + ShownText(*earlier) + " and " +
                   ShownText(file);
        }
        earlier = &file;
        const RunFacts& run = report.Run;
        const std::int64_t played = run.Played.Totals.DealsDone;
        if (played != run.PlannedDeals || run.Interrupted || run.StoppedEarly) {
            return PartName(part) + " (" + ShownText(file) + ") stopped after " + Number(played) +
                   " of its " + Number(run.PlannedDeals) + " deals: play it again";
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
        Outcome<ShardReport> reading = ReadShardFile(file);
        if (!reading) {
            return Failed(ExitFailed, "cannot read " + Quoted(file, '\'') + ": " + reading.Reason);
        }
        parts.push_back({file, std::move(*reading)});
    }
    if (const std::string wrong = CheckParts(parts); !wrong.empty()) {
        return Failed(ExitRefused, wrong);
    }
    const ShardReport& first = parts.front().Report;
    const RunFacts& run = first.Run;
    const PartFacts& plan = first.Part;
    if (!run.Exact && run.DealStream != DealStream) {
        return Failed(ExitRefused, "the parts' deals were drawn by deal stream " +
                                       Number(run.DealStream) +
                                       ", and this varnix-batch draws by " + Number(DealStream) +
                                       ": merge them with the version that played them");
    }
    if (plan.FileDigest && options.Load.empty()) {
        return Failed(ExitRefused, "the parts started from the results file " +
                                       PrintableText(run.LoadedFile) +
                                       ": give it to --merge with --load");
    }
    if (!plan.FileDigest && !options.Load.empty()) {
        return Failed(ExitRefused, "the parts started from no results file: leave out --load");
    }
    if (!options.Save.empty() && !first.Setup.Dead.empty()) {
        return Failed(ExitRefused, "--save: a results file has no place for the dead cards of the "
                                   "parts' setup");
    }

    MergeOutcome outcome;
    outcome.Setup = StartFrom(options.Load);
    if (outcome.Setup.ExitCode == ExitOk) {
        outcome.Setup = BuildSetup(ReportedDraft(first.Setup), std::move(outcome.Setup));
    }
    const SetupOutcome& setup = outcome.Setup;
    // A results file that cannot be loaded is said as for a run; a setup that is refused
    // cannot have been played, so the report is damaged.
    if (setup.ExitCode == ExitFailed) return Failed(ExitFailed, setup.Message);
    if (setup.ExitCode != ExitOk) {
        return Failed(ExitFailed, "cannot merge " + ShownText(parts.front().File) +
                                      ": its setup is refused: " + setup.Message);
    }
    // The merge reads the parts' N% ranges again: by another ranking they would be other hands.
    if (const HandRanking* ranking = setup.Setup.Ranking.get();
        (ranking ? ranking->Digest : "") != RankingDigest(first.Setup)) {
        const std::string found =
            ranking ? ShownText(ranking->File) + " of SHA-256 " + ShortDigest(ranking->Digest)
                    : std::string("no N% range");
        return Failed(ExitRefused,
                      "the parts' N% ranges were read by the hand ranking of SHA-256 " +
                          ShortDigest(RankingDigest(first.Setup)) + ", and this merge reads " +
                          found + ": merge where the parts' ranking is found");
    }
    const StartingPoint& start = setup.Start;
    if (plan.FileDigest && *plan.FileDigest != start.FileDigest) {
        return Failed(ExitRefused, ShownText(options.Load) +
                                       " is not the results file that the parts "
                                       "started from: its contents differ");
    }
    if (run.Exact) {
        if (const ExactCount count = ExactDealCount(setup.Setup); count.Deals != plan.RunDeals) {
            return Failed(ExitFailed, "cannot merge " + ShownText(parts.front().File) +
                                          ": its setup has " + count.Text + " exact deals, not " +
                                          Number(plan.RunDeals));
        }
    } else if (!start.File.empty() && start.FileTotals.DealsDone + plan.RunDeals > DealsLimit) {
        return Failed(ExitRefused, "with the " + Number(start.FileTotals.DealsDone) + " deals of " +
                                       ShownText(start.File) + " the run's " +
                                       Number(plan.RunDeals) + " deals are past " +
                                       Number(DealsLimit));
    }

    // Every part played its deals, and the parts are disjoint: the sums stay within the limits
    // of the counters.
    RunTotals totals{};
    int threads = 1;
    for (const NamedShardReport& part : parts) {
        MergeRunTotals(totals, part.Report.Run.Played);
        threads = std::max(threads, part.Report.Run.Threads);
    }
    SettleBalances(totals, setup.Setup.Players);
    // The stretches of an exact run's parts cover its enumeration once: their deals add up to
    // the run's.
    if (run.Exact && totals.Totals.DealsDone != plan.RunDeals) {
        return Failed(ExitFailed, "cannot merge the parts: they hold " +
                                      Number(totals.Totals.DealsDone) + " deals, not the " +
                                      Number(plan.RunDeals) + " of the exact run");
    }

    RunFacts& facts = outcome.Facts;
    facts.Exact = run.Exact;
    facts.Seed = run.Seed;
    facts.Threads = threads;
    facts.PlannedDeals = plan.RunDeals;
    facts.LoadedFile = start.File;
    facts.Dead = first.Setup.Dead;
    facts.Ranges = RangesOf(setup.Setup);
    TakeRunTotals(start, totals, setup.Setup.Players, facts);
    return outcome;
}

} // namespace varnix::batch
