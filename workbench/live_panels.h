// The live result panels of the trials screen (rows 20 to 24): the per-player panel, five
// players at a time, and the resultant-hands panel of one player; the hand names above the
// players' cards and the deal count of the deals line.
#pragma once

#include <cstdint>

#include "engine/game_data.h"
#include "workbench/direction.h"

namespace varnix {

inline constexpr std::uint8_t PlayerPanel = 1;
inline constexpr std::uint8_t HandsPanel = 2;

// 1: the per-player panel; 2: the resultant-hands panel.
inline std::uint8_t PanelMode = PlayerPanel;
// The players of the per-player panel: 1 = players 1..5, 2 = players 6..10.
inline std::uint8_t PanelGroup = 1;
// The player of the resultant-hands panel.
inline std::uint8_t PanelPlayer = 1;

// Display modes 3 and 4 write the figures that they leave out after a deal when the deal count
// reaches a multiple of this.
inline constexpr int FiguresEvery = 50;

// Whether DealsDone, on its way up from shownDeals, reached a multiple of FiguresEvery; after
// one deal, whether DealsDone is a multiple.
inline bool FiguresDueSince(std::int64_t shownDeals) {
    // Counts of 32 bits lifted by a multiple of FiguresEvery that makes them positive: their
    // quotients are theirs rounded down, plus the same number.
    constexpr std::int64_t Lift = std::int64_t{FiguresEvery} << 32;
    return (DealsDone + Lift) / FiguresEvery != (shownDeals + Lift) / FiguresEvery;
}

// How much of the panel a call writes: what a deal of the display mode changed, during a run,
// or the whole panel.
enum class PanelRefresh : std::uint8_t { AfterDeal, Full };

// The figures of player p start at this column: players 1..5 from the left, players 10..6
// from the left, like the bottom row of boxes.
constexpr int PanelColumn(int p) {
    return p <= 5 ? 6 + 16 * (p - 1) : 70 - 16 * (p - 6);
}

// Clears the panel rows and writes the labels W, L, %, O, $ and the headers of PanelGroup.
void DrawPlayerPanel();

// The figures of PanelGroup's players, up to the first player who is out: everything when Full;
// after a deal, those of the display mode: DealtCards also shows the hand names, DealtCards and
// Figures write the count that the deal changed and the real figures, Counts the count and
// every 50th deal the real figures, EveryFiftieth everything (every 50th deal: the caller
// decides when).
void ShowPlayerPanel(PanelRefresh refresh);

// Blanks player p's figures, with whatever a wider figure left in the gap after them, when the
// per-player panel shows his group: a player who leaves the table takes his figures with him.
void ClearPlayerFigures(int p);

// Clears the panel rows and writes the nine category labels, "Player #" and "Resultant hands".
void DrawHandsPanel();

// PanelPlayer's nine counts, with their percentages when Full, and after a deal in display
// modes 1 and 2 and when DealsDone is a multiple of FiguresEvery.
void ShowHandsPanel(PanelRefresh refresh);

// The panel's figures written in full: ShowPlayerPanel(Full) or ShowHandsPanel(Full).
void ShowPanelInFull();

// The ± keys: players 1-5, players 6-10, the resultant hands of players 1..PlayerCount, and
// round again; backward the other way. After a deal (during a run) a resultant-hands panel of
// another player waits for the next deal to show its figures.
void ChangeDetails(Direction direction, PanelRefresh refresh);

// HandNames of the players from player 1 up to the first who is out, the winners in reverse.
void ShowHandNames();

// No winners, every hand name blank, shown.
void ClearHandNames();

// DealsDone right-aligned in columns 3 to 12 of the deals line.
void ShowDealsDone();

} // namespace varnix
