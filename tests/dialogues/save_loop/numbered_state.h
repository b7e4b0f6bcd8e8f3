// The results states of the kill test: state k differs from state k + 1 in every part of the
// record, so that a file made of pieces of two saves cannot pass for either of them. Each
// state is one that play could have made (no count above the deals done), so that it loads.
#pragma once

#include <cstdint>

#include "results/results_record.h"
#include "results/slot_positions.h"

namespace varnix::testing {

inline ResultsState NumberedState(std::int32_t k) {
    ResultsState state{};
    for (int p = 1; p <= PlayerMax; ++p) {
        state.PlayerActive[p] = p <= 1 + k % PlayerMax;
        state.Wins[p] = k + p;
        state.Losses[p] = 2 * k + p;
        state.Balance[p] = (k * 0.5 + 1) * (p - 5.5); // summing to 0
        for (int h = 1; h <= CategoryCount; ++h) {
            state.WinningHands[h][p] = k + 10 * h + p;
            state.ResultantHands[h][p] = 3 * k + 10 * h + p;
            for (int q = 1; q <= ComboCount; ++q) {
                state.ComboWinning[p][q][h] = k + 100 * q + h;
                state.ComboResultant[p][q][h] = 5 * k + 100 * q + h;
            }
        }
    }
    for (int s = 1; s <= SlotCount; ++s) {
        state.CardSlots[s].X = TrialsSlotPosition(s).X;
        state.CardSlots[s].Y = TrialsSlotPosition(s).Y;
    }
    state.DealsDone = 6 * k + 400;
    state.DealsMax = DealsLimit;
    state.DealsTarget = DealsLimit - k;
    return state;
}

// The k of a numbered state.
inline std::int32_t StateNumberOf(const ResultsState& state) {
    return DealsLimit - state.DealsTarget;
}

} // namespace varnix::testing
