#include "batch/merge_run.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ranges>
#include <system_error>

#include "analysis/exact_enumeration.h"
#include "analysis/quoted.h"
#include "batch/batch_run.h"
#include "batch/batch_setup.h"
#include "batch/io_reason.h"
#include "engine/play_rules.h"
#include "engine/random.h"
#include "engine/tally.h"
#include "platform/dos_io.h"

namespace varnix::batch {
namespace {

// The report in the file, or why there is none. The file is read with the standard library as
// it comes: a named pipe once its writer has written.
Outcome<ShardReport> ReadShardFile(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return Refusal{FileReason(platform::IoAccessDenied, path)};
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) return Refusal{UnopenedReason(path)};
    std::string text;
    char buffer[65536];
    while (file && text.size() <= ShardReportMaxBytes) {
        file.read(buffer, sizeof buffer);
        text.append(buffer, static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) return Refusal{FileReason(platform::IoAccessDenied, path)};
    if (text.size() > ShardReportMaxBytes) {
        return Refusal{"longer than the report of a part can be (" +
                       std::to_string(ShardReportMaxBytes >> 20) + " MiB)"};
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

// Done when `setup` is that of `first`, else how it differs.
Outcome<void> SameSetup(const ReportedSetup& setup, const ReportedSetup& first) {
    if (setup.Players != first.Players) {
        return Refusal{"it has " + Number(setup.Players) + " players, not " +
                       Number(first.Players)};
    }
    for (int p = 1; p <= PlayerMax; ++p) {
        const ReportedSeat& seat = setup.Seats[p];
        const ReportedSeat& other = first.Seats[p];
        if (seat.Hole != other.Hole) return Refusal{"its player " + Number(p) + " has other cards"};
        if (RangeText(seat) != RangeText(other)) {
            return Refusal{"its player " + Number(p) + " has another range"};
        }
    }
    if (setup.Board != first.Board) return Refusal{"it has other community cards"};
    if (setup.Dead != first.Dead) return Refusal{"it has other dead cards"};
    if (RankingDigest(setup) != RankingDigest(first)) {
        return Refusal{"its N% ranges were read by another hand ranking (SHA-256 " +
                       ShortDigest(RankingDigest(setup)) + ", not " +
                       ShortDigest(RankingDigest(first)) + ")"};
    }
    return {};
}

// Whether a part tallied the hands of its dealt players by class, as --report hands has it.
bool TalliesHands(const ShardReport& part) {
    return std::ranges::any_of(
        part.Run.Played.HandClasses,
        [](const std::vector<std::int64_t>& classes) { return !classes.empty(); });
}

// Done when `part` is a part of the run of `first`, else how it differs.
Outcome<void> SameRun(const ShardReport& part, const ShardReport& first) {
    if (part.Version != first.Version) {
        return Refusal{"it was written by varnix-batch " + PrintableText(part.Version) + ", not " +
                       PrintableText(first.Version)};
    }
    if (part.Part.Part.Parts != first.Part.Part.Parts) {
        return Refusal{"it is one of " + Number(part.Part.Part.Parts) + " parts, not of " +
                       Number(first.Part.Part.Parts)};
    }
    if (part.Run.Exact != first.Run.Exact) {
        return Refusal{part.Run.Exact ? "it is a part of an exact run, not of a sampled one"
                                      : "it is a part of a sampled run, not of an exact one"};
    }
    // An exact part's seed, when a stop gave it one, only ordered its blocks.
    if (!part.Run.Exact && part.Run.Seed != first.Run.Seed) {
        return Refusal{"its seed is " + std::to_string(*part.Run.Seed) + ", not " +
                       std::to_string(*first.Run.Seed)};
    }
    if (part.Run.DealStream != first.Run.DealStream) {
        return Refusal{"its deals were drawn by deal stream " + Number(part.Run.DealStream) +
                       ", not " + Number(first.Run.DealStream)};
    }
    if (part.Part.RunDeals != first.Part.RunDeals) {
        return Refusal{"its run has " + Number(part.Part.RunDeals) + " deals, not " +
                       Number(first.Part.RunDeals)};
    }
    if (part.Part.BlockDeals != first.Part.BlockDeals) {
        return Refusal{"its blocks have " + Number(part.Part.BlockDeals) + " deals, not " +
                       Number(first.Part.BlockDeals)};
    }
    if (Outcome<void> setup = SameSetup(part.Setup, first.Setup); !setup) return setup;
    if (TalliesHands(part) != TalliesHands(first)) {
        return Refusal{TalliesHands(part) ? "it tallied the hands by class (--report hands), "
                                            "and the first part did not"
                                          : "it did not tally the hands by class (--report "
                                            "hands), and the first part did"};
    }
    if (part.Part.FileDigest != first.Part.FileDigest) {
        if (!part.Part.FileDigest) return Refusal{"it started from no results file, not from one"};
        if (!first.Part.FileDigest) return Refusal{"it started from a results file, not from none"};
        return Refusal{"it started from another results file"};
    }
    return {};
}

std::string PartName(const RunPart& part) {
    return "part " + Number(part.Part) + " of " + Number(part.Parts);
}

// "part 3 of 4 is missing", "parts 2, 3 of 8 are missing", with at most ten numbers.
std::string MissingParts(const std::vector<int>& missing, int parts) {
    if (missing.size() == 1) return PartName({missing.front(), parts}) + " is missing";
    std::string list;
    // With 12 parts missing, ten numbers are listed and " and 2 more" follows.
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

} // namespace

Outcome<void> CheckParts(const std::vector<NamedShardReport>& parts) {
    const NamedShardReport& first = parts.front();
    const int count = first.Report.Part.Part.Parts;
    std::vector<const std::string*> given(static_cast<std::size_t>(count) + 1, nullptr);
    for (const auto& [file, report] : parts) {
        if (const Outcome<void> same = SameRun(report, first.Report); !same) {
            return Refusal{ShownText(file) + " is not a part of the run of " +
                           ShownText(first.File) + ": " + same.Reason};
        }
        const RunPart& part = report.Part.Part;
        const std::string*& earlier = given[static_cast<std::size_t>(part.Part)];
        if (earlier != nullptr) {
            return Refusal{PartName(part) + " is given twice: " + ShownText(*earlier) + " and " +
                           ShownText(file)};
        }
        earlier = &file;
        const RunFacts& run = report.Run;
        const std::int64_t played = run.Played.Totals.DealsDone;
        if (played != run.PlannedDeals || run.Interrupted || run.StoppedEarly) {
            return Refusal{PartName(part) + " (" + ShownText(file) + ") stopped after " +
                           Number(played) + " of its " + Number(run.PlannedDeals) +
                           " deals: play it again"};
        }
    }
    std::vector<int> missing;
    for (int k = 1; k <= count; ++k) {
        if (given[static_cast<std::size_t>(k)] == nullptr) missing.push_back(k);
    }
    if (!missing.empty()) return Refusal{MissingParts(missing, count)};
    return {};
}

namespace {

// The reports of the files, checked to be the parts of one run (CheckParts).
std::vector<NamedShardReport> ReadParts(const std::vector<std::string>& files) {
    std::vector<NamedShardReport> parts;
    for (const std::string& file : files) {
        Outcome<ShardReport> reading = ReadShardFile(file);
        if (!reading) {
            throw BatchError{ExitFailed,
                             "cannot read " + Quoted(file, '\'') + ": " + reading.Reason};
        }
        // Each count lies within the part's deals; together they must be what play makes.
        if (const auto broken = BrokenPlayRule(reading->Run.Played, reading->Setup.Players)) {
            throw BatchError{ExitFailed, "cannot merge " + Quoted(file, '\'') + " (" +
                                             PartName(reading->Part.Part) +
                                             "): its totals were not made by play: "
                                             "/shard/totals: " +
                                             *broken};
        }
        parts.push_back({file, std::move(*reading)});
    }
    if (const Outcome<void> checked = CheckParts(parts); !checked) {
        throw BatchError{ExitRefused, checked.Reason};
    }
    return parts;
}

// Whether this program can merge the run of the parts with these options: deals of its own deal
// stream, the results file that the run started from, and a save that can hold the setup.
void CheckMergeable(const ShardReport& first, const BatchOptions& options) {
    const RunFacts& run = first.Run;
    if (!run.Exact && run.DealStream != DealStream) {
        throw BatchError{ExitRefused, "the parts' deals were drawn by deal stream " +
                                          Number(run.DealStream) +
                                          ", and this varnix-batch draws by " + Number(DealStream) +
                                          ": merge them with the version that played them"};
    }
    if (first.Part.FileDigest && options.Load.empty()) {
        throw BatchError{ExitRefused, "the parts started from the results file " +
                                          PrintableText(run.LoadedFile) +
                                          ": give it to --merge with --load"};
    }
    if (!first.Part.FileDigest && !options.Load.empty()) {
        throw BatchError{ExitRefused, "the parts started from no results file: leave out --load"};
    }
    if (!options.Save.empty() && !first.Setup.Dead.empty()) {
        throw BatchError{ExitRefused,
                         "--save: a results file has no place for the dead cards of the "
                         "parts' setup"};
    }
}

// The run's setup, from the first part's report, over the results file of --load: checked
// against the parts' hand ranking, the file's digest, the run's deals and, for --report hands,
// the parts' tallies of the hands.
PreparedSetup MergedSetup(const NamedShardReport& first, const BatchOptions& options,
                          BatchSession& session) {
    const std::string& load = options.Load;
    const ReportedSetup& reported = first.Report.Setup;
    const PartFacts& plan = first.Report.Part;
    PreparedSetup setup{StartFrom(load), {}};
    // A setup that is refused cannot have been played, so the report is damaged.
    Outcome<DealSetup> built = BuildSetup(ReportedDraft(reported), session);
    if (!built) {
        throw BatchError{ExitFailed, "cannot merge " + ShownText(first.File) +
                                         ": its setup is refused: " + built.Reason};
    }
    setup.Setup = std::move(*built);
    // The merge reads the parts' N% ranges again: by another ranking they would be other hands.
    if (const HandRanking* ranking = setup.Setup.Ranking.get();
        (ranking ? ranking->Digest : "") != RankingDigest(reported)) {
        const std::string found =
            ranking ? ShownText(ranking->File) + " of SHA-256 " + ShortDigest(ranking->Digest)
                    : std::string("no N% range");
        throw BatchError{ExitRefused, "the parts' N% ranges were read by the hand ranking of "
                                      "SHA-256 " +
                                          ShortDigest(RankingDigest(reported)) +
                                          ", and this merge reads " + found +
                                          ": merge where the parts' ranking is found"};
    }
    bool dealt = false;
    for (int p = 1; p <= setup.Setup.Players; ++p) dealt = dealt || HandIsDealt(setup.Setup, p);
    if (options.Report == ReportKind::Hands && !TalliesHands(first.Report) && dealt) {
        throw BatchError{ExitRefused, "--report hands: the parts were played without it, so "
                                      "their hands were not tallied by class"};
    }
    const StartingPoint& start = setup.Start;
    if (plan.FileDigest && *plan.FileDigest != start.FileDigest) {
        throw BatchError{ExitRefused, ShownText(load) + " is not the results file that the parts "
                                                        "started from: its contents differ"};
    }
    if (first.Report.Run.Exact) {
        if (const ExactCount count = ExactDealCount(setup.Setup); count.Deals != plan.RunDeals) {
            throw BatchError{ExitFailed, "cannot merge " + ShownText(first.File) +
                                             ": its setup has " + count.Text +
                                             " exact deals, not " + Number(plan.RunDeals)};
        }
    } else if (!start.File.empty() && start.FileTotals.DealsDone + plan.RunDeals > DealsLimit) {
        throw BatchError{ExitRefused, "with the " + Number(start.FileTotals.DealsDone) +
                                          " deals of " + ShownText(start.File) + " the run's " +
                                          Number(plan.RunDeals) + " deals are past " +
                                          Number(DealsLimit)};
    }
    return setup;
}

// The parts' totals added up, balances settled. Every part played its deals, and the parts
// are disjoint: the sums stay within the limits of the counters.
RunTotals SummedTotals(const std::vector<NamedShardReport>& parts, int players) {
    RunTotals totals{};
    for (const NamedShardReport& part : parts) MergeRunTotals(totals, part.Report.Run.Played);
    SettleBalances(totals, players);
    const ShardReport& first = parts.front().Report;
    // The stretches of an exact run's parts cover its enumeration once: their deals add up to
    // the run's.
    if (first.Run.Exact && totals.Totals.DealsDone != first.Part.RunDeals) {
        throw BatchError{ExitFailed, "cannot merge the parts: they hold " +
                                         Number(totals.Totals.DealsDone) + " deals, not the " +
                                         Number(first.Part.RunDeals) + " of the exact run"};
    }
    return totals;
}

} // namespace

MergedRun MergeParts(const BatchOptions& options, BatchSession& session) {
    const std::vector<NamedShardReport> parts = ReadParts(options.MergeFiles);
    const ShardReport& first = parts.front().Report;
    CheckMergeable(first, options);
    MergedRun merged{{}, MergedSetup(parts.front(), options, session)};
    const PreparedSetup& setup = merged.Setup;
    const RunTotals totals = SummedTotals(parts, setup.Setup.Players);

    RunFacts& facts = merged.Facts;
    facts.Exact = first.Run.Exact;
    facts.Seed = first.Run.Seed;
    facts.Threads = 1;
    for (const NamedShardReport& part : parts) {
        facts.Threads = std::max(facts.Threads, part.Report.Run.Threads);
    }
    facts.PlannedDeals = first.Part.RunDeals;
    facts.LoadedFile = setup.Start.File;
    facts.Dead = first.Setup.Dead;
    facts.Ranges = RangesOf(setup.Setup);
    TakeRunTotals(setup.Start, totals, setup.Setup.Players, facts);
    return merged;
}

} // namespace varnix::batch
