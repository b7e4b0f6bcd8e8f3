#include "batch/batch_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "analysis/card_list.h"
#include "analysis/hand_range_text.h"
#include "analysis/quoted.h"
#include "batch/command_help.h"
#include "batch/option_table.h"
#include "engine/deck.h"
#include "engine/game_data.h"
#include "engine/parallel_run.h"

namespace varnix::batch {
namespace {

// "--seed: 'abc' is not a number from 0 to ..."
Refusal RefusedValue(const GivenOption& given, const std::string& wanted) {
    return {given.Written + ": " + Quoted(given.Value, '\'') + " is not " + wanted};
}

// The whole text as a number, nothing before or after it.
template <typename Number>
std::optional<Number> WholeNumberOf(const std::string& text) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end) return std::nullopt;
    return value;
}

Outcome<int> NumberOption(const GivenOption& given, int least, int most) {
    const auto value = WholeNumberOf<int>(given.Value);
    if (!value || *value < least || *value > most) {
        return RefusedValue(given, "a number from " + std::to_string(least) + " to " +
                                       std::to_string(most));
    }
    return Given(*value);
}

Outcome<std::uint64_t> SeedOption(const GivenOption& given) {
    const auto seed = WholeNumberOf<std::uint64_t>(given.Value);
    if (!seed) {
        return RefusedValue(given, "a number from 0 to " +
                                       std::to_string(std::numeric_limits<std::uint64_t>::max()));
    }
    return Given(*seed);
}

// Whether every "," or "_" of a deal count groups its whole part in threes: it follows a
// digit and is followed by three digits that end the whole part or meet the next separator.
// A decimal comma ("1,5e6") or a stray separator is then refused instead of dropped.
bool GroupedInThrees(std::string_view text) {
    const std::size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isSeparator = [](char c) { return c == ',' || c == '_'; };
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!isSeparator(text[at])) continue;
        if (at == 0 || at + 4 > wholeEnd || !isDigit(text[at - 1])) return false;
        if (!std::all_of(text.begin() + at + 1, text.begin() + at + 4, isDigit)) return false;
        if (at + 4 < wholeEnd && !isSeparator(text[at + 4])) return false;
    }
    return true;
}

// A deal count: digits, optionally grouped in threes by "," or "_" ("2,000,000"), or a whole
// number written with an exponent ("1e9", "2.5e6").
std::optional<std::int64_t> DealCountOf(const std::string& text) {
    if (!GroupedInThrees(text)) return std::nullopt;
    std::string digits;
    for (char c : text) {
        if (c != ',' && c != '_') digits += c;
    }
    if (digits.empty()) return std::nullopt;
    if (const auto whole = WholeNumberOf<std::int64_t>(digits)) return whole;
    const auto value = WholeNumberOf<double>(digits);
    if (!value || !std::isfinite(*value) || *value != std::floor(*value) ||
        std::fabs(*value) > 1e18) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(*value);
}

Outcome<std::int64_t> DealsOption(const GivenOption& given) {
    const auto deals = DealCountOf(given.Value);
    if (!deals || *deals < 0 || *deals > DealsLimit) {
        return RefusedValue(given,
                            "a whole number of deals from 0 to " + std::to_string(DealsLimit));
    }
    return Given(*deals);
}

Outcome<double> TargetSeOption(const GivenOption& given) {
    const auto value = WholeNumberOf<double>(given.Value);
    if (!value || !std::isfinite(*value) || *value <= 0) {
        return RefusedValue(given, "a standard error in percentage points, above 0");
    }
    return Given(*value);
}

// "K/N": part K of N parts, numbered from 1.
Outcome<RunPart> ShardOption(const GivenOption& given) {
    const std::string& text = given.Value;
    const std::size_t slash = text.find('/');
    const auto part =
        slash == std::string::npos ? std::nullopt : WholeNumberOf<int>(text.substr(0, slash));
    const auto parts =
        slash == std::string::npos ? std::nullopt : WholeNumberOf<int>(text.substr(slash + 1));
    const bool partsTaken = parts && *parts >= 1 && *parts <= MaxParts;
    if (partsTaken && part == 0) {
        const std::string n = std::to_string(*parts);
        return Refusal{given.Written + ": " + Quoted(text, '\'') +
                       " is no part: parts are numbered " + "from 1 to " + n +
                       " (in a Slurm job array, --array=1-" + n + ")"};
    }
    if (!partsTaken || !part || *part < 1 || *part > *parts) {
        return RefusedValue(given, "a part K/N, K from 1 to N and N from 1 to " +
                                       std::to_string(MaxParts) + ", as in 2/8");
    }
    return Given(RunPart{*part, *parts});
}

// One of the option's choices, as the enum whose values are their indexes.
template <typename Choice>
Outcome<Choice> ChoiceOption(const GivenOption& given) {
    const std::string_view choices = given.Entry->Choices;
    int index = 0;
    std::string listed;
    for (std::size_t at = 0; at < choices.size(); ++index) {
        const std::size_t end = std::min(choices.find(' ', at), choices.size());
        const std::string_view choice = choices.substr(at, end - at);
        if (choice == given.Value) return Given(static_cast<Choice>(index));
        listed += (listed.empty() ? "" : ", ") + std::string(choice);
        at = end + 1;
    }
    return RefusedValue(given, "one of " + listed);
}

Outcome<std::string> FileOption(const GivenOption& given) {
    if (given.Value.empty()) return Refusal{given.Written + ": give a file name"};
    return Given(given.Value);
}

// `text`, a list of cards, as given to `option` in the argument `argument`.
Outcome<std::vector<Card>> CardsOf(const std::string& option, const std::string& argument,
                                   const std::string& text, std::size_t most, const char* holder) {
    std::string bad;
    auto cards = ParseCardList(text, bad);
    if (!cards) {
        const std::string where = bad == argument ? "" : " in " + Quoted(argument, '\'');
        return Refusal{option + ": " + Quoted(bad, '\'') + where + " is not a card"};
    }
    if (cards->size() > most) {
        return Refusal{option + ": " + Quoted(argument, '\'') + " is " +
                       std::to_string(cards->size()) + " cards; " + holder + " holds " +
                       std::to_string(most)};
    }
    return Given(std::move(*cards));
}

Outcome<std::vector<Card>> BoardOption(const GivenOption& given) {
    return CardsOf(given.Written, given.Value, given.Value, 5, "the board");
}

// Cards that nobody holds and no board gets: any number of them, and no open position.
Outcome<std::vector<Card>> DeadOption(const GivenOption& given) {
    auto cards = CardsOf(given.Written, given.Value, given.Value, DeckCount, "the deck");
    if (!cards) return cards;
    for (const Card& card : *cards) {
        if (card.Rank == 0) {
            return Refusal{given.Written + ": '-' in " + Quoted(given.Value, '\'') +
                           " is not a card"};
        }
    }
    return cards;
}

// A hole hand as given: cards when it reads as at most three (an open position as "-"), else a
// range. A range without N% items is read here, so that a mistyped hand is refused with the other
// values; one with them is read with the setup, which loads the hand ranking they need.
Outcome<HoleOption> HoleOptionOf(int player, const std::string& origin, const std::string& text) {
    if (NeedsHandRanking(text)) return Given(HoleOption{player, {}, origin, text});
    const auto read = ParseHoleHand(text, nullptr);
    if (!read) return Refusal{HoleHandName(origin, text) + ": " + read.Reason};
    if (read->Cards) return Given(HoleOption{player, *read->Cards, origin, ""});
    return Given(HoleOption{player, {}, origin, text});
}

Outcome<HoleOption> HoleOptionOf(const GivenOption& given) {
    const std::string& text = given.Value;
    const auto equals = text.find('=');
    const auto player =
        equals == std::string::npos ? std::nullopt : WholeNumberOf<int>(text.substr(0, equals));
    if (!player) return RefusedValue(given, "P=HAND, as in --hole 1=\"As Kd 2c\"");
    if (*player < 1 || *player > PlayerMax) {
        return Refusal{given.Written + ": " + Quoted(text.substr(0, equals), '\'') + " in " +
                       Quoted(text, '\'') + " is not a player from 1 to " +
                       std::to_string(PlayerMax)};
    }
    return HoleOptionOf(*player, "--hole " + std::to_string(*player), text.substr(equals + 1));
}

// The hands given as operands are players 1, 2, ... in order.
Outcome<std::vector<HoleOption>> Hands(const std::vector<std::string>& operands) {
    if (operands.size() > PlayerMax) {
        return Refusal{std::to_string(operands.size()) + " hands given; the table seats " +
                       std::to_string(PlayerMax) + " players"};
    }
    std::vector<HoleOption> hands;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        auto hand =
            HoleOptionOf(static_cast<int>(i) + 1, "hand " + std::to_string(i + 1), operands[i]);
        if (!hand) return Refusal{hand.Reason};
        hands.push_back(std::move(*hand));
    }
    return Given(std::move(hands));
}

Outcome<void> AddHole(Outcome<HoleOption> hole, std::vector<HoleOption>& holes) {
    if (!hole) return Refusal{hole.Reason};
    for (const HoleOption& other : holes) {
        if (other.Player != hole->Player) continue;
        if (other.Origin == hole->Origin) return Refusal{hole->Origin + " is given twice"};
        return Refusal{"player " + std::to_string(hole->Player) +
                       " is given twice: " + other.Origin + " and " + hole->Origin};
    }
    holes.push_back(std::move(*hole));
    return {};
}

// The value read into the option's place.
template <typename Value, typename Place>
Outcome<void> Set(Outcome<Value> value, Place& place) {
    if (!value) return Refusal{value.Reason};
    place = std::move(*value);
    return {};
}

// The value of one option into the options; a later one replaces an earlier one, as with
// getopt, except --hole, which adds a player.
Outcome<void> ApplyOption(const GivenOption& given, BatchOptions& options) {
    switch (given.Entry->Id) {
    case OptionId::Players: return Set(NumberOption(given, 1, PlayerMax), options.Players);
    case OptionId::Hole: return AddHole(HoleOptionOf(given), options.Holes);
    case OptionId::Board: return Set(BoardOption(given), options.Board);
    case OptionId::Dead: return Set(DeadOption(given), options.Dead);
    case OptionId::Load: return Set(FileOption(given), options.Load);
    case OptionId::Deals: return Set(DealsOption(given), options.Deals);
    case OptionId::TargetSe: return Set(TargetSeOption(given), options.TargetSe);
    case OptionId::Threads: return Set(NumberOption(given, 1, MaxThreads), options.Threads);
    case OptionId::Seed: return Set(SeedOption(given), options.Seed);
    case OptionId::Exact: options.Exact = true; break;
    case OptionId::Shard: return Set(ShardOption(given), options.Shard);
    case OptionId::Merge: break;
    case OptionId::Spots: return Set(FileOption(given), options.Spots);
    case OptionId::Report: return Set(ChoiceOption<ReportKind>(given), options.Report);
    case OptionId::Format: return Set(ChoiceOption<OutputFormat>(given), options.Format);
    case OptionId::Save: return Set(FileOption(given), options.Save);
    case OptionId::Quiet: options.Quiet = true; break;
    case OptionId::ListRange: options.ListRange = given.Value; break;
    case OptionId::Help:
    case OptionId::Version:
    case OptionId::BashCompletion: break;
    }
    return {};
}

const GivenOption* Find(const std::vector<GivenOption>& given, OptionId id) {
    for (const GivenOption& option : given) {
        if (option.Entry->Id == id) return &option;
    }
    return nullptr;
}

// Refused when `option` is given with any of `others`, with `why` after the message.
Outcome<void> RefuseWith(const std::vector<GivenOption>& given, OptionId option,
                         std::initializer_list<OptionId> others, const std::string& why = "") {
    const GivenOption* first = Find(given, option);
    if (first == nullptr) return {};
    for (OptionId other : others) {
        if (const GivenOption* second = Find(given, other)) {
            return Refusal{first->Written + " cannot be combined with " + second->Written + why};
        }
    }
    return {};
}

// The first of the checks that refuses, else done.
Outcome<void> FirstRefusal(std::initializer_list<Outcome<void>> checks) {
    for (const Outcome<void>& check : checks) {
        if (!check) return check;
    }
    return {};
}

// A part of a run is played to be merged: it writes JSON, plays every deal of its part and
// saves nothing, and the random deals of all parts come from one seed.
Outcome<void> CheckShard(const std::vector<GivenOption>& given, BatchOptions& options) {
    using enum OptionId;
    const Outcome<void> apart = FirstRefusal(
        {RefuseWith(given, Shard, {TargetSe},
                    ": each part would stop on its own figures, and the parts would add up to "
                    "no run"),
         RefuseWith(given, Shard, {Save},
                    ": save the parts once merged (--merge ... --save FILE)")});
    if (!apart) return apart;
    if (const GivenOption* format = Find(given, Format);
        format != nullptr && options.Format != OutputFormat::Json) {
        return Refusal{"--shard writes a JSON report for --merge: leave out " + format->Written +
                       ", and give it to the merge"};
    }
    options.Format = OutputFormat::Json;
    if (!options.Exact && !options.Seed) {
        return Refusal{"--shard: give every part of a random run the same --seed (any number, "
                       "as in --seed 1)"};
    }
    return {};
}

// Why a street report does not go with an option.
std::string StreetsApart(OptionId option) {
    switch (option) {
    case OptionId::Shard:
    case OptionId::Merge: return ": it is played on one machine, board by board";
    case OptionId::TargetSe: return ": its deals are played board by board, to their end";
    case OptionId::Save:
        return ": its deals are played board by board, some of them on more than one, which a "
               "results file would count as random deals";
    default: return "";
    }
}

// A street report's every board may be played by random deals: its seed goes with --exact.
Outcome<void> CheckStreets(const std::vector<GivenOption>& given) {
    using enum OptionId;
    const GivenOption* report = Find(given, Report);
    for (OptionId other : {Shard, Merge, TargetSe, Save}) {
        if (const GivenOption* second = Find(given, other)) {
            return Refusal{report->Written + " streets cannot be combined with " + second->Written +
                           StreetsApart(other)};
        }
    }
    return RefuseWith(given, Exact, {Deals, TargetSe});
}

// Options that cannot go together.
Outcome<void> CheckCombinations(const std::vector<GivenOption>& given, BatchOptions& options) {
    using enum OptionId;
    const Outcome<void> apart = FirstRefusal(
        {RefuseWith(given, ListRange, {Exact, Deals, TargetSe, Seed, Save, Report, Shard, Merge}),
         options.Report == ReportKind::Streets ? CheckStreets(given)
                                               : RefuseWith(given, Exact, {Deals, TargetSe}),
         RefuseWith(given, Merge, {Players, Hole, Board, Dead, Deals, TargetSe, Seed, Exact, Shard},
                    ": the parts' reports give the setup and the run"),
         RefuseWith(given, Spots, {ListRange, Merge, Shard, Save},
                    ": give it in the line of the spot that needs it")});
    if (!apart) return apart;
    if (Find(given, Merge) != nullptr && options.MergeFiles.empty()) {
        return Refusal{"--merge: give the reports of the parts to merge"};
    }
    if (options.Shard) {
        if (Outcome<void> shard = CheckShard(given, options); !shard) return shard;
    }
    if (!options.Spots.empty() && !options.Holes.empty()) {
        return Refusal{"--spots: the hands of each spot go in its line"};
    }
    const auto unsaved = [](const std::string& what) {
        return Refusal{"--save: a results file has no place for " + what +
                       ", so the file would not hold the setup that was played; leave out one "
                       "of the two"};
    };
    if (!options.Save.empty() && !options.Dead.empty()) return unsaved("the dead cards of --dead");
    for (const HoleOption& hole : options.Holes) {
        if (!options.Save.empty() && !hole.Range.empty()) {
            return unsaved("the range of " + hole.Origin);
        }
    }
    if (options.Format == OutputFormat::Csv && options.Report == ReportKind::All) {
        return Refusal{
            "--format csv writes one table: give --report players, combos, table or streets"};
    }
    return {};
}

// The arguments but those of every --spots.
std::vector<std::string> SpotDefaults(int argc, const char* const* argv,
                                      const std::vector<GivenOption>& given) {
    std::vector<bool> left(static_cast<std::size_t>(argc), true);
    for (const GivenOption& option : given) {
        if (option.Entry->Id != OptionId::Spots) continue;
        for (int i = option.First; i <= option.Last; ++i) left[static_cast<std::size_t>(i)] = false;
    }
    std::vector<std::string> defaults;
    for (int i = 1; i < argc; ++i) {
        if (left[static_cast<std::size_t>(i)]) defaults.emplace_back(argv[i]);
    }
    return defaults;
}

std::string InformationText(OptionId id) {
    switch (id) {
    case OptionId::Version: return VersionText();
    case OptionId::BashCompletion: return BashCompletionScript();
    default: return HelpText();
    }
}

} // namespace

BatchOptions DefaultOptions() {
    BatchOptions options;
    options.Threads = std::min(HardwareThreads(), MaxThreads);
    for (const OptionEntry& entry : BatchOptionTable()) {
        // Each default is a value that its option takes: the tests hold every one to that.
        if (entry.Default != nullptr)
            ApplyOption({&entry, entry.Default, LongName(entry)}, options);
    }
    return options;
}

Outcome<CommandLine> ParseCommandLine(int argc, const char* const* argv) {
    const Outcome<ScannedArguments> scanned = ScanArguments(argc, argv);
    if (!scanned) return Refusal{scanned.Reason + "\nTry 'varnix-batch --help'."};
    CommandLine line;
    if (!scanned->Options.empty() && EndsTheScan(*scanned->Options.back().Entry)) {
        line.What = CommandLine::Action::Print;
        line.Text = InformationText(scanned->Options.back().Entry->Id);
        return Given(std::move(line));
    }
    BatchOptions& options = line.Options;
    options = DefaultOptions();
    // After --merge the operands are the reports to merge, else they are hands.
    if (Find(scanned->Options, OptionId::Merge) != nullptr) {
        options.MergeFiles = scanned->Operands;
    } else if (Outcome<void> hands = Set(Hands(scanned->Operands), options.Holes); !hands) {
        return Refusal{hands.Reason};
    }
    for (const GivenOption& given : scanned->Options) {
        if (Outcome<void> applied = ApplyOption(given, options); !applied) {
            return Refusal{applied.Reason};
        }
    }
    if (Outcome<void> checked = CheckCombinations(scanned->Options, options); !checked) {
        return Refusal{checked.Reason};
    }
    if (!options.Spots.empty()) line.SpotDefaults = SpotDefaults(argc, argv, scanned->Options);
    return Given(std::move(line));
}

OutputFormat FormatAsked(int argc, const char* const* argv) {
    OutputFormat format = DefaultOptions().Format;
    for (const GivenOption& given : OptionsPastFaults(argc, argv)) {
        if (given.Entry->Id != OptionId::Format) continue;
        if (const auto asked = ChoiceOption<OutputFormat>(given)) format = *asked;
    }
    return format;
}

} // namespace varnix::batch
