// The one-line field editor of every typed entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/keys.h"

namespace varnix {

// How EditLine types letters: as they are typed, or a..z as A..Z.
enum class LetterCase : std::uint8_t { AsTyped, Upper };

// Edits a field of maxLen (1..80) reverse cells from column x of row y (window positions),
// starting from initial (at most 80 characters), in overwrite mode with the cursor in the
// first cell. Keys in allowed are typed (a..z as A..Z with LetterCase::Upper); Del, Left, Right,
// Backspace, Ctrl+Y, Home, End and Ins edit; the first key that is in terminators after its
// editing ends the input and is returned in lastKey. Backspace in terminators ends the input
// only in the first cell. The cursor's position and shape are put back; CurrentAttr stays
// AttrReverse. The result is cut to 80 characters.
std::string EditLine(int x, int y, int maxLen, std::string_view initial, LetterCase letterCase,
                     const KeySet& allowed, const KeySet& terminators, std::uint8_t& lastKey);

} // namespace varnix
