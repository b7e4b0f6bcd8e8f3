// Random deals in blocks: the deal loop of sampled runs (varnix-batch, display mode 4 on
// threads, the benchmarks). A block is a number of deals played one after the other from a
// deck of its own, whose generator is seeded from the run's seed and the block's number, so
// the deals of a block depend on nothing else: not on the thread that plays it, nor on the
// blocks played before.
//
// The deals are those of PlayDealOn from the same deck, card for card: the open cards drawn
// by DrawOpenCards, the same best hands, winners and totals. They are only played faster: a
// few deals at a time, so that the table lookups of one deal overlap those of the next, and
// counted into whole-number totals whose balances are settled at the end (SettleBalances).
#pragma once

#include <cstdint>

#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/tally.h"

namespace varnix {

// The cards of one deal by slot: HoleSlot(p, k) holds hole card k of player p, BoardSlot + c
// community card c.
using DealtCards = OneBased<Card, SlotCount>;

// The current setup as the blocks deal it, read once for a run.
struct BlockSetup {
    varnix::Deck Deck; // the dealable cards in suit-major order, then the fixed ones
    DealtCards Fixed;  // SetupHands and FixedBoard: the fixed cards, open slots empty
    int OpenCards;     // OpenCardCount()
    OneBased<std::uint8_t, SlotCount> Places; // the slots of the open cards in dealing order
    int Players;                              // PlayerCount
};

// From the setup, which the caller has synchronised and counted (SyncHoleCards,
// SyncBoardCards, CountPlayers) and leaves alone while the blocks are played.
BlockSetup ReadBlockSetup();

// The seed of block `block`'s generator in a run with this seed.
std::uint64_t BlockSeed(std::uint64_t seed, std::int64_t block);

// The deck that block `block` deals from: the setup's deck, its generator seeded with
// BlockSeed(seed, block).
Deck BlockDeck(const BlockSetup& setup, std::uint64_t seed, std::int64_t block);

// One deal's cards: the open cards drawn from the deck (DrawOpenCards) go to their slots in
// `dealt`, as they stand in the deck (no BoardMark); the fixed cards of `dealt` stay as they
// are.
void DealOpenCards(const BlockSetup& setup, Deck& deck, DealtCards& dealt);

// Plays `deals` deals (at most DealsLimit) from the deck and adds them to the totals; the
// balances are left alone. With `last`, the results of the last deal go there, as EvaluateDeal
// leaves them (community cards with BoardMark set). Allocates nothing.
void PlayBlock(const BlockSetup& setup, Deck& deck, std::int64_t deals, RunTotals& totals,
               DealResults* last = nullptr);

} // namespace varnix
