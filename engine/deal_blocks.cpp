#include "engine/deal_blocks.h"

#include <algorithm>

#include "engine/best_hands.h"
#include "engine/deal.h"
#include "engine/deal_counts.h"
#include "engine/game_data.h"

namespace varnix {

BlockSetup ReadBlockSetup() {
    BlockSetup setup{};
    setup.Deck = GameDeck;
    std::sort(setup.Deck.Cards.begin(), setup.Deck.Cards.begin() + setup.Deck.Size,
              [](const Card& a, const Card& b) {
                  return a.Suit != b.Suit ? a.Suit < b.Suit : a.Rank < b.Rank;
              });
    setup.Deck.Pos = 1;
    for (int p = 1; p <= PlayerMax; ++p) {
        for (int k = 1; k <= 3; ++k) setup.Fixed[HoleSlot(p, k)] = SetupHands[p][k];
    }
    for (int c = 1; c <= 5; ++c) setup.Fixed[BoardSlot + c] = FixedBoard[c];
    // The slots in the order in which DealHoleCards and DealBoardCards take the cards.
    int open = 0;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (!PlayerActive[p]) continue;
        for (int k = 1; k <= 3; ++k) {
            if (SetupHands[p][k].Rank == 0) {
                setup.Places[++open] = static_cast<std::uint8_t>(HoleSlot(p, k));
            }
        }
    }
    for (int c = 1; c <= 5; ++c) {
        if (FixedBoard[c].Rank == 0)
            setup.Places[++open] = static_cast<std::uint8_t>(BoardSlot + c);
    }
    setup.OpenCards = open;
    setup.Players = PlayerCount;
    return setup;
}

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

} // namespace

void PlayBlock(const BlockSetup& setup, Deck& deck, std::int64_t deals, RunTotals& totals,
               DealResults* last) {
    const StrengthTables& tables = StrengthTable();
    DealCounts counts{};
    DealtCards dealt[BatchDeals];
    PreparedBoard boards[BatchDeals];
    for (DealtCards& cards : dealt) cards = setup.Fixed;
    int lastDealt = -1;
    for (std::int64_t left = deals; left > 0;) {
        const int batch = static_cast<int>(std::min<std::int64_t>(BatchDeals, left));
        for (int i = 0; i < batch; ++i) {
            DealOpenCards(setup, deck, dealt[i]);
            PrepareBoard(&dealt[i][BoardSlot + 1], boards[i]);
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
        last->WorkHands = SetupHands;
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
