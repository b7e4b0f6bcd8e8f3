#include "batch/screen_card_text.h"

#include "analysis/card_list.h"
#include "engine/card_text.h"

namespace varnix::batch {

std::string ScreenCardText(const Card& card, bool unicode) {
    if (card.Rank == 0) return "";
    CardText(card.Rank, card.Suit);
    return RankText +
           (unicode ? std::string(SuitSymbol(card.Suit)) : std::string(1, SuitLetter(card.Suit)));
}

} // namespace varnix::batch
