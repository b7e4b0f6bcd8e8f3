#include "batch/batch_options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <thread>

#include "batch/card_list.h"
#include "engine/deck.h"
#include "engine/game_data.h"

#ifndef VARNIX_VERSION
#define VARNIX_VERSION "unknown"
#endif

namespace varnix::batch {
namespace {

constexpr const char* Description =
    "varnix-batch: Monte Carlo trials and exact enumeration of three-card Omaha deals, with the "
    "figures of the report screens as text, CSV or JSON.";

constexpr const char* Footer =
    R"(Cards: rank 2-9, T or 10, J, Q, K, A and suit h, d, c, s in either case (or
the suit symbols), separated by blanks or commas or written together; "-" keeps
a position open: --hole 1="As - -" --board "Kh Qh Jc".

Dead cards (--dead "Kc 7d"): cards seen folded or burned; no player holds them
and no board gets them.

Ranges (--list-range lists the hands of one): items separated by commas, each
three rank terms in any order or N%. A term is a rank, * for any rank, or a
set in brackets ([KQJ], [K-T]), and may carry a suit (h, d, c, s) or a suit
variable w, x, y, z (one letter one suit, different letters different suits).
N% is the top N per cent of the 22100 hands by the hand ranking (VARNIX.RNK).
Examples: AA* (292 hands), AKQ (64), A[KQJ]*, [K-T][K-T]*, AxKx*, AxKyQz,
Ah**, 15%, "AA*, KK*". A spec that reads as at most three cards is cards.

Ctrl+C, SIGTERM or SIGHUP stops the run at the end of its round, saves and
reports what was played (exit status 128 + the signal: 130, 143, 129). A second
one ends the program at once, killed by that signal (a shell shows the same
status): nothing more is saved or reported.

Exit status: 0 done, 1 a file could not be loaded or saved, 2 the command line
or the setup was refused (nothing is written then).)";

// Thrown with the one line that names what is refused.
struct Refusal {
    std::string Reason;
};

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// A deal count: digits, optionally grouped by "," or "_" ("2,000,000"), or a whole number
// written with an exponent ("1e9", "2.5e6").
std::optional<std::int64_t> DealCountOf(const std::string& text) {
    std::string digits;
    for (char c : text) {
        if (c != ',' && c != '_') digits += c;
    }
    if (digits.empty()) return std::nullopt;
    std::int64_t whole = 0;
    const char* end = digits.data() + digits.size();
    auto [at, error] = std::from_chars(digits.data(), end, whole);
    if (error == std::errc{} && at == end) return whole;
    double value = 0;
    auto [realAt, realError] = std::from_chars(digits.data(), end, value);
    if (realError != std::errc{} || realAt != end || !std::isfinite(value) ||
        value != std::floor(value) || std::fabs(value) > 1e18) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(value);
}

std::int64_t DealsOption(const std::string& text) {
    const auto deals = DealCountOf(text);
    if (!deals) throw Refusal{"--deals " + Quoted(text) + ": give a whole number of deals"};
    if (*deals < 0 || *deals > DealsLimit) {
        throw Refusal{"--deals " + text + ": give 0 to " + std::to_string(DealsLimit) + " deals"};
    }
    return *deals;
}

double TargetSeOption(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end || !std::isfinite(value) || value <= 0) {
        throw Refusal{"--target-se " + Quoted(text) +
                      ": give the standard error in percentage points, above 0"};
    }
    return value;
}

// A seed: a whole number of 0 to 2^64 - 1 in decimal digits, nothing else.
std::uint64_t SeedOption(const std::string& text) {
    std::uint64_t seed = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, seed);
    if (text.empty() || error != std::errc{} || at != end) {
        throw Refusal{"--seed " + Quoted(text) + ": give a whole number from 0 to " +
                      std::to_string(std::numeric_limits<std::uint64_t>::max())};
    }
    return seed;
}

std::vector<Card> CardsOption(const std::string& option, const std::string& text, std::size_t most,
                              const char* holder) {
    std::string bad;
    auto cards = ParseCardList(text, bad);
    if (!cards) throw Refusal{option + ": bad card " + Quoted(bad)};
    if (cards->size() > most) {
        throw Refusal{option + ": " + std::to_string(cards->size()) + " cards given, " + holder +
                      " holds " + std::to_string(most)};
    }
    return *cards;
}

std::vector<Card> DeadOption(const std::string& text) {
    std::vector<Card> cards = CardsOption("--dead " + text, text, DeckCount, "the deck");
    for (const Card& card : cards) {
        if (card.Rank == 0) throw Refusal{"--dead " + text + ": \"-\" is no card; give the cards"};
    }
    return cards;
}

HoleOption HoleOptionOf(const std::string& text) {
    const auto equals = text.find('=');
    int player = 0;
    bool numbered = false;
    if (equals != std::string::npos) {
        const char* end = text.data() + equals;
        auto [at, error] = std::from_chars(text.data(), end, player);
        numbered = error == std::errc{} && at == end;
    }
    if (!numbered) {
        throw Refusal{"--hole " + Quoted(text) + ": give a player and cards, as in --hole " +
                      "1=\"As Kd 2c\""};
    }
    if (player < 1 || player > PlayerMax) {
        throw Refusal{"--hole " + text + ": players are numbered 1 to 10"};
    }
    return {player, CardsOption("--hole " + text, text.substr(equals + 1), 3, "a player")};
}

std::vector<HoleOption> HoleOptions(const std::vector<std::string>& texts) {
    std::vector<HoleOption> holes;
    for (const std::string& text : texts) {
        HoleOption hole = HoleOptionOf(text);
        for (const HoleOption& other : holes) {
            if (other.Player == hole.Player) {
                throw Refusal{"--hole " + std::to_string(hole.Player) + " is given twice"};
            }
        }
        holes.push_back(std::move(hole));
    }
    return holes;
}

int HardwareThreads() {
    const unsigned threads = std::thread::hardware_concurrency();
    return threads == 0 ? 1 : static_cast<int>(std::min<unsigned>(threads, MaxThreads));
}

} // namespace

std::string VersionNumber() {
    return VARNIX_VERSION;
}

std::string VersionText() {
    return "varnix-batch " + VersionNumber();
}

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    BatchOptions& options = line.Options;
    options.Threads = HardwareThreads();

    CLI::App app{Description, "varnix-batch"};
    app.footer(Footer);
    app.set_version_flag("--version", VersionText(), "Show the version and leave");
    app.get_formatter()->column_width(26);

    int players = 0;
    std::vector<std::string> holes;
    std::string board, deals, targetSe, report = "players", format = "text";
    app.add_option("--players", players, "Players at the table, 1..10 (default 10, or the file's)")
        ->type_name("N")
        ->check(CLI::Range(1, PlayerMax));
    app.add_option("--hole", holes, "Fix player P's hole cards: P=CARDS, as in 1=\"As Kd 2c\"")
        ->type_name("P=CARDS")
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
        ->expected(1)
        ->allow_extra_args(false);
    app.add_option("--board", board, "Fix up to five community cards")->type_name("CARDS");
    std::string dead;
    app.add_option("--dead", dead, "Cards that no player holds and no board gets")
        ->type_name("CARDS");
    auto* dealsOption = app.add_option("--deals", deals,
                                       "Deals to play, added to a loaded file's (default 1000000)");
    dealsOption->type_name("N");
    auto* targetOption = app.add_option(
        "--target-se", targetSe,
        "Stop early once every player's win % has a standard error of at most X points");
    targetOption->type_name("X");
    app.add_option("--threads", options.Threads,
                   "Threads to play on (default: every hardware "
                   "thread, " +
                       std::to_string(options.Threads) + " here)")
        ->type_name("N")
        ->check(CLI::Range(1, MaxThreads));
    std::string seed;
    auto* seedOption = app.add_option(
        "--seed", seed, "Seed of the deals: the same seed and threads give the same totals");
    seedOption->type_name("S");
    app.add_flag("--exact", options.Exact,
                 "Play every completion of the open cards once instead of random deals (the "
                 "totals of a loaded file are replaced)")
        ->excludes(dealsOption)
        ->excludes(targetOption)
        ->excludes(seedOption);
    app.add_option("--load", options.Load, "Start from a results file: its setup and totals")
        ->type_name("FILE");
    app.add_option("--save", options.Save, "Write the setup and totals to a results file")
        ->type_name("FILE");
    app.add_option("--report", report, "What to report: players, combos, table or all")
        ->type_name("KIND")
        ->check(CLI::IsMember({"players", "combos", "table", "all"}));
    app.add_option("--format", format, "How to write it: text, csv or json")
        ->type_name("FORMAT")
        ->check(CLI::IsMember({"text", "csv", "json"}));
    app.add_flag("--quiet", options.Quiet, "No progress line on standard error");
    std::string listRange;
    app.add_option("--list-range", listRange,
                   "List the hands of a range or hole spec, best first, and leave")
        ->type_name("SPEC")
        ->excludes("--exact")
        ->excludes(dealsOption)
        ->excludes(targetOption)
        ->excludes(seedOption)
        ->excludes("--save")
        ->excludes("--report")
        ->excludes("--format");

    try {
        app.parse(argc, argv);
        if (players != 0) options.Players = players;
        if (app.count("--seed") != 0) options.Seed = SeedOption(seed);
        options.Holes = HoleOptions(holes);
        if (!board.empty() || app.count("--board") != 0) {
            options.Board = CardsOption("--board " + board, board, 5, "the board");
        }
        if (app.count("--dead") != 0) options.Dead = DeadOption(dead);
        if (app.count("--list-range") != 0) options.ListRange = listRange;
        if (app.count("--load") != 0 && options.Load.empty()) {
            throw Refusal{"--load: give a file name"};
        }
        if (app.count("--save") != 0 && options.Save.empty()) {
            throw Refusal{"--save: give a file name"};
        }
        if (!options.Save.empty() && !options.Dead.empty()) {
            throw Refusal{"--save: a results file has no place for the dead cards of --dead, so "
                          "the file would not hold the setup that was played; leave out one of "
                          "the two"};
        }
        if (app.count("--deals") != 0) options.Deals = DealsOption(deals);
        if (app.count("--target-se") != 0) options.TargetSe = TargetSeOption(targetSe);
        options.Report = report == "combos"  ? ReportKind::Combos
                         : report == "table" ? ReportKind::Table
                         : report == "all"   ? ReportKind::All
                                             : ReportKind::Players;
        options.Format = format == "csv"    ? OutputFormat::Csv
                         : format == "json" ? OutputFormat::Json
                                            : OutputFormat::Text;
    } catch (const CLI::CallForHelp&) {
        return {CommandLine::Action::Print, options, app.help()};
    } catch (const CLI::CallForVersion& version) {
        return {CommandLine::Action::Print, options, std::string(version.what()) + "\n"};
    } catch (const CLI::ParseError& error) {
        return {CommandLine::Action::Refuse, options, error.what()};
    } catch (const Refusal& refusal) {
        return {CommandLine::Action::Refuse, options, refusal.Reason};
    }
    return line;
}

} // namespace varnix::batch
