// The fields of varnix-batch's reports, each once under its key, in the order written. The CSV
// and JSON writers walk the lists of the player and pair figures; the JSON writer and the reader
// of a part's report (batch/shard_report.h) walk the lists of the setup, the run and the part,
// so that a key is named once for the writer and the reader, and a field added to a list is
// written, and read back, under that name.
//
// Each list calls visit(key, field) or visit(key, field, rule) for its fields in order, on a
// structure that is const for a writer and not for a reader (a reader fills it in list order,
// so a rule may depend on the fields before it). The rule tells the reader what the field may
// hold, and the writers what form it takes where its type alone does not say.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "analysis/deal_setup.h"
#include "analysis/exact_enumeration.h"
#include "analysis/run_parts.h"
#include "batch/batch_options.h"
#include "batch/report_figures.h"
#include "engine/cards.h"
#include "engine/game_data.h"
#include "engine/tally.h"
#include "engine/three_card_hands.h"

namespace varnix::batch {

// A whole number from Least to Most.
struct Bounds {
    std::int64_t Least;
    std::int64_t Most;
};

// How a run was played, of the run's facts themselves: "sampled", "exact", or
// "enumeration_sample" for an exact run stopped before its end (RunFacts::Estimate), whose figures
// are no longer exact.
struct ModeText {
    static constexpr const char* Sampled = "sampled";
    static constexpr const char* Exact = "exact";
    static constexpr const char* Estimate = "enumeration_sample";
};

// A seed as a string of decimal digits, since readers that hold numbers as doubles would round
// a 64-bit one; null unless `Shown`.
struct SeedText {
    bool Shown;
};

// A number that only a sampled run has, within Each: left out of the report of an exact run,
// and standing for `Unnamed` where a sampled run's report of an earlier program gave none.
struct SampledOnly {
    bool Exact;
    Bounds Each;
    int Unnamed;
};

// A digest as 16 lower-case hexadecimal digits, or null for none.
struct DigestText {};

// A text, written as null when it is empty.
struct NullWhenEmpty {};

// A SHA-256 digest as 64 lower-case hexadecimal digits, as sha256sum writes it.
struct Sha256Text {};

// A text that may not be empty.
struct NotEmpty {};

// A seat's player: the number of its place in the list of seats.
struct Place {};

// The first Count items of a list, each bounded.
struct Leading {
    int Count;
    Bounds Each;
};

// A pair of hole positions of a player, with his hole cards (positions 1..3).
struct PairInHole {
    HolePair Pair;
    const FiveCardHand& Hole;
};

// Three hole cards, positions 1..3 of a player's hand.
struct HoleOfThree {
    const FiveCardHand& Hole;
};

// The deals that a run may have: an exact run's limit, or the totals' of a sampled one.
constexpr std::int64_t MostDeals(bool exact) {
    return exact ? ExactDealsLimit : DealsLimit;
}

// ---- the figures of the reports: CSV and JSON ----

// A row of the category table. CSV gives the counts of each category (`pairs_resultant`,
// `pairs_winning`), and leaves the percentages and odds, ratios of the counts in the row, to
// its reader.
template <typename Visit>
void ForEachCategoryFigure(const CategoryFigures& row, Visit&& visit) {
    visit("resultant", row.Resultant);
    visit("resultant_percent", row.ResultantPercent);
    visit("resultant_odds", row.ResultantOdds);
    visit("winning", row.Winning);
    visit("winning_percent", row.WinningPercent);
    visit("winning_of_resultant_percent", row.WinningOfResultant);
    visit("winning_odds", row.WinningOdds);
}

// A figure of a player's ties, none (null in JSON, an empty field in CSV) where no deal tells
// them: unknown, not none.
template <typename Figure>
std::optional<Figure> TieFigure(const PlayerFigures& page, Figure figure) {
    return page.TiesKnown ? std::optional<Figure>(figure) : std::nullopt;
}

// A player's figures: a row of the CSV players table (his hole cards as card1..card3, his
// category table as its counts), an object of the JSON player reports.
template <typename Visit>
void ForEachPlayerFigure(const PlayerFigures& page, Visit&& visit) {
    visit("player", page.Player);
    visit("hole", HoleOfThree{page.Hole});
    visit("deals", page.Deals);
    visit("wins", page.Wins);
    visit("losses", page.Losses);
    visit("win_percent", page.WinPercent);
    visit("win_percent_se", page.WinPercentError);
    visit("odds_against", page.OddsAgainst);
    visit("balance", page.Balance);
    visit("equity_percent", page.EquityPercent);
    visit("equity_deals", page.EquityDeals);
    visit("wins_alone", TieFigure(page, page.WinsAlone));
    visit("split_wins", TieFigure(page, page.SplitWins));
    visit("split_share", TieFigure(page, page.SplitShare));
    visit("tie_percent", TieFigure(page, page.TiePercent));
    visit("tie_deals", page.TieDeals);
    // The errors and intervals of the figures, after the columns that the CSV table had before.
    visit("win_percent_ci_low", page.WinInterval.Low);
    visit("win_percent_ci_high", page.WinInterval.High);
    visit("equity_percent_se", page.EquityPercentError);
    visit("equity_percent_ci_low", page.EquityInterval.Low);
    visit("equity_percent_ci_high", page.EquityInterval.High);
    visit("tie_percent_se", TieFigure(page, page.TiePercentError));
    visit("tie_percent_ci_low", TieFigure(page, page.TieInterval.Low));
    visit("tie_percent_ci_high", TieFigure(page, page.TieInterval.High));
    visit("categories", page.Categories);
}

// A pair's figures: a row of the CSV combos table (the pair's positions and cards as
// first_position, second_position, first_card and second_card), an object of the JSON combo
// reports (the positions as hole_positions).
template <typename Visit>
void ForEachComboFigure(const ComboFigures& page, Visit&& visit) {
    visit("player", page.Player);
    visit("combo", page.Combo);
    visit("hole_positions", PairInHole{PairTable[page.Combo], page.Hole});
    visit("used", page.Used);
    visit("used_percent", page.UsedPercent);
    visit("won", page.Won);
    visit("won_percent", page.WonPercent);
    visit("categories", page.Categories);
}

// ---- the street report: CSV and JSON ----

// How a player's equity spreads over the next street's boards, bin by bin: in CSV two columns a
// bin (equity_0_10_percent, equity_0_10_boards, ..., equity_90_100_boards), in JSON a list of
// objects (from, to, share_percent, boards).
struct EquityBins {
    const StreetPlayer& Player;
};

// A player's figures over the next street: a row of the CSV streets table, an object of the
// JSON street report's players.
template <typename Visit>
void ForEachStreetFigure(const StreetPlayer& player, Visit&& visit) {
    visit("player", player.Player);
    visit("equity_percent", player.EquityPercent);
    visit("best_percent", player.BestPercent);
    visit("bins", EquityBins{player});
}

// The street report's own facts, and its players (JSON).
template <typename Visit>
void ForEachStreetFact(const StreetAnalysis& streets, Visit&& visit) {
    visit("street", streets.Next);
    visit("cards", streets.Cards);
    visit("every_board", streets.EveryBoard);
    visit("boards", streets.Boards);
    visit("boards_played", streets.BoardsPlayed);
    visit("exact_boards", streets.ExactBoards);
    visit("sampled_boards", streets.SampledBoards);
    visit("sampled_board_deals", streets.InnerDeals);
    visit("sampled_board_equity_se",
          streets.SampledBoards > 0 ? std::optional<double>(streets.InnerError) : std::nullopt);
    visit("players", streets.Players);
}

// The suit class of a row of the hands report, written as the range item of its hands
// ("AxAyTx"); the total row's as "total".
struct SuitClassText {
    int SuitClass;
};

// A class of a player's hands: a row of the CSV hands table, an object of a JSON hand report's
// classes (and its total).
template <typename Visit>
void ForEachHandClassFigure(const HandClassFigures& row, Visit&& visit) {
    visit("place", row.Place);
    visit("class", SuitClassText{row.SuitClass});
    visit("hands", row.Hands);
    visit("deals", row.Deals);
    visit("share_percent", row.SharePercent);
    visit("wins", row.Wins);
    visit("split_wins", row.SplitWins);
    visit("equity_percent", row.EquityPercent);
    visit("equity_percent_se", row.EquityPercentError);
    visit("equity_percent_ci_low", row.EquityInterval.Low);
    visit("equity_percent_ci_high", row.EquityInterval.High);
    visit("win_percent", row.WinPercent);
    visit("win_percent_se", row.WinPercentError);
    visit("win_percent_ci_low", row.WinInterval.Low);
    visit("win_percent_ci_high", row.WinInterval.High);
    visit("tie_percent", row.TiePercent);
    visit("tie_percent_se", row.TiePercentError);
    visit("tie_percent_ci_low", row.TieInterval.Low);
    visit("tie_percent_ci_high", row.TieInterval.High);
}

// A player's hands: an object of the JSON hand reports.
template <typename Visit>
void ForEachHandFigure(const HandFigures& page, Visit&& visit) {
    visit("player", page.Player);
    visit("range", page.Range, NullWhenEmpty{});
    visit("classes", page.Classes);
    visit("total", page.Total);
}

// ---- what a part's report is read back for: JSON ----

// The keys of the top level of a report that the reader of a part reads too.
inline constexpr const char* FormatVersionKey = "format_version";
inline constexpr const char* ProgramKey = "program";
inline constexpr const char* VersionKey = "version";
inline constexpr const char* SetupKey = "setup";
inline constexpr const char* RunKey = "run";
inline constexpr const char* ShardKey = "shard"; // of a part of a run alone

// A range as the report gives it: its text and the hands that the setup left it.
struct ReportedRange {
    std::string Text;
    std::int64_t Hands = 0;
};

struct ReportedSeat {
    int Player = 0;
    bool Active = false;
    HoleCards Hole{}; // an open position is a card of rank 0
    std::optional<ReportedRange> Range;
};

// The hand ranking that the N% items of the ranges were read by: its file as found and the
// SHA-256 of its bytes.
struct ReportedRanking {
    std::string File;
    std::string Digest;
};

// The setup that a report gives: the players at the table, every seat, the fixed community
// cards, the dead cards and the hand ranking of the N% ranges (none without one).
struct ReportedSetup {
    int Players = 0;
    OneBased<ReportedSeat, PlayerMax> Seats{};
    OneBased<Card, 5> Board{};
    std::vector<Card> Dead;
    std::optional<ReportedRanking> Ranking;
};

template <typename Ranking, typename Visit>
requires std::is_same_v<std::remove_const_t<Ranking>, ReportedRanking>
void ForEachRankingField(Ranking& ranking, Visit&& visit) {
    visit("file", ranking.File, NotEmpty{});
    visit("sha256", ranking.Digest, Sha256Text{});
}

template <typename Range, typename Visit>
requires std::is_same_v<std::remove_const_t<Range>, ReportedRange>
void ForEachRangeField(Range& range, Visit&& visit) {
    visit("text", range.Text, NotEmpty{});
    visit("hands", range.Hands, Bounds{1, HandCount});
}

template <typename Seat, typename Visit>
requires std::is_same_v<std::remove_const_t<Seat>, ReportedSeat>
void ForEachSeatField(Seat& seat, Visit&& visit) {
    visit("player", seat.Player, Place{});
    visit("active", seat.Active);
    visit("hole", seat.Hole);
    visit("range", seat.Range);
}

// The setup object: the seats are players 1 to 10 in order (`seats/0` is player 1), the cards
// of the hole and the board hold null for an open position, the dead cards are cards.
template <typename Setup, typename Visit>
requires std::is_same_v<std::remove_const_t<Setup>, ReportedSetup>
void ForEachSetupField(Setup& setup, Visit&& visit) {
    visit("players", setup.Players, Bounds{1, PlayerMax});
    visit("seats", setup.Seats);
    visit("board", setup.Board);
    visit("dead", setup.Dead);
    visit("ranking", setup.Ranking);
}

// The run object, of a run with `players` at the table. A merge reads what it checks the parts
// by: the mode, the seed and its deal stream, the threads and the plan, whether the part
// stopped short, and the results file it started from.
template <typename Facts, typename Visit>
requires std::is_same_v<std::remove_const_t<Facts>, RunFacts>
void ForEachRunFact(Facts& run, int players, Visit&& visit) {
    visit("mode", run, ModeText{});
    visit("seed", run.Seed, SeedText{ReportedSeed(run).has_value()});
    // What the seed deals depends on the deal stream; the reports of the first one did not
    // name it.
    visit("deal_stream", run.DealStream, SampledOnly{run.Exact, Bounds{1, INT32_MAX}, 1});
    visit("threads", run.Threads, Bounds{1, MaxThreads});
    visit("planned_deals", run.PlannedDeals, Bounds{0, MostDeals(run.Exact)});
    visit("deals", run.RunDeals, Bounds{0, MostDeals(run.Exact)});
    visit("target_se", run.TargetSe);
    visit("stopped_early", run.StoppedEarly);
    visit("interrupted", run.Interrupted);
    visit("loaded_file", run.LoadedFile, NullWhenEmpty{});
    visit("equity_of_run_only", run.EquityOfRunOnly);
    visit("equity_spread_of_run_only", run.EquitySpreadOfRunOnly);
    visit("ties_of_run_only", run.TiesOfRunOnly);
    // In 1/PotUnits of a pot, exact, from which the equity and the balances are worked out.
    visit("pot_shares", run.Played.PotShares, Leading{players, Bounds{0, run.RunDeals * PotUnits}});
}

// The shard object of a part of a run whose deals are at most `mostDeals`: which part, the
// whole run's plan, the results file that the run started from, and the part's totals (every
// counter of engine/run_fields.h but the balances, which a merge settles from the pot shares).
// Only these keys may stand in it: a key that this program does not know would be lost in the
// merge.
template <typename Part, typename Totals, typename Visit>
requires std::is_same_v<std::remove_const_t<Part>, PartFacts> &&
    std::is_same_v<std::remove_const_t<Totals>, RunTotals>
void ForEachPartFact(Part& part, Totals& totals, std::int64_t mostDeals, Visit&& visit) {
    visit("part", part.Part.Part, Bounds{1, MaxParts});
    visit("parts", part.Part.Parts, Bounds{1, MaxParts});
    visit("run_deals", part.RunDeals, Bounds{0, mostDeals});
    visit("block_deals", part.BlockDeals, Bounds{1, DealsLimit});
    visit("loaded_file_digest", part.FileDigest, DigestText{});
    visit("totals", totals, Bounds{0, mostDeals});
}

} // namespace varnix::batch
