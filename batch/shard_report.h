// The JSON report of a part of a run (--shard) read back for a merge: strictly, since it may
// come from anywhere. Whatever the bytes, the reader gives a report whose every value lies in
// its range, or one line that says what is wrong and where.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/run_parts.h"
#include "engine/cards.h"
#include "engine/tally.h"

namespace varnix::batch {

// The setup that a report gives: the players at the table, every seat's fixed hole cards
// (positions 1..3, an open one of rank 0) or range (its text, "" for none), the fixed
// community cards and the dead cards.
struct ReportedSetup {
    int Players = 0;
    OneBased<bool, PlayerMax> Active{};
    OneBased<FiveCardHand, PlayerMax> Hole{};
    OneBased<std::string, PlayerMax> Range{};
    OneBased<Card, 5> Board{};
    std::vector<Card> Dead;
    friend bool operator==(const ReportedSetup&, const ReportedSetup&) = default;
};

struct ShardReport {
    std::string Version; // of the program that wrote it
    ReportedSetup Setup;
    bool Exact = false;
    std::optional<std::uint64_t> Seed; // of a sampled run
    int DealStream = 0;                // of a sampled run: 1 when the report gives none
    int Threads = 1;
    std::int64_t PlannedDeals = 0; // of this part
    bool StoppedEarly = false;
    bool Interrupted = false;
    std::optional<std::string> LoadedFile;
    RunPart Part;
    std::int64_t RunDeals = 0; // of the whole run
    std::int64_t BlockDeals = 0;
    std::optional<std::uint64_t> FileDigest;
    RunTotals Totals{}; // of the part; every count 0..its deals, balances 0
};

// A shard report is at most this long; a longer file is refused unread.
constexpr std::size_t ShardReportMaxBytes = std::size_t{16} << 20;

struct ShardReading {
    std::optional<ShardReport> Report;
    std::string Reason; // when there is none: "not JSON: ...", "/shard/parts: ...", ...
};

// The report in `text`, which must be one JSON object as --shard writes it.
ShardReading ParseShardReport(std::string_view text);

// `text` with every byte outside printable ASCII as "?", for messages that quote a file.
std::string PrintableText(std::string_view text);

} // namespace varnix::batch
