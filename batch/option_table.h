// The options of varnix-batch in one table: the command line is read by it, and the help and
// the shell completion are written from it, so that the three cannot disagree.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/outcome.h"

namespace varnix::batch {

enum class OptionId {
    Players,
    Hole,
    Board,
    Dead,
    Load,
    Deals,
    TargetSe,
    Threads,
    Seed,
    Exact,
    Shard,
    Merge,
    Spots,
    Report,
    Format,
    Save,
    Quiet,
    ListRange,
    Help,
    Version,
    BashCompletion,
};

// The groups of the help, in its order.
enum class OptionGroup { Setup, Run, Output, Information };

// What the shell offers as an option's value; FileOperands: the option takes no value, and
// the operands after it are file names.
enum class ValueCompletion { None, File, Choice, FileOperands };

struct OptionEntry {
    OptionId Id;
    OptionGroup Group;
    const char* Long;  // without the dashes: "players"
    char Short;        // 0 for none
    const char* Value; // the value's name in the help ("N"); nullptr for an option without one
    const char* Help;  // the help's description, wrapped there
    // The default, stated here alone: a value of the option ("1000000", "players"), which every
    // command line starts from (DefaultOptions) and the help shows as "(default: 1000000)";
    // nullptr for none.
    const char* Default;
    // For an option whose default is to leave it out, what the program does then, in the words
    // that the help shows as the default ("every processor it may use"); nullptr for none.
    const char* WhenLeftOut;
    ValueCompletion Completion;
    const char* Choices; // of a choice value, separated by blanks
    bool Hidden;         // neither in the help nor offered by the completion
};

std::span<const OptionEntry> BatchOptionTable();

// "--players" or "-n" as the table knows it.
std::string LongName(const OptionEntry& entry);

// What the help shows as the option's default: its Default, else its WhenLeftOut; nullptr for
// none.
const char* ShownDefault(const OptionEntry& entry);

// One option as given.
struct GivenOption {
    const OptionEntry* Entry;
    std::string Value;   // "" for an option without a value
    std::string Written; // as the user wrote its name, for messages: "--seed" or "-s"
    int First = 0;       // the argument that names it (from 1)
    int Last = 0;        // the argument that ends it: First, or the next one that is its value
};

// --help, --version and the completion script: printed instead of a run, whatever else is
// given after them.
bool EndsTheScan(const OptionEntry& entry);

// The command line taken apart, in the manner of getopt_long: "--name value", "--name=value",
// "-n value", "-nVALUE" and short options run together ("-qn5"); "--" ends the options. An
// argument that begins with "-" and a letter (or "--" and a letter) is an option; every other
// one (a hand such as "AsKs7h", "-" or "- - 5s") is an operand. The value of an option is the
// next argument whatever it holds, so "--seed -1" gives the seed "-1" to be refused there.
// The scan stops at the first usage error, whose one line it gives, or after the first option
// that EndsTheScan, which then decides what the command does.
struct ScannedArguments {
    std::vector<GivenOption> Options; // in the order given
    std::vector<std::string> Operands;
};

Outcome<ScannedArguments> ScanArguments(int argc, const char* const* argv);

// The options that the arguments give, scanned as ScanArguments scans them, but every fault of
// the command line's form passed over (an unknown option, a value left out): what a refused
// command line asked for, such as its format.
std::vector<GivenOption> OptionsPastFaults(int argc, const char* const* argv);

// The option that a mistyped name most likely meant ("--player", "--seeds", "--th"), as
// "--players"; "" when no option is near enough. `written` is the name as given, dashes
// included.
std::string NearestOption(std::string_view written);

} // namespace varnix::batch
