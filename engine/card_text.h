// A card as the screens and printouts write it: rank "2".."10", "J", "Q", "K", "A" and the
// suit as its code-page-437 glyph.
#pragma once

#include <cstdint>
#include <string>

namespace varnix {

inline std::string RankText;
inline std::string SuitText;

// Sets RankText and SuitText; a rank or suit outside the codes leaves its text as it was.
void CardText(std::uint8_t rank, std::uint8_t suit);

} // namespace varnix
