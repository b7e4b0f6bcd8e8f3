// Exact enumeration: every consistent way of dealing the current setup, each once. The open
// community positions take every set of the cards left (the order of the community cards
// changes no total), each range player every hand of his range, and each player with open hole
// positions every set of the cards left for them: a hand is a set of cards, dealt into the
// player's open positions in held order (CardsOfHand: the highest rank first), so that his pair
// totals tell his pairs apart by rank. Deals that would give a card twice are not dealt.
//
// Where a change of suits leaves the setup as it is (the fixed and dead cards and the ranges
// do not tell the suits apart), the deals that it maps on each other count alike, and only the
// first of each such class is played, counted as many times as the class has deals; a player's
// pair totals are counted as the deals of the class hold his cards (SuitChange).
//
// The enumeration is a row of positions 0 .. Positions - 1: each position is a deal, the first
// deal of a class of deals, or nothing (a card twice, or not first in its class). Positions are
// ordered board by board, the boards in a fixed order, then by the range players' hands, then
// by the open players' cards. Any part first .. first + count - 1 of the row can be played
// apart, and the totals of parts that cover the row once add up to those of the whole.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/deal_setup.h"
#include "analysis/stop_token.h"
#include "analysis/suit_symmetry.h"
#include "engine/parallel_run.h"

namespace varnix {

// Exact runs of more deals are refused: at a few hundred million deals a second, 10^11 deals
// take minutes.
constexpr std::int64_t ExactDealsLimit = 100000000000;

struct ExactCount {
    std::string Text;                  // the deals in decimal, however large; "" when they
                                       // were counted only as far as past ExactDealsLimit
    std::optional<std::int64_t> Deals; // the same, when at most ExactDealsLimit
    // The ranges share so many cards that the row of positions would be too long to walk,
    // however few of them are deals.
    bool Crowded = false;
};

// The deals of the setup.
ExactCount ExactDealCount(const DealSetup& setup);

// The changes of suits that keep the setup: its fixed hole cards (of every seat) card by card,
// its fixed community cards, its deck and each range as a set; the identity first.
std::vector<SuitChange> SetupSymmetries(const DealSetup& setup);

struct ExactSetup;

// Positions First .. First + Count - 1 of the row, numbered from 0.
struct PositionRange {
    std::int64_t First = 0;
    std::int64_t Count = 0;
};

// The enumeration of the setup, read once; its deals must be at most ExactDealsLimit.
// `suitSymmetry` false plays every deal, as the tests compare. With `handClasses` the hands of
// the players with a range or open hole positions are tallied by suit class too
// (RunTotals::HandClasses).
class ExactEnumeration {
public:
    explicit ExactEnumeration(const DealSetup& setup, bool suitSymmetry = true,
                              bool handClasses = false);
    ~ExactEnumeration();
    ExactEnumeration(const ExactEnumeration&) = delete;
    ExactEnumeration& operator=(const ExactEnumeration&) = delete;

    std::int64_t Positions() const;
    // How many changes of suits the enumeration uses, the identity included.
    int Symmetries() const;

    // Adds the deals of the positions to `totals`; the balances are left alone. May be called
    // on several threads at once.
    void Play(PositionRange positions, RunTotals& totals) const;

    // The deals that the positions hold, counted without playing them.
    std::int64_t DealsIn(PositionRange positions) const;

    // The players at the table, whose balances the totals settle.
    int Players() const;

private:
    std::unique_ptr<const ExactSetup> Setup;
};

// Positions in a block of an exact run of the enumeration's `positions`, the same for each of
// its parts: about a sixteen-thousandth of them, so that every thread has blocks to take and a
// stop comes soon, but from 2^16 to 2^22, so that the threads do not wait on the one that adds
// the blocks up, nor start a walk again for every few deals.
std::int64_t ExactBlockPositions(std::int64_t positions);

// Plays the positions of `stretch` (the whole row without it) on `threads` threads, in blocks
// of ExactBlockPositions, the progress function as for ParallelRun (its deals are positions); a
// block is played in pieces of at most ExactPiecePositions, between which a stop gives it up. The
// blocks are played and added in an order shuffled by `orderSeed` (ShuffledBlocks), so that
// those added when the run stops are a random sample of them; the totals of a whole run are the
// same in any order. The balances come out of the pot shares of the setup's players, so that
// they do not depend on the order in which the threads' totals are added.
RunTotals ExactRun(const ExactEnumeration& enumeration, int threads,
                   const ProgressFunction& progress,
                   std::optional<PositionRange> stretch = std::nullopt, StopToken stop = {},
                   std::uint64_t orderSeed = 0);

// The blocks 0 .. blocks - 1 in the order that a run of this seed plays them: every order
// equally likely (a Fisher-Yates shuffle by the deals' generator), the same for the same seed.
std::vector<std::int64_t> ShuffledBlocks(std::int64_t blocks, std::uint64_t seed);

// The most positions that a thread plays before it looks whether the run is to stop: a few
// milliseconds of work, so that a stop is heeded within a tenth of a second.
constexpr std::int64_t ExactPiecePositions = 1 << 18;

} // namespace varnix
