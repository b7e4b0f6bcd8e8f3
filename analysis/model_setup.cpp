#include "analysis/model_setup.h"

#include <string>

namespace varnix {

SetupDraft DraftOfModel(const ModelSetup& model, std::string_view of) {
    SetupDraft draft;
    while (draft.Players < PlayerMax && model.PlayerActive[draft.Players + 1]) ++draft.Players;
    for (int p = 1; p <= PlayerMax; ++p) {
        SeatDraft& seat = draft.Seats[p];
        for (int k = 1; k <= 3; ++k)
            seat.Cards[static_cast<std::size_t>(k - 1)] = model.SetupHands[p][k];
        seat.Origin = "player " + std::to_string(p) + std::string(of);
    }
    for (int p = draft.Players + 2; p <= PlayerMax; ++p) {
        if (model.PlayerActive[p]) draft.DealtBeyond.push_back(p);
    }
    draft.Board = model.FixedBoard;
    draft.BoardOrigin = "the board" + std::string(of);
    return draft;
}

Outcome<DealSetup> SetupOfModel(const ModelSetup& model) {
    return BuildDealSetup(DraftOfModel(model));
}

ModelSetup ModelOfSetup(const DealSetup& setup) {
    ModelSetup model;
    for (int p = 1; p <= PlayerMax; ++p) {
        model.PlayerActive[p] = p <= setup.Players;
        for (int k = 1; k <= 3; ++k) {
            Card card = setup.Hole[p][static_cast<std::size_t>(k - 1)];
            card.BoardMark = 0;
            card.Placed = card.Rank != 0 ? MarkSet : 0;
            model.SlotCards[HoleSlot(p, k)] = card;
            model.SetupHands[p][k] = card;
        }
    }
    for (int c = 1; c <= 5; ++c) {
        Card card = setup.Board[c];
        card.BoardMark = card.Placed = card.Rank != 0 ? MarkSet : 0;
        model.SlotCards[BoardSlot + c] = card;
        model.FixedBoard[c] = card;
    }
    return model;
}

} // namespace varnix
