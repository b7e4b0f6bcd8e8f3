// One Monte Carlo trial: draw every open card, find the best hands and the winners, add the
// outcome to the totals. The deals of display mode 1 and of the literal evaluator shuffle the
// deck three times first and deal from the top; all others draw only the open cards
// (DrawOpenCards), which makes every deal a uniformly random completion of the fixed cards.
#pragma once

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

// ---- On the game's instance, with the screen through ScreenHooks. ----

// One deal, or at the deal limit the message "Maximum deals completed. Clear totals!" and
// StopRun. True when a deal was played. In display mode 1 the deck is shuffled three times;
// in the other modes the open cards are drawn. In display modes 1 to 3 the best hands are
// kept in WorkHands (KeepBestHands), in mode 4 only where something reads them.
bool PlayDeal();

// A deal with three shuffles and the literal evaluator (SelectBestHands): the reference that
// PlayDeal in display mode 1 must match card for card.
bool PlayDealLiteral();

// DealHoleCards and DealBoardCards on GameDeck and GameResults. The community slots 31..35 of
// CardSlots receive the deal's board; in display mode 1 the dealt hole cards go into their
// slots as well, and every dealt card is drawn.
void DealHoleCards();
void DealBoardCards();

// TallyDeal of GameResults into GameTotals.
void TallyDeal();

} // namespace varnix
