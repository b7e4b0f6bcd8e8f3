// The command line of varnix-batch.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/outcome.h"
#include "analysis/run_parts.h"
#include "batch/batch_error.h"
#include "engine/cards.h"

namespace varnix::batch {

// All: the players', the combos' and the table's reports together; Streets: equity over the
// next street, a run of its own (batch/street_run.h); Hands: each class of the hands of the
// players whose hands are dealt, which the run tallies for it.
enum class ReportKind { Players, Combos, Table, All, Streets, Hands };
enum class OutputFormat { Text, Csv, Json };

// A player's hole hand, from --hole P=HAND or a hand given as an operand: up to three cards,
// an open position as a card of rank 0, or else a range of hands (batch/hand_range_text.h),
// read with the setup, where the hand ranking that an N% item needs is loaded.
struct HoleOption {
    int Player;
    std::vector<Card> Cards;
    std::string Origin; // for messages: "--hole 2" or "hand 2"
    std::string Range;  // the text of a range; "" for cards
};

constexpr int MaxThreads = 4096;

// The options of a command line. Those with a default hold it only as DefaultOptions gives
// them: the option table states each default once.
struct BatchOptions {
    std::optional<int> Players;             // 1..10; else as SeatedPlayers tells
    std::vector<HoleOption> Holes;          // one per player at most, hands first
    std::optional<std::vector<Card>> Board; // up to five cards
    std::vector<Card> Dead;                 // cards that nobody holds and no board gets
    std::int64_t Deals = 0;                 // 0..2,000,000,000
    std::optional<double> TargetSe;         // percentage points, above 0
    int Threads = 1;                        // 1..MaxThreads
    std::optional<std::uint64_t> Seed;
    bool Exact = false;
    std::optional<RunPart> Shard;        // play this part of the run, for a merge
    std::vector<std::string> MergeFiles; // the part reports to add up instead of a run (--merge)
    std::string Load;
    std::string Save;
    ReportKind Report{};
    OutputFormat Format{}; // JSON for a part (--shard)
    bool Quiet = false;
    std::optional<std::string> ListRange; // a hole hand whose hands are listed instead of a run
    std::string Spots; // the file whose lines are played as command lines (--spots); "-": stdin
};

// What the command line asks for: a run with its options, or a text to print and leave.
struct CommandLine {
    enum class Action { Run, Print };
    Action What = Action::Run;
    BatchOptions Options;
    std::string Text; // the help, the version or the completion script
    // With --spots: the arguments but those of --spots, which each spot's line follows.
    std::vector<std::string> SpotDefaults;
};

// The options of a command line that gives none: the defaults of the option table, read as
// the values of their options, and threads for every processor that the program may use.
BatchOptions DefaultOptions();

// Reads the command line with the option table (batch/option_table.h), over DefaultOptions:
// every option's value
// is checked here, the setup that they make together in PrepareSetup. A refusal is the one
// line that names what is wrong; one of the command line's form (an unknown option, a missing
// value) adds a second that points to the help, as GNU tools do.
Outcome<CommandLine> ParseCommandLine(int argc, const char* const* argv);

// The format that the arguments ask for (the last --format with a value that it takes), found
// also in a command line that is refused, past a fault in its form too, so that the refusal can
// be written in it.
OutputFormat FormatAsked(int argc, const char* const* argv);

} // namespace varnix::batch
