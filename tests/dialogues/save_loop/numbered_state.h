// The results states of the kill test: state k differs from state k + 1 in every part of the
// record, so that a file made of pieces of two saves cannot pass for either of them. Each
// state is one that play could have made (no count above the deals done, a player's pairs adding
// up to his counts and his winning hands to his wins), so that it loads.
#pragma once

#include <cstdint>

#include "results/results_record.h"
#include "results/slot_positions.h"

namespace varnix::testing {

inline ResultsState NumberedState(std::int32_t k) {
    ResultsState state{};
    for (int p = 1; p <= PlayerMax; ++p) {
        state.PlayerActive[p] = p <= 1 + k % PlayerMax;
        state.Losses[p] = 2 * k + p;
        state.Balance[p] = (k * 0.5 + 1) * (p - 5.5); // summing to 0
        for (int h = 1; h <= CategoryCount; ++h) {
            for (int q = 1; q <= ComboCount; ++q) {
                state.ComboWinning[p][q][h] = k + 100 * q + h + p;
                state.ComboResultant[p][q][h] = 5 * k + 100 * q + h + 2 * p;
                state.WinningHands[h][p] += state.ComboWinning[p][q][h];
                state.ResultantHands[h][p] += state.ComboResultant[p][q][h];
            }
            state.Wins[p] += state.WinningHands[h][p];
        }
    }
    for (int s = 1; s <= SlotCount; ++s) {
        state.CardSlots[s].X = TrialsSlotPosition(s).X;
        state.CardSlots[s].Y = TrialsSlotPosition(s).Y;
    }
    state.DealsDone = 150 * k + 7000; // above every player's hands made
    state.DealsMax = DealsLimit;
    state.DealsTarget = DealsLimit - k;
    return state;
}

// The k of a numbered state.
inline std::int32_t StateNumberOf(const ResultsState& state) {
    return DealsLimit - state.DealsTarget;
}

} // namespace varnix::testing
