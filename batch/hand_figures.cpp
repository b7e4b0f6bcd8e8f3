// The figures of the hands report: each class of a dealt player's hands from his tally of
// hand classes (RunTotals::HandClasses).
#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/block_spread.h"
#include "batch/report_figures.h"
#include "engine/figures.h"
#include "engine/three_card_hands.h"

namespace varnix::batch {
namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// What a player's deals with hands of a class, or of any class, added up to.
struct ClassCounts {
    std::int64_t Deals = 0;
    std::int64_t Wins = 0;
    std::int64_t SplitWins = 0;
    std::int64_t Shares = 0;  // in 1/PotUnits of a pot
    std::int64_t Squares = 0; // in 1/SquaredPotUnits
};

ClassCounts CountsOfClass(const std::int64_t* outcomes) {
    ClassCounts counts;
    for (int winners = 0; winners < OutcomeCount; ++winners) {
        const std::int64_t deals = outcomes[winners];
        counts.Deals += deals;
        if (winners == 0) continue;
        const std::int64_t share = PotUnits / winners;
        counts.Wins += deals;
        counts.SplitWins += winners > 1 ? deals : 0;
        counts.Shares += deals * share;
        counts.Squares += deals * share * share;
    }
    return counts;
}

void Add(ClassCounts& into, const ClassCounts& from) {
    into.Deals += from.Deals;
    into.Wins += from.Wins;
    into.SplitWins += from.SplitWins;
    into.Shares += from.Shares;
    into.Squares += from.Squares;
}

// How the deals of a run were played, for the errors of its figures.
enum class Played : std::uint8_t {
    Sampled,  // at random: the errors of the deals' spread
    Exact,    // every deal once: no error, the figure itself for its interval
    Estimate, // blocks of an exact run, stopped: only the spread between them tells an error,
              // which the totals keep for the players' own figures alone
};

// The figures of `counts` out of the player's `deals`, with their errors as the run was
// played: none that mean anything with one player, and no figure at all for a class that the
// run did not deal him.
HandClassFigures ClassFigures(const ClassCounts& counts, std::int64_t deals, int players,
                              Played played) {
    HandClassFigures row{};
    row.Deals = counts.Deals;
    row.Wins = counts.Wins;
    row.SplitWins = counts.SplitWins;
    row.SharePercent = PercentOf(counts.Deals, deals);
    if (counts.Deals == 0) {
        row.EquityPercent = row.WinPercent = row.TiePercent = NaN;
        row.EquityPercentError = row.WinPercentError = row.TiePercentError = NaN;
        row.EquityInterval = row.WinInterval = row.TieInterval = {NaN, NaN};
        return row;
    }
    const bool betting = players > 1;
    row.EquityPercent = betting ? static_cast<double>(counts.Shares) / PotUnits /
                                      static_cast<double>(counts.Deals) * 100
                                : 0;
    row.WinPercent = betting ? PercentOf(counts.Wins, counts.Deals) : 0;
    row.TiePercent = PercentOf(counts.SplitWins, counts.Deals);
    if (!betting) {
        row.EquityInterval = row.WinInterval = row.TieInterval = {NaN, NaN};
    } else if (played == Played::Estimate) {
        row.EquityPercentError = row.WinPercentError = row.TiePercentError = NaN;
        row.EquityInterval = row.WinInterval = row.TieInterval = {NaN, NaN};
    } else if (played == Played::Exact) {
        row.EquityInterval = {row.EquityPercent, row.EquityPercent};
        row.WinInterval = {row.WinPercent, row.WinPercent};
        row.TieInterval = {row.TiePercent, row.TiePercent};
    } else {
        row.EquityPercentError =
            EquityPercentError(counts.Shares, counts.Squares, counts.Deals, counts.Deals);
        row.EquityInterval = ShareInterval(row.EquityPercent, row.EquityPercentError, counts.Deals);
        row.WinPercentError = WinPercentError(counts.Wins, counts.Deals);
        row.WinInterval = ShareInterval(row.WinPercent, row.WinPercentError, counts.Deals);
        row.TiePercentError = WinPercentError(counts.SplitWins, counts.Deals);
        row.TieInterval = ShareInterval(row.TiePercent, row.TiePercentError, counts.Deals);
    }
    return row;
}

// The total row of an estimate has the errors of the player's own figures, from the spread
// between the blocks.
void SetSpreadErrors(const RunFacts& run, int p, HandClassFigures& total) {
    const auto spread = [&](SpreadFigure figure) {
        return 100 * SpreadError(run.Spread, figure, p);
    };
    total.EquityPercentError = spread(SpreadFigure::PotShares);
    total.WinPercentError = spread(SpreadFigure::Wins);
    total.TiePercentError = spread(SpreadFigure::SplitWins);
    total.EquityInterval =
        ShareInterval(total.EquityPercent, total.EquityPercentError, total.Deals);
    total.WinInterval = ShareInterval(total.WinPercent, total.WinPercentError, total.Deals);
    total.TieInterval = ShareInterval(total.TiePercent, total.TiePercentError, total.Deals);
}

HandFigures HandPage(const DealSetup& setup, const RunFacts& run, int p) {
    const Played played = run.Estimate ? Played::Estimate
                          : run.Exact  ? Played::Exact
                                       : Played::Sampled;
    HandFigures page;
    page.Player = p;
    if (const RangeSeat* seat = RangeOf(setup, p)) page.Range = seat->Text;
    std::vector<std::int64_t> hands(SuitClassCount);
    for (HandIndex hand : HandsOfPlayer(setup, p))
        ++hands[static_cast<std::size_t>(SuitClassOf(hand))];
    const std::int64_t* outcomes = run.Played.HandClasses[p].data();
    ClassCounts total;
    std::vector<ClassCounts> byClass(SuitClassCount);
    for (int c = 0; c < SuitClassCount; ++c) {
        byClass[static_cast<std::size_t>(c)] = CountsOfClass(outcomes + c * OutcomeCount);
        Add(total, byClass[static_cast<std::size_t>(c)]);
    }
    for (int c = 0; c < SuitClassCount; ++c) {
        const auto at = static_cast<std::size_t>(c);
        if (hands[at] == 0) continue;
        HandClassFigures row = ClassFigures(byClass[at], total.Deals, setup.Players, played);
        row.SuitClass = c;
        row.Hands = hands[at];
        page.Classes.push_back(row);
    }
    // Best first; a class not dealt has no figure and goes last, classes stay in order among
    // equals.
    std::ranges::stable_sort(
        page.Classes, [](const HandClassFigures& a, const HandClassFigures& b) {
            return !std::isnan(a.EquityPercent) &&
                   (std::isnan(b.EquityPercent) || a.EquityPercent > b.EquityPercent);
        });
    for (std::size_t i = 0; i < page.Classes.size(); ++i) {
        page.Classes[i].Place = static_cast<int>(i) + 1;
    }
    page.Total = ClassFigures(total, total.Deals, setup.Players, played);
    page.Total.SuitClass = -1;
    if (played == Played::Estimate && setup.Players > 1) SetSpreadErrors(run, p, page.Total);
    for (const HandClassFigures& row : page.Classes) page.Total.Hands += row.Hands;
    return page;
}

} // namespace

std::vector<HandFigures> HandFiguresOf(const DealSetup& setup, const RunFacts& run) {
    std::vector<HandFigures> pages;
    for (int p = 1; p <= setup.Players; ++p) {
        if (!run.Played.HandClasses[p].empty()) pages.push_back(HandPage(setup, run, p));
    }
    return pages;
}

} // namespace varnix::batch
