// The check marks of single step: the five cards of a player's best hand marked in the last
// face column of their boxes, blinking, with the mark and the colour of the reports' marks.
#pragma once

#include <cstdint>

#include "reports/card_boxes.h" // CheckMark, CheckMarkAttr

namespace varnix {

// Whether single step shows the marks; kept between runs.
inline bool MarkOn = true;
// The player whose best hand is marked, and the player whose marks were drawn last.
inline std::uint8_t MarkedPlayer = 1;
inline std::uint8_t PrevMarked = 1;

// A mark in each of player p's hole boxes and each community box whose card is one of the
// five cards of his best hand (WorkHands[p]).
void DrawMarks(int p);

// Blanks where player p's marks may stand.
void EraseMarks(int p);

} // namespace varnix
