// The one-line field editor of every typed entry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/keys.h"

namespace varnix {

// How EditLine types letters: as they are typed, or a..z as A..Z.
enum class LetterCase : std::uint8_t { AsTyped, Upper };

// Edits a field of MaxLen (1..80) reverse cells from column X of row Y (window positions),
// starting from Initial (at most 80 characters), in overwrite mode with the cursor in the
// first cell. Keys in Allowed are typed (a..z as A..Z with LetterCase::Upper); Del, Left, Right,
// Backspace, Ctrl+Y, Home, End and Ins edit; the first key that is in Terminators after its
// editing ends the input and is returned in LastKey. Backspace in Terminators ends the input
// only in the first cell. The cursor's position and shape are put back; CurrentAttr stays
// AttrReverse. The result is cut to 80 characters.
std::string EditLine(int X, int Y, int MaxLen, std::string_view Initial, LetterCase letterCase,
                     const KeySet& Allowed, const KeySet& Terminators, std::uint8_t& LastKey);

} // namespace varnix
