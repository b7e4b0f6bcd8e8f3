#include "engine/deal_blocks.h"

#include <algorithm>

#include "engine/best_hands.h"
#include "engine/deal_counts.h"

namespace varnix {

std::uint64_t BlockSeed(std::uint64_t seed, std::int64_t block) {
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
    const auto drawn = static_cast<std::uint32_t>(DrawUniform(random, range.Draw) - 1);
    return setup.RangeHands[range.First + drawn];
}

} // namespace

RangeDealer::RangeDealer(const Deck& deck) : Where{} {
    for (int i = 1; i <= deck.Size; ++i) {
        Where[static_cast<std::size_t>(CardCode(deck.Cards[i]))] = static_cast<std::uint8_t>(i);
    }
}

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

namespace {

// Deals dealt before any is evaluated: their boards' rows of the pair table are fetched from
// memory while the deals before them are evaluated.
constexpr int BatchDeals = 16;

void PrefetchRow(const HandStrength* row) {
    const char* bytes = reinterpret_cast<const char*>(row);
    // A row of 91 entries spans at most four cache lines.
    __builtin_prefetch(bytes);
    __builtin_prefetch(bytes + 64);
    __builtin_prefetch(bytes + 128);
    __builtin_prefetch(bytes + sizeof(HandStrength) * PairPatterns - 1);
}

// The best hands and the winners of one deal, counted.
[[gnu::always_inline]] inline void CountDeal(const StrengthTables& tables,
                                             const PreparedBoard& board, const DealtCards& dealt,
                                             int players, DealCounts& counts) {
    HandStrength strength[PlayerMax];
    std::uint8_t combo[PlayerMax];
    HandStrength top = 0;
    const auto evaluate = [&]<bool MayFlush>() {
        for (int p = 0; p < players; ++p) {
            const BestHand best = BestHandOf<MayFlush>(board, &dealt[HoleSlot(p + 1, 1)]);
            strength[p] = best.Strength;
            combo[p] = best.Combo;
            top = std::max(top, best.Strength);
        }
    };
    // Most boards allow no flush; their players are evaluated without looking for one.
    if (board.FlushTriples == 0) {
        evaluate.template operator()<false>();
    } else {
        evaluate.template operator()<true>();
    }
    const bool betting = players > 1;
    int winners = 0;
    for (int p = 0; p < players; ++p) winners += strength[p] == top ? 1 : 0;
    for (int p = 0; p < players; ++p) {
        const int won = betting && strength[p] == top ? 1 : 0;
        ++counts.Hands[p][combo[p] - 1][tables.Categories[strength[p]]][won];
        counts.Wins[p][winners] += static_cast<std::uint32_t>(won);
    }
}

// The deals of a block, each dealt by deal(cards).
template <typename Deal>
void PlayDeals(const BlockSetup& setup, std::int64_t deals, RunTotals& totals, DealResults* last,
               Deal deal) {
    const StrengthTables& tables = StrengthTable();
    DealCounts counts{};
    DealtCards dealt[BatchDeals];
    PreparedBoard boards[BatchDeals];
    for (DealtCards& cards : dealt) cards = setup.Fixed;
    int lastDealt = -1;
    for (std::int64_t left = deals; left > 0;) {
        const int batch = static_cast<int>(std::min<std::int64_t>(BatchDeals, left));
        for (int i = 0; i < batch; ++i) {
            deal(dealt[i]);
            PrepareBoard(tables, &dealt[i][BoardSlot + 1], boards[i]);
            PrefetchRow(boards[i].Row);
        }
        for (int i = 0; i < batch; ++i)
            CountDeal(tables, boards[i], dealt[i], setup.Players, counts);
        left -= batch;
        lastDealt = batch - 1;
    }
    AddDealCounts(counts, setup.Players, deals, totals);
    if (last != nullptr && lastDealt >= 0) {
        const DealtCards& cards = dealt[lastDealt];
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

} // namespace

void PlayBlock(const BlockSetup& setup, Deck& deck, std::int64_t deals, RunTotals& totals,
               DealResults* last) {
    if (setup.RangeCount == 0) {
        PlayDeals(setup, deals, totals, last,
                  [&](DealtCards& dealt) { DealOpenCards(setup, deck, dealt); });
    } else {
        RangeDealer dealer(deck);
        PlayDeals(setup, deals, totals, last,
                  [&](DealtCards& dealt) { dealer.Deal(setup, deck, dealt); });
    }
}

} // namespace varnix
