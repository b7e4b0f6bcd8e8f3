/*
 * Plays one deal in a fixed order: order the deck, copy SetupHands into WorkHands, fill the open
 * hole cards, then the board, evaluate and tally. Both dealing steps continue from deck.Pos, so
 * swapping them would give the same deck other hands. The overloads without a deck run the same
 * steps on the game's instances and also copy dealt cards into CardSlots for display.
 */
#include "engine/deal.h"

#include "engine/best_hands.h"
#include "engine/literal_evaluator.h"
#include "engine/tally.h"

namespace varnix {

void DealHoleCards(Deck& deck, DealResults& results) {
    // The deal position stays in a local while cards are written: card stores could otherwise
    // alias it and force it through memory on every card.
    int pos = deck.Pos;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (!PlayerActive[p]) continue;
        for (int k = 1; k <= 3; ++k) {
            Card& card = results.WorkHands[p][k];
            // A filled position counts as fixed, so WorkHands must be a new copy of SetupHands;
            // cards left from the deal before would simply stay.
            if (card.Rank == 0) card = deck.Cards[pos++];
        }
    }
    deck.Pos = static_cast<std::uint8_t>(pos);
}

void DealBoardCards(Deck& deck, DealResults& results) {
    int pos = deck.Pos;
    for (int c = 1; c <= 5; ++c) {
        Card card = FixedBoard[c];
        if (card.Rank == 0) {
            card = deck.Cards[pos++];
            card.BoardMark = MarkSet;
        }
        results.Board[c] = card;
    }
    deck.Pos = static_cast<std::uint8_t>(pos);
}

// Uses the same tests as the dealing functions, so the number drawn equals the number they take.
// Two active players without fixed cards and an open board give 2 * 3 + 5 = 11.
int OpenCardCount() {
    int open = 0;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (!PlayerActive[p]) continue;
        for (int k = 1; k <= 3; ++k) open += SetupHands[p][k].Rank == 0 ? 1 : 0;
    }
    for (const Card& card : FixedBoard) open += card.Rank == 0 ? 1 : 0;
    return open;
}

void PlayDealOn(Deck& deck, DealResults& results, Totals& totals) {
    CountUp(totals.DealsDone);
    DrawOpenCards(deck, OpenCardCount());
    results.WorkHands = SetupHands;
    DealHoleCards(deck, results);
    DealBoardCards(deck, results);
    EvaluateDeal(results);
    TallyDeal(results, totals);
}

void DealHoleCards(DealDetail detail) {
    DealHoleCards(GameDeck, GameResults);
    if (detail != DealDetail::EveryCard) return;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (!PlayerActive[p]) continue;
        for (int k = 1; k <= 3; ++k) {
            // SetupHands decides which cards were dealt, since WorkHands has no open position left
            // for an active player.
            if (SetupHands[p][k].Rank == 0) CardSlots[HoleSlot(p, k)].Card = WorkHands[p][k];
        }
    }
}

void DealBoardCards() {
    DealBoardCards(GameDeck, GameResults);
    for (int c = 1; c <= 5; ++c) CardSlots[BoardSlot + c].Card = GameResults.Board[c];
}

void TallyDeal() {
    TallyDeal(GameResults, GameTotals);
}

namespace {

// The deal limit, or the deal counted: false when DealsDone has reached DealsTarget.
bool CountGameDeal() {
    if (DealsDone >= DealsTarget) return false;
    CountUp(DealsDone);
    return true;
}

} // namespace

bool PlayDeal(DealDetail detail) {
    if (!CountGameDeal()) return false;
    if (detail == DealDetail::EveryCard) {
        ShuffleThreeTimes(GameDeck);
    } else {
        DrawOpenCards(GameDeck, OpenCardCount());
    }
    WorkHands = SetupHands;
    DealHoleCards(detail);
    DealBoardCards();
    EvaluateDeal(GameResults);
    // KeepBestHands overwrites the hole cards in WorkHands, so it must follow both the copy into
    // the slots and the evaluation that reads them.
    if (detail != DealDetail::TotalsOnly) KeepBestHands(GameResults);
    if (detail == DealDetail::EveryCard) NameHands();
    TallyDeal();
    return true;
}

bool PlayDealLiteral(DealDetail detail) {
    if (!CountGameDeal()) return false;
    ShuffleThreeTimes(GameDeck);
    WorkHands = SetupHands;
    DealHoleCards(detail);
    DealBoardCards();
    SelectBestHands(detail == DealDetail::EveryCard ? HandNaming::Named : HandNaming::Unnamed);
    GameResults.BestHandsKept = true;
    TallyDeal();
    return true;
}

} // namespace varnix
