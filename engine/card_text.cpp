/*
 * Turns card codes into the shared strings RankText and SuitText: the suit code itself becomes the
 * glyph character, while the rank indexes a table whose entry 0 is a blank.
 */
#include "engine/card_text.h"

#include <string_view>

#include "engine/cards.h"

namespace varnix {

namespace {

constexpr std::string_view RankTexts[] = {" ", "2", "3",  "4", "5", "6", "7",
                                          "8", "9", "10", "J", "Q", "K", "A"};

} // namespace

void CardText(std::uint8_t rank, std::uint8_t suit) {
    if (suit >= SuitHearts && suit <= SuitSpades) {
        SuitText.assign(1, static_cast<char>(suit));
    } else if (suit == 0) {
        SuitText.assign(1, ' ');
    }
    if (rank <= RankAce) RankText.assign(RankTexts[rank]);
}

} // namespace varnix
