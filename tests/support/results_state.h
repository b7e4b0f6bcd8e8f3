// A results state with a distinct value in every field, as a file of this program holds it (the
// counts keeping the rules of play: a player's pairs add up to him, his winning hands to his
// wins), and the bytes of a state's record, as a results file holds them.
#pragma once

#include <string>

#include "results/results_record.h"

namespace varnix::testing {

inline ResultsState RichResultsState() {
    ResultsState state{};
    for (int p = 1; p <= PlayerMax; ++p) {
        state.PlayerActive[p] = p <= 7;
        state.Losses[p] = 2000 + p;
        state.Balance[p] = (p - 5.5) * 0.75; // summing to 0, as play leaves them
        state.ReservedCounts[p] = 3000 + p;
        for (int h = 1; h <= CategoryCount; ++h) {
            for (int q = 1; q <= ComboCount; ++q) {
                state.ComboWinning[p][q][h] = 100000 * p + 1000 * q + h;
                state.ComboResultant[p][q][h] = 200000 * p + 1000 * q + h;
                state.WinningHands[h][p] += state.ComboWinning[p][q][h];
                state.ResultantHands[h][p] += state.ComboResultant[p][q][h];
            }
            state.Wins[p] += state.WinningHands[h][p];
        }
    }
    for (int s = 1; s <= SlotCount; ++s) {
        state.CardSlots[s].X = static_cast<std::uint8_t>(2 * s);
        state.CardSlots[s].Y = static_cast<std::uint8_t>(1 + s % 25);
    }
    const Card aceOfSpades{RankAce, SuitSpades, 0, MarkSet};
    const Card tenOfHearts{RankTen, SuitHearts, 0, MarkSet};
    const Card twoOfClubs{1, SuitClubs, MarkSet, MarkSet};
    state.CardSlots[HoleSlot(1, 1)].Card = aceOfSpades;
    state.CardSlots[HoleSlot(3, 2)].Card = tenOfHearts;
    state.CardSlots[BoardSlot + 4].Card = twoOfClubs;
    state.SetupHands[1][1] = aceOfSpades;
    state.SetupHands[3][2] = tenOfHearts;
    state.FixedBoard[4] = twoOfClubs;
    state.DealsDone = 123456789;
    state.DealsMax = DealsLimit;
    state.DealsTarget = 200000000;
    return state;
}

inline std::string RecordBytes(const ResultsState& state) {
    const ResultsRecord record = EncodeResultsRecord(state);
    // Built from the iterators, so zero bytes within the record are kept.
    return std::string(record.begin(), record.end());
}

} // namespace varnix::testing
