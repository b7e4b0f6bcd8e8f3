#include "engine/deal_blocks.h"

#include <algorithm>
#include <bit>

#include "engine/best_hands.h"
#include "engine/deal_counts.h"

namespace varnix {

std::uint64_t BlockSeed(std::uint64_t seed, std::int64_t block) {
    // The multiplier is odd, so different block numbers give different products modulo 2^64 and
    // hence different states. Adding 1 keeps block 0 from starting at the bare run seed.
    std::uint64_t state = seed ^ (0xD1B54A32D192ED03u * static_cast<std::uint64_t>(block + 1));
    return SplitMix64(state);
}

Deck BlockDeck(const BlockSetup& setup, std::uint64_t seed, std::int64_t block) {
    Deck deck = setup.Deck;
    SeedRandom(deck.Random, BlockSeed(seed, block));
    return deck;
}

void DealOpenCards(const BlockSetup& setup, Deck& deck, DealtCards& dealt) {
    DrawOpenCards(deck, setup.OpenCards,
                  [&](int i, const Card& card) { dealt[setup.Places[i]] = card; });
}

namespace {

// A hand of range player r, drawn uniformly from his hands.
const RangeHand& DrawnHand(const BlockSetup& setup, int r, RandomGenerator& random) {
    const BlockRange& range = setup.Ranges[static_cast<std::size_t>(r)];
    // DrawUniform counts from 1, the offset from 0: for a range with First 40 and 25 hands, a draw
    // of 25 gives index 64, its last hand.
    const auto drawn = static_cast<std::uint32_t>(DrawUniform(random, range.Draw) - 1);
    return setup.RangeHands[range.First + drawn];
}

} // namespace

RangeDealer::RangeDealer(const Deck& deck) : Where{} {
    for (int i = 1; i <= deck.Size; ++i) {
        // Cards behind deck.Size keep position 0, so Deal relies on range hands made up of
        // dealable cards.
        Where[static_cast<std::size_t>(CardCode(deck.Cards[i]))] = static_cast<std::uint8_t>(i);
    }
}

// Swaps two deck positions and updates Where with them; a swap that bypassed this would make later
// lookups move the wrong card. Equal positions leave both unchanged.
void RangeDealer::Exchange(Deck& deck, int i, int j) {
    const Card card = deck.Cards[i];
    deck.Cards[i] = deck.Cards[j];
    deck.Cards[j] = card;
    Where[static_cast<std::size_t>(CardCode(deck.Cards[i]))] = static_cast<std::uint8_t>(i);
    Where[static_cast<std::size_t>(CardCode(card))] = static_cast<std::uint8_t>(j);
}

void RangeDealer::Deal(const BlockSetup& setup, Deck& deck, DealtCards& dealt) {
    RandomGenerator random = deck.Random;
    const RangeHand* chosen[PlayerMax];
    for (int r = 0; r < setup.RangeCount;) {
        chosen[r] = &DrawnHand(setup, r, random);
        bool shared = false;
        for (int earlier = 0; earlier < r; ++earlier) {
            shared = shared || (chosen[earlier]->Codes & chosen[r]->Codes) != 0;
        }
        r = shared ? 0 : r + 1; // a card twice: the whole draw again
    }
    // The range hands go behind the cards left, and the open cards are drawn from those.
    int left = deck.Size;
    for (int r = 0; r < setup.RangeCount; ++r) {
        const int slot = setup.Ranges[static_cast<std::size_t>(r)].Slot;
        for (int k = 0; k < 3; ++k) {
            const Card& card = chosen[r]->Cards[static_cast<std::size_t>(k)];
            Exchange(deck, Where[static_cast<std::size_t>(CardCode(card))], left--);
            dealt[slot + k] = card;
        }
    }
    DrawFisherYates(random, left, setup.OpenCards, [&](int i, int j) {
        Exchange(deck, i, j);
        dealt[setup.Places[i]] = deck.Cards[i];
    });
    deck.Random = random;
    deck.Pos = 1;
}

// The result shows how often Deal has to start over: 800 of 1000 draws without a clash mean about
// 1.25 draws for each deal.
std::int64_t DrawsWithoutCollision(const BlockSetup& setup, std::uint64_t seed,
                                   std::int64_t draws) {
    RandomGenerator random{};
    SeedRandom(random, seed);
    std::int64_t clean = 0;
    for (std::int64_t d = 0; d < draws; ++d) {
        std::uint64_t used = 0;
        bool shared = false;
        for (int r = 0; r < setup.RangeCount; ++r) {
            const std::uint64_t codes = DrawnHand(setup, r, random).Codes;
            shared = shared || (used & codes) != 0;
            used |= codes;
        }
        clean += shared ? 0 : 1;
    }
    return clean;
}

deal_loop::LoopSetup LoopSetupOf(const BlockSetup& setup, int dealable) {
    using namespace deal_loop;
    LoopSetup loop{};
    for (int s = 1; s <= SlotCount; ++s) {
        const Card& card = setup.Fixed[s];
        loop.Fixed[static_cast<std::size_t>(s)] = card.Rank == 0 ? 0 : LoopCardOf(card);
    }
    loop.OpenCards = setup.OpenCards;
    for (int i = 1; i <= setup.OpenCards; ++i)
        loop.Places[static_cast<std::size_t>(i)] = setup.Places[i];
    loop.Players = setup.Players;
    loop.Dealable = dealable;
    loop.Words = DrawWords(setup.OpenCards);
    for (int k = 0; k < loop.Words; ++k) loop.Products[static_cast<std::size_t>(k)] = 1;
    for (int i = 0; i < setup.OpenCards; ++i) {
        const int range = DrawRange(dealable, i);
        loop.Ranges[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(range);
        loop.Products[static_cast<std::size_t>(i % loop.Words)] *=
            static_cast<std::uint64_t>(range);
    }
    return loop;
}

void PlayBlock(const BlockSetup& setup, Deck& deck, std::int64_t deals, RunTotals& totals,
               DealResults* last) {
    deal_loop::BlockCounts counts{};
    // The class counts of the players tallied, one after the other, in a table of the block's
    // own, added to the totals at its end.
    std::vector<deal_loop::ClassCounts> classes(
        static_cast<std::size_t>(std::popcount(setup.ClassPlayers)));
    for (int p = 1, next = 0; p <= setup.Players; ++p) {
        if ((setup.ClassPlayers >> (p - 1) & 1) != 0) {
            counts.Classes[static_cast<std::size_t>(p - 1)] =
                &classes[static_cast<std::size_t>(next++)];
        }
    }
    DealtCards cards;
    PlayDealParts<DealPart::Tally>(setup, deck, deals, counts, last != nullptr ? &cards : nullptr);
    deal_loop::AddBlockCounts(counts, setup.Players, deals, totals);
    for (int p = 1; p <= setup.Players; ++p) {
        if (const deal_loop::ClassCounts* tally = counts.Classes[static_cast<std::size_t>(p - 1)]) {
            deal_loop::AddClassCounts(*tally, HandClassTally(totals, p));
        }
    }
    if (last != nullptr && deals > 0) {
        last->WorkHands = {};
        for (int p = 1; p <= PlayerMax; ++p) {
            for (int k = 1; k <= 3; ++k) last->WorkHands[p][k] = cards[HoleSlot(p, k)];
        }
        for (int c = 1; c <= 5; ++c) {
            last->Board[c] = cards[BoardSlot + c];
            last->Board[c].BoardMark = MarkSet;
        }
        EvaluateDeal(*last);
    }
}

} // namespace varnix
