// One Monte Carlo trial: shuffle, deal every open card, find the best hands and the winners,
// add the outcome to the totals.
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

// One whole deal with the fast evaluator: DealsDone + 1, three shuffles, the setup's hole
// cards, DealHoleCards, DealBoardCards, EvaluateDeal, TallyDeal. The deal limit is the
// caller's.
void PlayDealOn(Deck& deck, DealResults& results, Totals& totals);

// ---- On the game's instance, with the screen through ScreenHooks. ----

// One deal, or at the deal limit the message "Maximum deals completed. Clear totals!" and
// StopRun. True when a deal was played.
bool PlayDeal();

// The same deal with the literal evaluator (SelectBestHands): the reference that PlayDeal
// must match card for card.
bool PlayDealLiteral();

// DealHoleCards and DealBoardCards on GameDeck and GameResults. The community slots 31..35 of
// CardSlots receive the deal's board; in display mode 1 the dealt hole cards go into their
// slots as well, and every dealt card is drawn.
void DealHoleCards();
void DealBoardCards();

// TallyDeal of GameResults into GameTotals.
void TallyDeal();

} // namespace varnix
