// The trials screen: its geometry, the fixed parts drawn on entry, the cards of the 35 slots
// and the cursor that stands on one of them.
#pragma once

#include <cstdint>

namespace varnix {

// The card slot under the cursor, 1..35; the cursor stands on the first character of its text.
inline std::uint8_t CursorSlot = 1;

// Rows of the deals line, of the messages and of the live panel's first row, and the column of
// the deal target in the deals line; set when the screen is built.
inline std::uint8_t DealsRow = 8;
inline std::uint8_t MessageRow = 25;
inline std::uint8_t PanelTop = 20;
inline std::uint8_t TargetColumn = 42;

// Row 25: the key legend, the run's status lines and the messages.
inline constexpr int LegendRow = 25;

// ---- Geometry: players 1..5 sit left to right on the top row, players 10..6 left to right on
// the bottom row. ----

// The left column of player p's boxes (B) and their top row (T).
constexpr int PlayerLeft(int p) {
    const int j = p <= 5 ? p : 11 - p;
    return 16 * (j - 1) + 2;
}
constexpr int PlayerTop(int p) {
    return p <= 5 ? 2 : 14;
}

// The box of hole card k of player p: card 1 a short box at (B, T), card 2 a full box two rows
// lower, card 3 a full box five columns right, over card 1's right edge.
constexpr int HoleBoxLeft(int p, int k) {
    return PlayerLeft(p) + (k == 3 ? 5 : 0);
}
constexpr int HoleBoxTop(int p, int k) {
    return PlayerTop(p) + (k == 2 ? 2 : 0);
}

constexpr int BoardBoxLeft(int c) {
    return 11 * (c - 1) + 15;
}
inline constexpr int BoardBoxTop = 9;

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

// Clears the screen and draws the 35 boxes, the player labels, the deals line, the panel
// frame and the key legend; sets the slot positions and the rows above.
void BuildTrialsScreen();

// Redraws everything that depends on the setup and the totals: the deals line, the 35 cards,
// the per-player panel of players 1..5 and the "Out" marks; the cursor back on slot 1.
void RefreshAll();

// The setup (SetupHands, FixedBoard) into the 35 slots, all of them drawn.
void ShowSetupInSlots();

// The card of slot s at its text position (blanks for an empty slot); the cursor ends there.
void DrawSlot(int s);

// The cursor to CursorSlot's card text.
void PlaceCursor();

// "Out" in inverse colours at player p's mark when he is out, three blanks when he plays.
void ShowOutMark(int p);

} // namespace varnix
