// Cards written as the screens write them, for the text reports.
#pragma once

#include <string>

#include "engine/cards.h"

namespace varnix::batch {

// The card as the screens write it, rank then suit: "A♠", "10♥"; with letters for the suits
// ("As", "10h") when the character set has no suit symbols; "" for no card.
std::string ScreenCardText(const Card& card, bool unicode);

} // namespace varnix::batch
