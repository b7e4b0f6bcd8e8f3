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

#include <array>
#include <cstdint>
#include <vector>

#include "engine/deal_loop.h"
#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/tally.h"
#include "engine/three_card_hands.h"

namespace varnix {

// The cards of one deal by slot: HoleSlot(p, k) holds hole card k of player p, BoardSlot + c
// community card c.
using DealtCards = OneBased<Card, SlotCount>;

// A hand of a range as the blocks deal it: its cards in the order they are held
// (CardsOfHand), and the bits of their codes.
struct RangeHand {
    HandCards Cards;
    std::uint64_t Codes;
};

// A range player: his first slot, and his hands in BlockSetup::RangeHands.
struct BlockRange {
    std::uint8_t Slot; // HoleSlot(player, 1)
    std::uint32_t First;
    UniformRange Draw; // 1 .. his hands
};

// A setup as the blocks deal it, made once for a run from the setup value (ReadBlockSetup,
// analysis/block_setup.h).
struct BlockSetup {
    varnix::Deck Deck; // the dealable cards in suit-major order, then the fixed ones
    DealtCards Fixed;  // the fixed hole and community cards, open slots empty
    int OpenCards;     // the open positions but those of the range players
    OneBased<std::uint8_t, SlotCount> Places; // the slots of the open cards in dealing order
    int Players;                              // at the table: 1 .. Players
    // The range players, and their hands one after the other.
    int RangeCount;
    std::array<BlockRange, PlayerMax> Ranges;
    std::vector<RangeHand> RangeHands;
    // The players whose hands are tallied by suit class (RunTotals::HandClasses): bit p - 1 for
    // player p.
    unsigned ClassPlayers;
};

// The seed of block `block`'s generator in a run with this seed.
std::uint64_t BlockSeed(std::uint64_t seed, std::int64_t block);

// The deck that block `block` deals from: the setup's deck, its generator seeded with
// BlockSeed(seed, block).
Deck BlockDeck(const BlockSetup& setup, std::uint64_t seed, std::int64_t block);

// One deal's cards: the open cards drawn from the deck (DrawOpenCards) go to their slots in
// `dealt`, as they stand in the deck (no BoardMark); the fixed cards of `dealt` stay as they
// are. For a setup without range players.
void DealOpenCards(const BlockSetup& setup, Deck& deck, DealtCards& dealt);

// The dealer of a setup with range players. Every deal that gives no card twice is equally
// likely: each range player's hand is drawn uniformly from his hands, and when two of them
// share a card the whole draw is thrown away and drawn again (drawing in player order from the
// cards the earlier players left would favour the first player's range); then the open cards
// are drawn, by DrawOpenCards' partial Fisher-Yates draw, from the cards that the range hands
// left. A draw of the range hands has the same chance whichever it is, and so has a draw of the
// open cards from the cards left, whose number is the same after any draw of the range hands:
// so every deal has the same chance.
class RangeDealer {
public:
    // For a deck with the setup's dealable cards, in any order.
    explicit RangeDealer(const Deck& deck);

    // One deal's cards into `dealt`, as DealOpenCards puts them.
    void Deal(const BlockSetup& setup, Deck& deck, DealtCards& dealt);

private:
    std::array<std::uint8_t, CardCodeCount> Where; // the deck position of each dealable card

    void Exchange(Deck& deck, int i, int j);
};

// Of `draws` draws of the range players' hands from a generator seeded with `seed`, how many
// give no card twice: what share of the drawn deals survives.
std::int64_t DrawsWithoutCollision(const BlockSetup& setup, std::uint64_t seed, std::int64_t draws);

// Plays `deals` deals (at most DealsLimit) from the deck and adds them to the totals; the
// balances are left alone. With `last`, the results of the last deal go there, as EvaluateDeal
// leaves them (community cards with BoardMark set). Allocates nothing but the hand classes of
// the totals where the setup tallies them and they are not yet there, and reads nothing but its
// arguments.
// Playing a block in pieces on the same deck, PlayBlock after PlayBlock, deals the same deals
// and adds the same totals as playing it at once: the runs do so to heed a stop within a block.
void PlayBlock(const BlockSetup& setup, Deck& deck, std::int64_t deals, RunTotals& totals,
               DealResults* last = nullptr);

// The setup as the deal loop takes it, its open cards drawn from `dealable` cards.
deal_loop::LoopSetup LoopSetupOf(const BlockSetup& setup, int dealable);

namespace deal_loop {

// PlayDealParts for a setup without range players: the open cards dealt by DealBatch.
template <DealPart Last>
std::uint64_t PlayOpenDeals(const BlockSetup& blocks, Deck& deck, std::int64_t deals,
                            BlockCounts& counts, DealtCards* lastDealt) {
    const LoopSetup setup = LoopSetupOf(blocks, deck.Size);
    LoopDeck loopDeck = MakeLoopDeck(deck);
    Batch batch;
    int lastBatch = 0;
    std::uint64_t check = 0;
    WithConstant<0, DrawWords(SlotCount)>(setup.Words, [&]<int Words>() {
        check = PlayBatches<Last>(setup, deals, counts, batch, lastBatch, [&](Batch& dealt, int n) {
            DealBatch<Words>(setup, loopDeck, n, dealt);
        });
    });
    StoreLoopDeck(loopDeck, deck);
    if (lastDealt != nullptr && lastBatch > 0) {
        const auto& slots = batch.Slots[static_cast<std::size_t>(lastBatch - 1)];
        *lastDealt = blocks.Fixed;
        for (int i = 1; i <= setup.OpenCards; ++i) {
            const int slot = blocks.Places[i];
            (*lastDealt)[slot] = loopDeck.CardOf[slots[static_cast<std::size_t>(slot)]];
        }
    }
    return check;
}

// PlayDealParts for a setup with range players: each deal dealt by the range dealer, its cards
// then put in the loop's form.
template <DealPart Last>
std::uint64_t PlayRangeDeals(const BlockSetup& blocks, Deck& deck, std::int64_t deals,
                             BlockCounts& counts, DealtCards* lastDealt) {
    const LoopSetup setup = LoopSetupOf(blocks, deck.Size - 3 * blocks.RangeCount);
    RangeDealer dealer(deck);
    DealtCards dealt = blocks.Fixed;
    Batch batch;
    int lastBatch = 0;
    const std::uint64_t check =
        PlayBatches<Last>(setup, deals, counts, batch, lastBatch, [&](Batch& cards, int n) {
            for (int d = 0; d < n; ++d) {
                dealer.Deal(blocks, deck, dealt);
                auto& slots = cards.Slots[static_cast<std::size_t>(d)];
                for (int s = 1; s <= SlotCount; ++s) {
                    const Card& card = dealt[s];
                    slots[static_cast<std::size_t>(s)] = card.Rank == 0 ? 0 : LoopCardOf(card);
                }
            }
        });
    if (lastDealt != nullptr && lastBatch > 0) *lastDealt = dealt;
    return check;
}

} // namespace deal_loop

// Plays `deals` deals from the deck up to the part `Last`, counting them into `counts` when the
// tally is played: PlayBlock's loop, stopped after a part for the benchmarks that measure what
// each costs. The cards of the last deal go to `lastDealt` when it is given (the fixed ones as
// in setup.Fixed). Returns the sum of what the last part played worked out.
template <DealPart Last>
std::uint64_t PlayDealParts(const BlockSetup& blocks, Deck& deck, std::int64_t deals,
                            deal_loop::BlockCounts& counts, DealtCards* lastDealt = nullptr) {
    return blocks.RangeCount == 0
               ? deal_loop::PlayOpenDeals<Last>(blocks, deck, deals, counts, lastDealt)
               : deal_loop::PlayRangeDeals<Last>(blocks, deck, deals, counts, lastDealt);
}

} // namespace varnix
