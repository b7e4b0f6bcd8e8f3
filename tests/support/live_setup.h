// The setup value of the engine's live model, for the tests that set a setup up the way the
// trials screen does (tests/support/engine_setup.h) and play it through the analysis: the
// players and fixed cards that the run synchronised, the dealable part of GameDeck as the deck
// (a card that a test took out of it is dead), and the range seats that the test gives.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "analysis/block_setup.h"
#include "analysis/model_setup.h"
#include "engine/deck.h"
#include "engine/game_data.h"

namespace varnix::test {

inline DealSetup LiveDealSetup(std::vector<RangeSeat> ranges = {}) {
    auto built = SetupOfModel({PlayerActive, SetupHands, FixedBoard, {}});
    if (!built) {
        ADD_FAILURE() << "the live setup is refused: " << built.Reason;
        return {};
    }
    DealSetup setup = std::move(*built);
    setup.Deck.clear();
    for (int i = 1; i <= DeckSize; ++i)
        setup.Deck.push_back({DeckCards[i].Rank, DeckCards[i].Suit, 0, 0});
    std::ranges::sort(setup.Deck, {}, [](const Card& card) { return CardCode(card); });
    for (const RangeSeat& seat : ranges) {
        setup.Hole[seat.Player] = {};
        setup.Ranges.push_back(seat);
    }
    std::ranges::sort(setup.Ranges, {}, &RangeSeat::Player);
    return setup;
}

inline BlockSetup LiveBlockSetup(std::vector<RangeSeat> ranges = {}) {
    return ReadBlockSetup(LiveDealSetup(std::move(ranges)));
}

// A sampled run of the live setup, its balances settled for PlayerCount players.
inline RunTotals LiveSampleRun(RunPlan plan, std::uint64_t seed, const ProgressFunction& progress) {
    plan.Players = PlayerCount;
    return SampleRun(LiveBlockSetup(), plan, seed, progress);
}

} // namespace varnix::test
