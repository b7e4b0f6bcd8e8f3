// The trials screen's layout: its geometry, the boxes and the deals line drawn on entry, the
// cards of the 35 slots and the cursor that stands on one of them.
#pragma once

#include <cstdint>

#include "engine/cards.h"
#include "results/slot_positions.h"

namespace varnix {

// The card slot under the cursor, 1..35; the cursor stands on the first character of its text.
inline std::uint8_t CursorSlot = 1;

// Rows of the deals line, of the messages and of the live panel's first row, and the column of
// the deal target in the deals line; set when the screen is built (BuildTrialsScreen).
inline std::uint8_t DealsRow = 8;
inline std::uint8_t MessageRow = 25;
inline std::uint8_t PanelTop = 20;
inline std::uint8_t TargetColumn = 42;

// Row 25: the key legend, the run's status lines and the messages.
inline constexpr int LegendRow = 25;

// ---- Geometry: players 1..5 sit left to right on the top row, players 10..6 left to right on
// the bottom row. ----

// Every box has its card text one column right of and one row below its top-left corner, at
// the slot positions that results files store.
constexpr int HoleBoxLeft(int p, int k) {
    return TrialsSlotPosition(HoleSlot(p, k)).X - 1;
}
constexpr int HoleBoxTop(int p, int k) {
    return TrialsSlotPosition(HoleSlot(p, k)).Y - 1;
}
constexpr int BoardBoxLeft(int c) {
    return TrialsSlotPosition(BoardSlot + c).X - 1;
}
inline constexpr int BoardBoxTop = TrialsSlotPosition(BoardSlot + 1).Y - 1;

// The left column of player p's boxes (B) and their top row (T): those of his first card.
constexpr int PlayerLeft(int p) {
    return HoleBoxLeft(p, 1);
}
constexpr int PlayerTop(int p) {
    return HoleBoxTop(p, 1);
}

// Where a player's label "#nn", his hand name and his "Out" mark are written.
constexpr int LabelColumn(int p) {
    return PlayerLeft(p) + 11;
}
constexpr int LabelRow(int p) {
    return PlayerTop(p) + 2;
}
constexpr int HandNameColumn(int p) {
    return PlayerLeft(p) - 1;
}
constexpr int HandNameRow(int p) {
    return PlayerTop(p) - 1;
}
constexpr int OutMarkColumn(int p) {
    return PlayerLeft(p) + 1;
}
constexpr int OutMarkRow(int p) {
    return PlayerTop(p) + 4;
}

// The 35 boxes and the player labels; sets the slot positions.
void DrawTableBoxes();

// The deals line: "0 deals completed.  Maximum: 2000000000" (the count only while it is 0) and
// the note on the ± keys.
void DrawDealsLine();

// The setup (SetupHands, FixedBoard) into the 35 slots, all of them drawn.
void ShowSetupInSlots();

// The card of slot s at its text position (blanks for an empty slot); the cursor ends there.
void DrawSlot(int s);

// The cursor to CursorSlot's card text.
void PlaceCursor();

// "Out" in inverse colours at player p's mark when he is out, three blanks when he plays.
void ShowOutMark(int p);

} // namespace varnix
