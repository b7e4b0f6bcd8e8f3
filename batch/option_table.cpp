#include "batch/option_table.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "analysis/quoted.h"

namespace varnix::batch {
namespace {

using enum OptionId;
using enum OptionGroup;
using enum ValueCompletion;

// In the order of the help. The choices of --report and --format are in the order of
// ReportKind and OutputFormat, which their index gives.
constexpr std::array<OptionEntry, 21> Table{{
    {Players, Setup, "players", 0, "N",
     "players at the table, 1 to 10; seats beyond the hands given are dealt at random", nullptr,
     "the hands given, else the loaded file's players, else 10", None, nullptr, false},
    {Hole, Setup, "hole", 0, "P=HAND",
     "fix player P's hole cards or give his range, as in --hole 2=\"Qd Qc -\" or "
     "--hole 3=\"AA*,KK*\"; once per player",
     nullptr, nullptr, None, nullptr, false},
    {Board, Setup, "board", 'b', "CARDS", "fix up to five community cards", nullptr, nullptr, None,
     nullptr, false},
    {Dead, Setup, "dead", 0, "CARDS",
     "cards seen folded or burned: no player holds them and no board gets them", nullptr, nullptr,
     None, nullptr, false},
    {Load, Setup, "load", 0, "FILE", "start from a results file: its setup and totals", nullptr,
     nullptr, File, nullptr, false},
    {Deals, Run, "deals", 'n', "N",
     "random deals to play, 0 to 2000000000, added to a loaded file's; 2,000,000 and 2e6 are "
     "taken",
     "1000000", nullptr, None, nullptr, false},
    {TargetSe, Run, "target-se", 0, "X",
     "stop early once every player's Equity % has a standard error of at most X points", nullptr,
     "off", None, nullptr, false},
    {Threads, Run, "threads", 't', "N",
     "threads to play on, 1 to 4096; a run uses at most one per processor it may use", nullptr,
     "every processor it may use", None, nullptr, false},
    {Seed, Run, "seed", 's', "S",
     "seed of the random deals (of --exact: of the order of its blocks), 0 to "
     "18446744073709551615: the same seed gives the same totals on any number of threads",
     nullptr, "drawn at random, and given in the report", None, nullptr, false},
    {Exact, Run, "exact", 0, nullptr,
     "play every way of dealing the open cards and ranges once, a hand as a set of cards, "
     "instead of random deals: at most 100000000000 deals (a loaded file's totals are "
     "replaced)",
     nullptr, nullptr, None, nullptr, false},
    {Shard, Run, "shard", 0, "K/N",
     "play part K of N of the run (K from 1 to N) and write its JSON report for --merge; random "
     "deals need the same --seed in every part",
     nullptr, nullptr, None, nullptr, false},
    {Merge, Run, "merge", 0, nullptr,
     "add up the parts' reports, given as FILE arguments in place of hands, and report or save "
     "them as the whole run",
     nullptr, nullptr, FileOperands, nullptr, false},
    {Spots, Run, "spots", 0, "FILE",
     "play each line of FILE (- for standard input) as a command line of its own, hands and "
     "options quoted as in the shell; blank lines and # comments are skipped, and the options "
     "given here are each spot's defaults",
     nullptr, nullptr, File, nullptr, false},
    {Report, Output, "report", 0, "KIND",
     "what to report: players, combos, table, all (the three), streets (each player's equity "
     "over the boards of the next street) or hands (each class of the hands of a range or of "
     "open hole cards)",
     "players", nullptr, Choice, "players combos table all streets hands", false},
    {Format, Output, "format", 'f', "FORMAT", "text, csv (one table: one kind of --report) or json",
     "text", nullptr, Choice, "text csv json", false},
    {Save, Output, "save", 0, "FILE", "write the setup and totals to a results file", nullptr,
     nullptr, File, nullptr, false},
    {Quiet, Output, "quiet", 'q', nullptr, "no progress line on standard error", nullptr, nullptr,
     None, nullptr, false},
    {ListRange, Information, "list-range", 0, "HAND",
     "list the hands of a range or hole hand, best first, and leave", nullptr, nullptr, None,
     nullptr, false},
    {Help, Information, "help", 'h', nullptr, "show this help and leave", nullptr, nullptr, None,
     nullptr, false},
    {Version, Information, "version", 'V', nullptr, "show the version and licence and leave",
     nullptr, nullptr, None, nullptr, false},
    // The completion script that the build installs (see BashCompletionScript).
    {BashCompletion, Information, "bash-completion", 0, nullptr, "", nullptr, nullptr, None,
     nullptr, true},
}};

bool IsLetter(char c) {
    // The cast is needed because isalpha is undefined for negative values, which characters above
    // 127 have where char is signed.
    return std::isalpha(static_cast<unsigned char>(c)) != 0;
}

// Only the full name matches. Hidden entries are found too, so --bash-completion works although
// NearestOption does not propose it.
const OptionEntry* FindLong(std::string_view name) {
    for (const OptionEntry& entry : Table) {
        if (name == entry.Long) return &entry;
    }
    return nullptr;
}

const OptionEntry* FindShort(char name) {
    for (const OptionEntry& entry : Table) {
        // Short is 0 for an option without a one-letter form, and such entries are passed over.
        if (entry.Short != 0 && entry.Short == name) return &entry;
    }
    return nullptr;
}

std::string UnknownOption(std::string_view written) {
    std::string message = "unknown option ";
    message += Quoted(written, '\'');
    if (const std::string nearest = NearestOption(written); !nearest.empty()) {
        message += "; did you mean " + nearest + "?";
    }
    return message;
}

// The optimal string alignment distance: insertions, deletions, substitutions and swaps of
// neighbours each count one.
std::size_t EditDistance(std::string_view a, std::string_view b) {
    // d[i][j] is the distance between the first i characters of `a` and the first j of `b`. Row 0
    // and column 0 are the cost of inserting or deleting a whole beginning, and each other cell
    // builds on cells already filled.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + cost});
            // A swap of neighbours costs one step instead of two substitutions: for "sede" and
            // "seed" the last cell becomes d[2][2] + 1 = 1. The tests for i and j above 1 keep the
            // indexes from running below 0.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

bool NeedsValue(const OptionEntry& entry) {
    // Value is the placeholder shown for the option's value, such as "N" or "FILE"; null marks a
    // flag.
    return entry.Value != nullptr;
}

struct Scanner {
    int Count;
    const char* const* Arguments;
    int Next = 1;
    bool PastFaults = false; // a fault passes over its argument, and the scan goes on
    ScannedArguments Result;

    // Whether the option scanned last ends the scan.
    bool Ended() const {
        return !Result.Options.empty() && EndsTheScan(*Result.Options.back().Entry);
    }

    // The value of an option that needs one: the rest of its argument, else the next argument.
    Outcome<void> Take(const OptionEntry& entry, std::string written, std::string_view attached,
                       bool hasAttached) {
        std::string value;
        const int first = Next - 1;
        if (hasAttached) {
            value = attached;
        } else if (Next < Count) {
            value = Arguments[Next++];
        } else {
            return Refusal{written + " needs a value: " + entry.Value};
        }
        Result.Options.push_back({&entry, std::move(value), std::move(written), first, Next - 1});
        return {};
    }

    void Flag(const OptionEntry& entry, std::string written) {
        Result.Options.push_back({&entry, "", std::move(written), Next - 1, Next - 1});
    }

    // "--name" or "--name=value".
    Outcome<void> LongOption(std::string_view argument) {
        const std::size_t equals = argument.find('=');
        const std::string_view written = argument.substr(0, equals);
        const OptionEntry* entry = FindLong(written.substr(2));
        if (entry == nullptr) return Refusal{UnknownOption(written)};
        if (NeedsValue(*entry)) {
            return Take(*entry, std::string(written),
                        equals == std::string_view::npos ? "" : argument.substr(equals + 1),
                        equals != std::string_view::npos);
        }
        if (equals != std::string_view::npos) {
            return Refusal{std::string(written) + " takes no value"};
        }
        Flag(*entry, std::string(written));
        return {};
    }

    // "-q", "-n5", "-n 5", "-qn5"; up to a flag that ends the scan.
    Outcome<void> ShortOptions(std::string_view argument) {
        for (std::size_t i = 1; i < argument.size() && !Ended(); ++i) {
            const std::string written = std::string("-") + argument[i];
            const OptionEntry* entry = FindShort(argument[i]);
            if (entry == nullptr) return Refusal{UnknownOption(written)};
            if (NeedsValue(*entry)) {
                return Take(*entry, written, argument.substr(i + 1), i + 1 < argument.size());
            }
            Flag(*entry, written);
        }
        return {};
    }

    Outcome<ScannedArguments> Run() {
        bool operandsOnly = false;
        while (Next < Count && !Ended()) {
            const std::string_view argument = Arguments[Next++];
            Outcome<void> scanned;
            if (operandsOnly || argument.size() < 2 || argument[0] != '-') {
                Result.Operands.emplace_back(argument);
            } else if (argument == "--") {
                operandsOnly = true;
            } else if (argument[1] == '-' && argument.size() > 2 && IsLetter(argument[2])) {
                scanned = LongOption(argument);
            } else if (IsLetter(argument[1])) {
                scanned = ShortOptions(argument);
            } else {
                Result.Operands.emplace_back(argument);
            }
            if (!scanned && !PastFaults) return Refusal{scanned.Reason};
        }
        return Given(std::move(Result));
    }
};

} // namespace

std::span<const OptionEntry> BatchOptionTable() {
    return Table;
}

bool EndsTheScan(const OptionEntry& entry) {
    // The test for a value leaves out --list-range, which belongs to the same group but needs the
    // arguments after it scanned as usual.
    return entry.Group == Information && entry.Value == nullptr;
}

std::string LongName(const OptionEntry& entry) {
    return std::string("--") + entry.Long;
}

const char* ShownDefault(const OptionEntry& entry) {
    return entry.Default != nullptr ? entry.Default : entry.WhenLeftOut;
}

Outcome<ScannedArguments> ScanArguments(int argc, const char* const* argv) {
    Scanner scanner{argc, argv, 1, false, {}};
    return scanner.Run();
}

std::vector<GivenOption> OptionsPastFaults(int argc, const char* const* argv) {
    Scanner scanner{argc, argv, 1, true, {}};
    return scanner.Run()->Options;
}

std::string NearestOption(std::string_view written) {
    if (written.size() == 2 && written[0] == '-' && written[1] != '-') {
        // A short option that does not exist: the one long option with that initial.
        const OptionEntry* only = nullptr;
        // "-m" gives --merge, the only name with that initial, while "-d" gives nothing because
        // both --dead and --deals fit. Case counts, so "-M" finds no name.
        for (const OptionEntry& entry : Table) {
            if (entry.Hidden || entry.Long[0] != written[1]) continue;
            if (only != nullptr) return "";
            only = &entry;
        }
        return only == nullptr ? "" : LongName(*only);
    }
    std::string_view name = written;
    while (!name.empty() && name.front() == '-') name.remove_prefix(1);
    // An empty name would count as the beginning of every option.
    if (name.empty()) return "";
    // A shortened name that only one option begins with.
    const OptionEntry* begun = nullptr;
    // "--thr" begins only --threads, which is returned. "--de" begins both --dead and --deals, so
    // the search goes on to the edit distance.
    int begins = 0;
    for (const OptionEntry& entry : Table) {
        if (!entry.Hidden && std::string_view(entry.Long).starts_with(name)) {
            begun = &entry;
            ++begins;
        }
    }
    if (begins == 1) return LongName(*begun);
    // Otherwise a slip of one or two keys, two only in a longer name.
    const std::size_t allowed = name.size() >= 5 ? 2 : 1;
    const OptionEntry* nearest = nullptr;
    // Starting one above the limit makes the strict comparison admit distances up to `allowed`.
    // "--sed" has three letters, so one slip is allowed, and --seed is found at distance 1. Among
    // equally near names the first in the table wins.
    std::size_t best = allowed + 1;
    for (const OptionEntry& entry : Table) {
        if (entry.Hidden) continue;
        const std::size_t distance = EditDistance(name, entry.Long);
        if (distance < best) {
            best = distance;
            nearest = &entry;
        }
    }
    return nearest == nullptr ? "" : LongName(*nearest);
}

} // namespace varnix::batch
