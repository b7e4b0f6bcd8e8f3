#include "analysis/block_setup.h"

#include <algorithm>

namespace varnix {

DealtCards FixedCards(const DealSetup& setup) {
    DealtCards fixed{};
    for (int p = 1; p <= PlayerMax; ++p) {
        for (int k = 1; k <= 3; ++k) fixed[HoleSlot(p, k)] = setup.Hole[p][k - 1];
    }
    for (int c = 1; c <= 5; ++c) fixed[BoardSlot + c] = setup.Board[c];
    return fixed;
}

BlockSetup ReadBlockSetup(const DealSetup& setup) {
    BlockSetup blocks{};
    // The deck: the dealable cards at the front in card code order, the others behind them.
    int size = 0;
    for (const Card& card : setup.Deck) blocks.Deck.Cards[++size] = card;
    blocks.Deck.Size = static_cast<std::uint8_t>(size);
    blocks.Deck.Pos = 1;
    int behind = size;
    for (int code = 0; code < CardCodeCount; ++code) {
        const Card card = CardOfCode(code);
        if (std::ranges::none_of(setup.Deck, [&](const Card& c) { return SameCard(c, card); }))
            blocks.Deck.Cards[++behind] = card;
    }
    blocks.Fixed = FixedCards(setup);
    for (const RangeSeat& seat : setup.Ranges) {
        BlockRange& range = blocks.Ranges[static_cast<std::size_t>(blocks.RangeCount++)];
        range.Slot = static_cast<std::uint8_t>(HoleSlot(seat.Player, 1));
        range.First = static_cast<std::uint32_t>(blocks.RangeHands.size());
        range.Draw = MakeUniformRange(static_cast<std::uint32_t>(seat.Hands.size()));
        for (HandIndex hand : seat.Hands)
            blocks.RangeHands.push_back({CardsOfHand(hand), CodesOf(hand)});
    }
    // The slots in the order in which the deals take the cards, but those of the range players.
    int open = 0;
    for (int p = 1; p <= PlayerMax; ++p) {
        const bool dealt = p <= setup.Players || std::ranges::count(setup.DealtBeyond, p) != 0;
        if (!dealt || RangeOf(setup, p) != nullptr) continue;
        for (int k = 1; k <= 3; ++k) {
            if (setup.Hole[p][k - 1].Rank == 0)
                blocks.Places[++open] = static_cast<std::uint8_t>(HoleSlot(p, k));
        }
    }
    for (int c = 1; c <= 5; ++c) {
        if (setup.Board[c].Rank == 0)
            blocks.Places[++open] = static_cast<std::uint8_t>(BoardSlot + c);
    }
    blocks.OpenCards = open;
    blocks.Players = setup.Players;
    return blocks;
}

std::int64_t SampledPieceDeals(std::int64_t clean, std::int64_t draws) {
    if (clean <= 0 || clean >= draws) return DefaultBlockDeals;
    const std::int64_t deals = DefaultBlockDeals * clean / draws;
    return std::clamp<std::int64_t>(deals, 16, DefaultBlockDeals);
}

RunTotals SampleRun(const BlockSetup& setup, const RunPlan& plan, std::uint64_t seed,
                    const ProgressFunction& progress, StopToken stop, std::int64_t pieceDeals) {
    const BlockFunction play = [&](int, const RunBlock& block, RunTotals& totals) {
        Deck deck = BlockDeck(setup, seed, block.Number);
        for (std::int64_t done = 0; done < block.Count; done += pieceDeals) {
            if (done > 0 && stop.StopRequested()) throw BlockGivenUp{};
            PlayBlock(setup, deck, std::min(pieceDeals, block.Count - done), totals);
        }
    };
    return ParallelRun(plan, play, progress);
}

} // namespace varnix
