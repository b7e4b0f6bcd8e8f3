// The JSON report of a part of a run (--shard) read back for a merge: strictly, since it may
// come from anywhere. Whatever the bytes, the reader gives a report whose every value lies in
// its range, or one line that says what is wrong and where. It reads the keys that the JSON
// writer writes, from the same lists (batch/report_fields.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "analysis/outcome.h"
#include "batch/report_fields.h"
#include "batch/report_figures.h"

namespace varnix::batch {

struct ShardReport {
    std::string Version; // of the program that wrote it
    ReportedSetup Setup;
    // The run as its report gives it: the mode, the seed, the threads, the deals planned for
    // this part and played by it, whether it stopped short, the results file that it started
    // from; and Played, the part's totals (every count 0..its deals, balances 0).
    RunFacts Run;
    PartFacts Part; // of the whole run: which part, its deals and blocks, the file's digest
};

// A shard report is at most this long; a longer file is refused unread.
constexpr std::size_t ShardReportMaxBytes = std::size_t{16} << 20;

// The report in `text`, which must be one JSON object as --shard writes it; the reason is
// "not JSON: ...", "/shard/parts: ...", ...
Outcome<ShardReport> ParseShardReport(std::string_view text);

// `text` with every byte outside printable ASCII as "?", for messages that quote a file.
std::string PrintableText(std::string_view text);

} // namespace varnix::batch
