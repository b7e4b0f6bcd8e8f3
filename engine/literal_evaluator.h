// The hand evaluator in its literal form: bubble sort, the classification chain, the tie-break
// comparison and the first-best winner search, working on the global arrays. It defines the
// results that the fast evaluator (engine/best_hands.h) must reproduce, and the tests hold
// the two against each other.
#pragma once

#include <cstdint>

#include "engine/cards.h"

namespace varnix {

// The hand of WorkHands[p] with its cards ordered by Rank, highest first; equal ranks keep
// their order.
inline OneBased<FiveCardHand, PlayerMax> SortedHands;
// Scores[BestPlayer].Value during a winner search.
inline std::int16_t BestValue;

// SortedHands[p] := WorkHands[p], bubble-sorted by rank.
void SortHand(int p);
// Scores[p] from SortedHands[p].
void ClassifyHand(int p);
// SortHand and ClassifyHand for p = 1, 2, ... while PlayerActive[p].
void EvaluateAll();
// Of two players with equal Value: a or b, whichever holds the better hand; 0 for a tie.
int CompareHands(int a, int b);
// HandNames[p] := the CategoryLabels entry of Scores[p], for p = 1, 2, ... while active. The
// fast evaluator's deals name the hands with it as well.
void NameHands();
// Whether a winner search names the hands (NameHands) as well, as the deals shown card by
// card need.
enum class HandNaming : std::uint8_t { Unnamed, Named };
// BestPlayer, WinnerFlags, WinnerCount over the active players; NameHands when Named.
void PickWinners(HandNaming naming = HandNaming::Unnamed);
// Each active player's best of thirty hands into WorkHands[p], BestCombo[p], then the winners.
// The hole cards are read from WorkHands, the board from CardSlots[31..35]. Every winner search
// on the way names the hands when Named.
void SelectBestHands(HandNaming naming = HandNaming::Unnamed);

} // namespace varnix
