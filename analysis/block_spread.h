// The spread between the blocks of an exact run, for the errors of a run stopped before its end.
// An exact run plays the blocks of its enumeration in an order shuffled by its seed, so the
// blocks played when it stops are a sample of its blocks, drawn without putting back; a figure
// of the deals played (wins over deals) is then a ratio estimate of the whole enumeration's,
// whose standard error follows from how far the blocks' own ratios lie from it. The blocks
// differ in their deals (positions where nothing is dealt, classes of the suit symmetry), which
// the ratio estimate weighs; the sample's share of the blocks shrinks the error, to 0 when every
// block was played.
#pragma once

#include <array>
#include <cstdint>

#include "engine/cards.h"
#include "engine/tally.h"

namespace varnix {

// The counts of a player whose spread is kept, each over the deals.
enum class SpreadFigure : std::uint8_t {
    Wins,      // Win %
    SplitWins, // Tie %
    PotShares, // Equity %, in pots
};
inline constexpr int SpreadFigureCount = 3;

// Running means of a block's deals and of one count, and the sums of squares and products of
// their distances from them (updated as Welford's, so that the long sums lose nothing to
// cancellation).
struct SpreadMoments {
    double MeanCount = 0;
    double CountSquares = 0;  // sum of (count - mean)^2
    double DealsProducts = 0; // sum of (deals - mean) (count - mean)
};

struct BlockSpread {
    std::int64_t Blocks = 0;    // added
    std::int64_t RunBlocks = 0; // of the run (its part's stretch of the enumeration)
    double MeanDeals = 0;
    double DealsSquares = 0;
    std::array<OneBased<SpreadMoments, PlayerMax>, SpreadFigureCount> Figures{};
};

// Adds a block, given the run's totals before it and after it.
void AddBlock(BlockSpread& spread, const RunTotals& before, const RunTotals& after);

// The standard error of the player's count per deal over the blocks added (a fraction: 0.01 is
// one point of a per cent; pot shares in pots), as an estimate of the run's whole stretch; not
// a number below two blocks.
double SpreadError(const BlockSpread& spread, SpreadFigure figure, int player);

} // namespace varnix
