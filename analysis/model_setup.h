// The trials screen's setup as its model holds it, and the setup value of it: the documented
// names (PlayerActive, SetupHands, FixedBoard, the slots' cards) are the screen's model, kept by
// the screens and the results file, and the analysis reads a setup value built from them here.
// Nothing here reads the model's globals: a caller hands over their values (the trials screen
// its live state, varnix-batch the state of a results file) and takes them back.
#pragma once

#include <string_view>

#include "analysis/deal_setup.h"
#include "engine/cards.h"

namespace varnix {

struct ModelSetup {
    OneBased<bool, PlayerMax> PlayerActive{};
    OneBased<FiveCardHand, PlayerMax> SetupHands{}; // positions 1..3 of each player
    OneBased<Card, 5> FixedBoard{};
    // The cards of the 35 slots as the card picker places them (Placed set) and the run's
    // synchronisation marks them (BoardMark set on the community cards), as a saved file holds
    // them; set by ModelOfSetup, not read by DraftOfModel.
    OneBased<Card, SlotCount> SlotCards{};
};

// The model's setup as a draft: the players counted from player 1 up to the first inactive one,
// each player's fixed cards named "player P<of>" and the board "the board<of>" in messages
// (`of` is " of FILE" for a file, or "").
SetupDraft DraftOfModel(const ModelSetup& model, std::string_view of = "");

// The setup of the trials screen's model: DraftOfModel built (it is refused only when the
// model holds a card twice).
Outcome<DealSetup> SetupOfModel(const ModelSetup& model);

// The other way: the model of a setup, for a results file to save. Players 1 .. Players take
// part; a range player's cards and the dead cards have no place in it.
ModelSetup ModelOfSetup(const DealSetup& setup);

} // namespace varnix
