#include "engine/deal_blocks.h"

#include <algorithm>

#include "engine/best_hands.h"
#include "engine/deal.h"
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
    setup.Fixed.Hands = SetupHands;
    setup.Fixed.Board = FixedBoard;
    // The places in the order in which DealHoleCards and DealBoardCards take the cards.
    int open = 0;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (!PlayerActive[p]) continue;
        for (int k = 1; k <= 3; ++k) {
            if (SetupHands[p][k].Rank == 0) {
                setup.Places[++open] = {static_cast<std::uint8_t>(p), static_cast<std::uint8_t>(k)};
            }
        }
    }
    for (int c = 1; c <= 5; ++c) {
        if (FixedBoard[c].Rank == 0) setup.Places[++open] = {0, static_cast<std::uint8_t>(c)};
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
    DrawOpenCards(deck, setup.OpenCards);
    for (int i = 1; i <= setup.OpenCards; ++i) {
        const OpenPlace place = setup.Places[i];
        Card card = deck.Cards[i];
        if (place.Player != 0) {
            dealt.Hands[place.Player][place.Position] = card;
        } else {
            card.BoardMark = MarkSet;
            dealt.Board[place.Position] = card;
        }
    }
}

namespace {

// Deals dealt before any is evaluated: their boards' rows of the pair table are fetched from
// memory while the deals before them are evaluated.
constexpr int BatchDeals = 16;

// What a block counts, in whole numbers, indexed from 0: each player's hands by pair,
// category and whether they won, and his wins by the number of winners they were shared
// with. The totals follow from these at the end of the block.
struct BlockCounts {
    std::uint32_t Hands[PlayerMax][ComboCount][CategoryCount + 1][2];
    std::uint32_t Wins[PlayerMax][PlayerMax + 1];
};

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
                                             int players, BlockCounts& counts) {
    HandStrength strength[PlayerMax];
    std::uint8_t combo[PlayerMax];
    HandStrength top = 0;
    for (int p = 0; p < players; ++p) {
        const BestHand best = BestHandOf(board, dealt.Hands[p + 1].begin());
        strength[p] = best.Strength;
        combo[p] = best.Combo;
        top = std::max(top, best.Strength);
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

void AddCounts(const BlockCounts& counts, int players, std::int64_t deals, RunTotals& run) {
    Totals& totals = run.Totals;
    CountUp(totals.DealsDone, static_cast<std::int32_t>(deals));
    const bool betting = players > 1;
    for (int p = 1; p <= players; ++p) {
        for (int q = 1; q <= ComboCount; ++q) {
            for (int h = 1; h <= CategoryCount; ++h) {
                const std::uint32_t lost = counts.Hands[p - 1][q - 1][h][0];
                const std::uint32_t won = counts.Hands[p - 1][q - 1][h][1];
                const auto all = static_cast<std::int32_t>(lost + won);
                CountUp(totals.ResultantHands[h][p], all);
                CountUp(totals.ComboResultant[p][q][h], all);
                if (!betting) continue;
                CountUp(totals.Wins[p], static_cast<std::int32_t>(won));
                CountUp(totals.Losses[p], static_cast<std::int32_t>(lost));
                CountUp(totals.WinningHands[h][p], static_cast<std::int32_t>(won));
                CountUp(totals.ComboWinning[p][q][h], static_cast<std::int32_t>(won));
            }
        }
        for (int winners = 1; winners <= PlayerMax; ++winners) {
            run.PotShares[p] += std::int64_t{counts.Wins[p - 1][winners]} * (PotUnits / winners);
        }
    }
}

} // namespace

void PlayBlock(const BlockSetup& setup, Deck& deck, std::int64_t deals, RunTotals& totals,
               DealResults* last) {
    const StrengthTables& tables = StrengthTable();
    BlockCounts counts{};
    DealtCards dealt[BatchDeals];
    PreparedBoard boards[BatchDeals];
    for (DealtCards& cards : dealt) cards = setup.Fixed;
    int lastDealt = -1;
    for (std::int64_t left = deals; left > 0;) {
        const int batch = static_cast<int>(std::min<std::int64_t>(BatchDeals, left));
        for (int i = 0; i < batch; ++i) {
            DealOpenCards(setup, deck, dealt[i]);
            PrepareBoard(dealt[i].Board, boards[i]);
            PrefetchRow(boards[i].Row);
        }
        for (int i = 0; i < batch; ++i)
            CountDeal(tables, boards[i], dealt[i], setup.Players, counts);
        left -= batch;
        lastDealt = batch - 1;
    }
    AddCounts(counts, setup.Players, deals, totals);
    if (last != nullptr && lastDealt >= 0) {
        last->WorkHands = dealt[lastDealt].Hands;
        last->Board = dealt[lastDealt].Board;
        EvaluateDeal(*last);
    }
}

} // namespace varnix
