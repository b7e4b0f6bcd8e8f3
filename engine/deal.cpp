#include "engine/deal.h"

#include <string_view>

#include "engine/best_hands.h"
#include "engine/engine_hooks.h"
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

void DealHoleCards() {
    DealHoleCards(GameDeck, GameResults);
    if (CurrentDisplayMode() != 1) return;
    for (int p = 1; p <= PlayerMax; ++p) {
        if (!PlayerActive[p]) continue;
        for (int k = 1; k <= 3; ++k) {
            if (SetupHands[p][k].Rank != 0) continue;
            CardSlots[HoleSlot(p, k)].Card = WorkHands[p][k];
            CallHook(ScreenHooks.DrawSlot, HoleSlot(p, k));
        }
    }
}

void DealBoardCards() {
    DealBoardCards(GameDeck, GameResults);
    const bool drawn = CurrentDisplayMode() == 1;
    for (int c = 1; c <= 5; ++c) {
        CardSlots[BoardSlot + c].Card = GameResults.Board[c];
        if (drawn && FixedBoard[c].Rank == 0) CallHook(ScreenHooks.DrawSlot, BoardSlot + c);
    }
}

void TallyDeal() {
    TallyDeal(GameResults, GameTotals);
}

namespace {

// The live panels as the display mode asks after each deal.
void ShowDealFeedback(std::uint8_t displayMode) {
    if (CurrentPanelMode() == 1) {
        if (displayMode <= 3) {
            CallHook(ScreenHooks.ShowPlayerPanel, static_cast<int>(displayMode));
        } else if (DealsDone % FiguresEvery == 0) {
            CallHook(ScreenHooks.ShowPlayerPanel, 4);
        }
    } else {
        if (displayMode == 1) CallHook(ScreenHooks.ShowHandNames);
        CallHook(ScreenHooks.ShowHandsPanel, false);
    }
}

bool PlayGameDeal(bool literal) {
    if (DealsDone >= DealsTarget) {
        CallHook(ScreenHooks.ShowStatusMessage,
                 std::string_view{"Maximum deals completed. Clear totals!"});
        CallHook(ScreenHooks.StopRun);
        return false;
    }
    CountUp(DealsDone);
    CallHook(ScreenHooks.ShowDealsDone);
    const std::uint8_t displayMode = CurrentDisplayMode();
    if (literal || displayMode == 1) {
        ShuffleThreeTimes(GameDeck);
    } else {
        DrawOpenCards(GameDeck, OpenCardCount());
    }
    WorkHands = SetupHands;
    DealHoleCards();
    DealBoardCards();
    if (literal) {
        SelectBestHands();
        GameResults.BestHandsKept = true;
    } else {
        EvaluateDeal(GameResults);
        if (displayMode <= 3) KeepBestHands(GameResults);
        if (displayMode == 1) NameHands();
    }
    TallyDeal();
    ShowDealFeedback(displayMode);
    return true;
}

} // namespace

bool PlayDeal() {
    return PlayGameDeal(false);
}

bool PlayDealLiteral() {
    return PlayGameDeal(true);
}

} // namespace varnix
