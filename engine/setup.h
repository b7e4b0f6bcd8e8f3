// Carrying the user's cards into the engine, the defaults, and counting the players.
#pragma once

namespace varnix {

// SetupHands from slots 1..30: DeckSize back to 52, the fixed hole cards out of the dealable
// part. Call before SyncBoardCards, which keeps DeckSize as this leaves it.
void SyncHoleCards();

// FixedBoard from slots 31..35, with their BoardMark set; the fixed community cards out of the
// dealable part.
void SyncBoardCards();

// Zeroes the totals and the figures derived from them; ReservedCounts, DealsTarget and the
// setup stay.
void ClearTotals();

// The start-up state of the engine: no totals, ten players, no cards, the largest deal target.
// The screens reset their own start-up fields themselves.
void ResetDefaults();

// PlayerCount := the active players counted from player 1 up to the first inactive one.
void CountPlayers();

} // namespace varnix
