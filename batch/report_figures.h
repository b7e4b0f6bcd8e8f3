// The figures of the reports, worked out once from the live totals and setup for the text,
// CSV and JSON writers: the per-player figures of the live panel, the category table of the
// report page for a player and for each of his hole-card pairs, the pairs' usage, and what
// the run itself was.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/block_spread.h"
#include "analysis/deal_setup.h"
#include "analysis/run_parts.h"
#include "analysis/street_analysis.h"
#include "engine/cards.h"
#include "engine/figures.h"
#include "engine/random.h"
#include "engine/tally.h"

namespace varnix::batch {

// Of a part of a run (--shard): what a merge needs to check that the parts make one run.
struct PartFacts {
    RunPart Part;
    std::int64_t RunDeals = 0;               // of the whole run
    std::int64_t BlockDeals = 0;             // of its blocks
    std::optional<std::uint64_t> FileDigest; // of the results file that the run started from
};

// A player whose hands were drawn from a range: the range as given, and the hands that the
// setup left him.
struct RangeFacts {
    int Player;
    std::string Text;
    std::int64_t Hands;
};

// How the run went, beside the totals.
struct RunFacts {
    bool Exact = false;
    // An exact run stopped before its end: its blocks, played in an order shuffled by Seed, are
    // a random sample of its enumeration's, its figures estimates whose standard errors come from
    // the spread between the blocks (Spread). Its report never says "exact".
    bool Estimate = false;
    BlockSpread Spread;
    // Of a sampled run's deals, or of the block order of an estimate; none for an exact run.
    std::optional<std::uint64_t> Seed;
    // The deal stream that drew a sampled run's deals from its seed: this program's, or as a
    // part's report gives it.
    int DealStream = varnix::DealStream;
    int Threads = 1;
    std::int64_t PlannedDeals = 0; // that the run was to play
    std::int64_t RunDeals = 0;     // played by this run
    std::optional<double> TargetSe;
    bool StoppedEarly = false;      // at the standard error target
    bool Interrupted = false;       // by a stop signal, before all its deals
    int StopSignal = 0;             // that signal: SIGINT (Ctrl+C), SIGTERM or SIGHUP
    std::string LoadedFile;         // "" when the run started from nothing
    std::vector<Card> Dead;         // the cards of --dead
    std::vector<RangeFacts> Ranges; // in player order
    // Each player's expected share of the pot in per cent, and the deals with more than one
    // player that it covers.
    OneBased<double, PlayerMax> EquityPercent;
    OneBased<std::int64_t, PlayerMax> EquityDeals;
    bool EquityOfRunOnly = false; // the loaded deals could not be counted in
    // The loaded deals are counted into the equity, but not into the spread of the pot shares
    // that its standard error takes: a results file keeps no squares.
    bool EquitySpreadOfRunOnly = false;
    // The totals of this run's deals alone (without a loaded file's), balances settled; the
    // pot shares in 1/PotUnits of a pot, and the split wins, which a results file does not keep.
    RunTotals Played;
    std::optional<PartFacts> Part; // of a part of a run
    bool TiesOfRunOnly = false;    // the loaded file's deals had ties that are not known
    // The totals reported: the loaded file's and the run's, or an exact run's alone.
    WideTotals Totals{};
    // Of a street report (--report streets), whose totals are those of the deals it played.
    std::optional<StreetAnalysis> Streets;
};

// One row of the category table.
struct CategoryFigures {
    std::int64_t Resultant;    // R(h)
    double ResultantPercent;   // of the player's deals
    double ResultantOdds;      // against R(h) in the player's deals
    std::int64_t Winning;      // W(h)
    double WinningPercent;     // of the player's deals
    double WinningOfResultant; // per cent of R(h)
    double WinningOdds;        // against W(h) in R(h)
};

using CategoryTable = OneBased<CategoryFigures, CategoryCount>;

// The standard errors of a sampled run's figures are in percentage points, and with each its
// 95 % interval (ShareInterval): the error of an exact run is 0 and its interval the figure
// itself; a figure over no deals has an error of 0 and no interval (NaN), and one whose spread
// is not known (a loaded file's deals, none played) neither (NaN).
struct PlayerFigures {
    int Player;
    std::int64_t Deals; // in which his hand was evaluated
    std::int64_t Wins;
    std::int64_t Losses;
    double WinPercent;
    double WinPercentError;
    PercentInterval WinInterval;
    double OddsAgainst;
    double Balance;
    double EquityPercent;
    double EquityPercentError; // from the spread of the pot shares of this run's deals
    PercentInterval EquityInterval;
    std::int64_t EquityDeals;
    // Over TieDeals of his deals: the wins alone, the wins shared with other winners and his
    // share of those pots (in pots), and the shared wins in per cent of the deals. Known only
    // when TieDeals is not 0 (a loaded file keeps no ties, and one player wins nothing).
    bool TiesKnown;
    std::int64_t WinsAlone;
    std::int64_t SplitWins;
    double SplitShare;
    double TiePercent;
    double TiePercentError;
    PercentInterval TieInterval;
    std::int64_t TieDeals;
    FiveCardHand Hole; // fixed hole cards in positions 1..3
    CategoryTable Categories;
};

struct ComboFigures {
    int Player;
    int Combo;           // 1..3, PairTable order
    std::int64_t Used;   // deals whose best hand this pair made
    double UsedPercent;  // of the player's deals
    std::int64_t Won;    // wins with it
    double WonPercent;   // of the player's wins
    std::int64_t Deals;  // the player's deals
    std::int64_t Wins;   // the player's wins
    std::int64_t Losses; // and losses
    FiveCardHand Hole;
    CategoryTable Categories;
};

// A suit class of the hands of a player whose hands are dealt (a range or open hole cards), over
// this run's deals: the hands of it that he can be dealt, his deals with one of them and their
// share of his deals, and his figures in them, with their errors as for PlayerFigures.
struct HandClassFigures {
    int SuitClass; // -1 for the total of all his classes
    int Place;     // 1 for the best class by equity, 0 for the total
    std::int64_t Hands;
    std::int64_t Deals;
    double SharePercent;
    std::int64_t Wins;
    std::int64_t SplitWins;
    double EquityPercent;
    double EquityPercentError;
    PercentInterval EquityInterval;
    double WinPercent;
    double WinPercentError;
    PercentInterval WinInterval;
    double TiePercent;
    double TiePercentError;
    PercentInterval TieInterval;
};

// The classes of a player's hands best first by equity (those he was not dealt in a sampled
// run last, in class order), and their total, whose figures are his own over this run's deals:
// the classes' figures weighted by their shares add up to them.
struct HandFigures {
    int Player;
    std::string Range; // as given; "" for open hole cards
    std::vector<HandClassFigures> Classes;
    HandClassFigures Total;
};

struct ReportFigures {
    RunFacts Run;
    int Players;
    std::int64_t DealsDone;
    std::vector<PlayerFigures> PlayerPages; // active players
    std::vector<ComboFigures> ComboPages;   // three per active player
    std::vector<HandFigures> HandPages;     // the players whose hands were tallied by class
    OneBased<bool, PlayerMax> Active;
    OneBased<FiveCardHand, PlayerMax> Hole; // every player's fixed hole cards
    OneBased<Card, 5> Board;                // the fixed community cards
    // The hand ranking that the N% items of the ranges were read by: its file as found and the
    // SHA-256 of its bytes; both "" when no range has one.
    std::string RankingFile;
    std::string RankingDigest;
};

// The seed that the reports give: that of a sampled run that dealt, or of a part of a run,
// whose seed is the whole run's, or the block order of an estimate; nothing for an exact run or
// one that dealt nothing.
std::optional<std::uint64_t> ReportedSeed(const RunFacts& run);

// From the run's totals (run.Totals) and its setup.
ReportFigures GatherReportFigures(const DealSetup& setup, const RunFacts& run);

// The hands report of the players whose hands the run tallied by class (run.Played).
std::vector<HandFigures> HandFiguresOf(const DealSetup& setup, const RunFacts& run);

// Category names of the report page, categories 1..9.
inline constexpr OneBased<const char*, CategoryCount> ReportCategoryNames{
    {"Nothing", "Pairs", "Two Pairs", "Trips", "Straights", "Flushes", "Full H's", "Fours",
     "Str. Fl's"}};

} // namespace varnix::batch
