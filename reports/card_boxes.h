// The lower left of the report screen: three overlapping card boxes with the report
// player's hole cards, the check marks of the combo shown in 2-OF-3 mode, and that combo's
// usage lines (row 13 and the marked-cards lines of rows 15 to 17).
#pragma once

#include <cstdint>

#include "console/card_box.h"
#include "engine/cards.h"

namespace varnix {

// Hearts and diamonds are red, clubs and spades black.
constexpr bool IsRedCard(const Card& card) {
    return card.Suit == SuitHearts || card.Suit == SuitDiamonds;
}

// The check mark in the last face column of a card box: here on the two hole cards of a combo,
// on the trials screen on the cards of a best hand in single step.
inline constexpr std::uint8_t CheckMark = 251;

// The marks blink yellow on light grey on a colour display (0xFE), and blink in AttrReverse
// without colours.
std::uint8_t CheckMarkAttr();

// The box of hole card k: its top-left corner, whether it is full (four rows) or partial
// (the top edge and one face row). The card is written in the box's first face cell, the
// check mark three cells to the right of it.
struct CardBoxPlace {
    int Left;
    int Top;
    CardBoxHeight Height;

    constexpr int TextCol() const { return Left + 1; }
    constexpr int TextRow() const { return Top + 1; }
    constexpr int MarkCol() const { return Left + 4; }
};

// Drawn in this order, so box 3 covers the right edge of box 1 and box 2 lies below it.
inline constexpr OneBased<CardBoxPlace, 3> CardBoxPlaces{
    {{3, 14, CardBoxHeight::Short}, {3, 16, CardBoxHeight::Full}, {8, 14, CardBoxHeight::Full}}};

// The three empty boxes; CurrentAttr is AttrPlain afterwards.
void DrawCardBoxes();

// ReportPlayer's hole cards in the boxes (blanks for a card dealt at random); removes the
// check marks.
void ShowHoleCards();

// The blinking check marks on the two hole cards of ReportCombo.
void ShowComboMarks();

// How often ReportCombo made the player's best hand and how many of his wins it made: the
// totals on row 13 under the two count columns, and the lines of rows 15 to 17.
void DrawComboUsage();

// Blanks row 13 and rows 14 to 17 from column 15, where DrawComboUsage writes.
void ClearComboUsage();

} // namespace varnix
