// Random deals of a setup value in blocks (engine/deal_blocks.h): the blocks' form of the setup,
// and a sampled run of it on threads.
#pragma once

#include <cstdint>

#include "analysis/deal_setup.h"
#include "analysis/stop_token.h"
#include "engine/deal_blocks.h"
#include "engine/parallel_run.h"

namespace varnix {

// The fixed cards of the setup by slot, open slots empty.
DealtCards FixedCards(const DealSetup& setup);

// The setup as the blocks deal it: its deck in card code order, its fixed cards, the slots of
// its open positions in dealing order (players 1 .. Players and those of DealtBeyond, hole
// positions 1..3, then the community positions), and the range players' hands.
BlockSetup ReadBlockSetup(const DealSetup& setup);

// The most deals that a thread plays before it looks whether the run is to stop: a block of a
// setup without ranges at once, and fewer where ranges that share cards draw their hands again
// and again, so that every piece costs about as many draws as a block without them. `clean` of
// `draws` trial draws gave a deal (DrawsWithoutCollision).
std::int64_t SampledPieceDeals(std::int64_t clean, std::int64_t draws);

// Random deals of the blocks' setup: each block is PlayBlock on BlockDeck(setup, seed, block
// number), played in pieces of `pieceDeals`; between them a stop gives the block up
// (BlockGivenUp). The progress function tells the run to stop at a block's end.
RunTotals SampleRun(const BlockSetup& setup, const RunPlan& plan, std::uint64_t seed,
                    const ProgressFunction& progress, StopToken stop = {},
                    std::int64_t pieceDeals = DefaultBlockDeals);

} // namespace varnix
