// The state of the report browser: what it shows, kept from one visit of the reports to the
// next for the whole run, and what it works out afresh on every entry.
#pragma once

#include <cstdint>

#include "engine/cards.h"

namespace varnix {

// 3-CARD: one report per player; 2-OF-3: one report per hole-card pair of the player.
enum class ReportModes : std::uint8_t { ThreeCard, TwoOfThree };

// Kept between visits; never stored in results files, not reset with the totals.
inline ReportModes ReportMode = ReportModes::ThreeCard;
inline std::uint8_t ReportPlayer = 1; // 1..10
inline std::uint8_t ReportCombo = 1;  // 1..3, an index into PairTable

// Worked out on every entry: the deals in which each player's hand was evaluated.
inline OneBased<std::int32_t, PlayerMax> PlayerDeals;

// Set on every entry: the backdrop colour, and the same with a bright white foreground.
inline std::uint8_t ReportColour = 0x20;
inline std::uint8_t ReportHighlight = 0x2F;

// True while the browser runs; Esc clears it.
inline bool Browsing = false;

} // namespace varnix
