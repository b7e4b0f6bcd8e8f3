// One Monte Carlo trial: draw every open card, find the best hands and the winners, add the
// outcome to the totals. The deals shown card by card and those of the literal evaluator
// shuffle the deck three times first and deal from the top; all others draw only the open
// cards (DrawOpenCards), which makes every deal a uniformly random completion of the fixed
// cards. A deal shows nothing: it returns what happened, and its caller decides what the
// screen shows.
#pragma once

#include <cstdint>

#include "engine/deal_results.h"
#include "engine/deck.h"
#include "engine/game_data.h"

namespace varnix {

// ---- On instances of their own: no screen, no global writes; the setup (SetupHands,
// FixedBoard, PlayerActive, PlayerCount) is only read. ----

// Each active player's open hole positions (Rank 0 in results.WorkHands, copied from
// SetupHands) take the next cards of the deck, players in order 1..10, positions 1..3.
void DealHoleCards(Deck& deck, DealResults& results);

// results.Board := FixedBoard, each open position taking the next card with BoardMark set.
void DealBoardCards(Deck& deck, DealResults& results);

// The cards a deal of the current setup deals: the open hole positions of every active
// player and the open community positions.
int OpenCardCount();

// One whole deal with the fast evaluator: DealsDone + 1, DrawOpenCards, the setup's hole
// cards, DealHoleCards, DealBoardCards, EvaluateDeal, TallyDeal; the best hands are not kept.
// The deal limit is the caller's.
void PlayDealOn(Deck& deck, DealResults& results, Totals& totals);

// ---- On the game's instances: GameDeck, GameResults, GameTotals and the community slots. ----

// What a deal on the game's instances works out beside the totals, for what its caller shows
// of it.
enum class DealDetail : std::uint8_t {
    // The totals alone: the best hands are left until something reads them (KeepBestHands).
    TotalsOnly,
    // The best hands kept in WorkHands as well.
    BestHands,
    // Everything that a deal shown card by card needs: the deck shuffled three times and dealt
    // from the top, the dealt hole cards put into their slots too, the best hands kept and the
    // hands named (HandNames).
    EveryCard,
};

// One deal, unless DealsDone has reached DealsTarget: then nothing is dealt or changed. True
// when a deal was played, false at the deal limit; what the screen shows of either is the
// caller's. Without EveryCard the open cards are drawn (DrawOpenCards).
bool PlayDeal(DealDetail detail = DealDetail::TotalsOnly);

// A deal with three shuffles and the literal evaluator (SelectBestHands), the best hands kept:
// the reference that PlayDeal with EveryCard must match card for card. With EveryCard the dealt
// hole cards go into their slots and the hands are named as well.
bool PlayDealLiteral(DealDetail detail = DealDetail::TotalsOnly);

// DealHoleCards and DealBoardCards on GameDeck and GameResults. The community slots 31..35 of
// CardSlots receive the deal's board; with EveryCard the dealt hole cards go into their slots
// as well.
void DealHoleCards(DealDetail detail);
void DealBoardCards();

// TallyDeal of GameResults into GameTotals.
void TallyDeal();

} // namespace varnix
