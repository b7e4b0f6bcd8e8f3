// The opening notice: 49 cards of a freshly shuffled deck fanned in seven rows on the table,
// a box with the title and the rights notice over the lower right part, and a prompt for a
// key. Building it also builds and shuffles the deck that the trials deal from.
#pragma once

#include <string_view>

namespace varnix {

// Shown once at start-up; returns after a key.
void ShowOpeningNotice();

// One card, 8 columns by 6 rows, with its top-left corner at (column, row): face down its
// back is shaded; face up the rank and the suit stand at the left of its first interior row
// (red suits in AttrAccent) on a blank face.
void DrawCard(int row, int column, std::string_view rankText, std::string_view suitText,
              bool faceUp);

} // namespace varnix
