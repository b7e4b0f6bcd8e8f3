// Any bytes as the report of a part of a run, as --merge reads it: either a report whose every
// value lies in its range and agrees with the rest (the part within its parts, the players with
// their seats, every count within the part's deals, the deals within its plan), or a reason
// in printable ASCII, whatever the bytes held. A report read is checked as one part of a run.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "batch/merge_run.h"
#include "batch/shard_report.h"
#include "engine/game_data.h"
#include "engine/run_fields.h"
#include "fuzz/fuzz_support.h"

namespace varnix::fuzz {
namespace {

template <typename Number>
void CheckCounts(const Number& number, std::int64_t most) {
    Require(number >= 0 && number <= most, "every count lies within the part's deals");
}

// A player's hand classes: none, or every class's outcomes.
void CheckCounts(const std::vector<std::int64_t>& counts, std::int64_t most) {
    Require(counts.empty() || counts.size() == HandClassCounts,
            "a player's hand classes are none or all of them");
    for (const std::int64_t count : counts) CheckCounts(count, most);
}

template <typename Item, int Size>
void CheckCounts(const OneBased<Item, Size>& items, std::int64_t most) {
    for (const Item& item : items) CheckCounts(item, most);
}

void CheckReport(const batch::ShardReport& report) {
    const batch::PartFacts& part = report.Part;
    const batch::RunFacts& run = report.Run;
    Require(part.Part.Part >= 1 && part.Part.Part <= part.Part.Parts && part.Part.Parts <= MaxParts,
            "the part lies within its parts");
    const batch::ReportedSetup& setup = report.Setup;
    Require(setup.Players >= 1 && setup.Players <= PlayerMax, "a run has 1 to 10 players");
    for (int p = 1; p <= PlayerMax; ++p) {
        Require(setup.Seats[p].Player == p, "seat p is player p");
        Require(setup.Seats[p].Active == (p <= setup.Players),
                "the players at the table are 1 to N");
        Require(!setup.Seats[p].Range || !setup.Seats[p].Range->Text.empty(), "a range has a text");
    }
    Require(run.Seed.has_value() != run.Exact, "a sampled run has a seed, an exact none");
    const std::int64_t most = run.Exact ? ExactDealsLimit : DealsLimit;
    Require(part.RunDeals >= 0 && part.RunDeals <= most && part.BlockDeals >= 1,
            "the run's plan lies within the limits");
    Require(run.Exact
                ? run.PlannedDeals <= part.RunDeals
                : run.PlannedDeals == SampledPartDeals(part.RunDeals, part.BlockDeals, part.Part),
            "the part's deals are those of its plan");
    const std::int64_t deals = run.Played.Totals.DealsDone;
    Require(deals >= 0 && deals <= run.PlannedDeals, "the part played at most its deals");
    ForEachRunField(run.Played, [&](const char*, std::int64_t perDeal, const auto& field) {
        if (perDeal != 0) CheckCounts(field, deals * perDeal);
    });
    Require(part.FileDigest.has_value() == !run.LoadedFile.empty(),
            "a part from a results file has the file's digest, and only such a part");
}

} // namespace
} // namespace varnix::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace varnix;
    const Outcome<batch::ShardReport> reading =
        batch::ParseShardReport(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!reading) {
        fuzz::Require(!reading.Reason.empty() &&
                          batch::PrintableText(reading.Reason) == reading.Reason,
                      "a refused report says why in printable ASCII");
        return 0;
    }
    fuzz::CheckReport(*reading);
    const Outcome<void> checked = batch::CheckParts({{"part.json", *reading}});
    const batch::RunFacts& run = reading->Run;
    const bool whole =
        reading->Part.Part.Parts == 1 && run.Played.Totals.DealsDone == run.PlannedDeals;
    fuzz::Require(bool(checked) == (whole && !run.Interrupted && !run.StoppedEarly),
                  "one report alone is a whole run exactly when it is its only part, played out");
    return 0;
}
