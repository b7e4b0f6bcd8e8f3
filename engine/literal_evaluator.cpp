/*
 * Scores five-card hands and finds the winners through global arrays, passing candidate hands and
 * real players through the same steps. WorkHands is sorted into SortedHands, each sorted hand is
 * reduced to a Scores entry, and the winner search compares those, going back to the sorted ranks
 * on equal values. SelectBestHands repeats this cycle over the board triples of each hole pair,
 * then over the pairs, and finally over the players.
 */
#include "engine/literal_evaluator.h"

#include <utility>

#include "engine/deal_results.h"
#include "engine/game_data.h"

namespace varnix {

// The test is strict because swapping equal ranks would count as an exchange on every pass, and
// the loop would never end.
void SortHand(int p) {
    FiveCardHand& hand = SortedHands[p];
    hand = WorkHands[p];
    bool exchanged;
    do {
        exchanged = false;
        for (int j = 1; j <= 4; ++j) {
            if (hand[j].Rank < hand[j + 1].Rank) {
                std::swap(hand[j], hand[j + 1]);
                exchanged = true;
            }
        }
    } while (exchanged);
}

namespace {

// How the straight flush test of ClassifyHand ends.
enum class StepResult { AllHold, RanksBreak, SuitsBreak };

// Each step tests rank before suit, so ace, 4, 3, 2, 1 ends as RanksBreak at its first step
// whatever its suits, and ClassifyHand can still try it as five-high.
StepResult StraightFlushSteps(const FiveCardHand& c) {
    for (int j = 1; j <= 4; ++j) {
        if (c[j + 1].Rank != c[j].Rank - 1) return StepResult::RanksBreak;
        if (c[j].Suit != c[j + 1].Suit) return StepResult::SuitsBreak;
    }
    return StepResult::AllHold;
}

// Whether the steps down of StepsDown must keep to one suit as well.
enum class StepSuits : std::uint8_t { Any, Same };

// r(j+1) = r(j) - 1 for j = from..4, and, with StepSuits::Same, s(j) = s(j+1) as well.
bool StepsDown(const FiveCardHand& c, int from, StepSuits suits) {
    for (int j = from; j <= 4; ++j) {
        if (c[j + 1].Rank != c[j].Rank - 1) return false;
        if (suits == StepSuits::Same && c[j].Suit != c[j + 1].Suit) return false;
    }
    return true;
}

// Second keeps what an earlier hand left there; CompareHands reads it only for categories 7 and 3,
// which set it.
void SetScore(HandScore& score, int value) {
    score.Value = static_cast<std::int16_t>(value);
}

void SetScore(HandScore& score, int value, int second) {
    score.Value = static_cast<std::int16_t>(value);
    score.Second = static_cast<std::int16_t>(second);
}

} // namespace

// Value is 100 times the category plus a deciding rank, so a higher category wins whatever the
// ranks. The tests must keep their order: the one for three of a kind would also match a full
// house.
void ClassifyHand(int p) {
    const FiveCardHand& c = SortedHands[p];
    HandScore& score = Scores[p];
    const int r1 = c[1].Rank, r2 = c[2].Rank, r3 = c[3].Rank, r4 = c[4].Rank, r5 = c[5].Rank;
    const int s1 = c[1].Suit;

    // 1. Straight flush; 2. five-high straight flush (only when the ranks broke the steps).
    const StepResult steps = StraightFlushSteps(c);
    if (steps == StepResult::AllHold) return SetScore(score, 900 + r1);
    if (steps == StepResult::RanksBreak && r1 == RankAce && r2 == 4 && s1 == c[2].Suit &&
        StepsDown(c, 2, StepSuits::Same)) {
        // The ace plays low, so the second card sets the score: 904.
        return SetScore(score, 900 + r2);
    }
    // 3. Four of a kind.
    if (r1 == r4 || r2 == r5) return SetScore(score, 800 + r3);
    // 4. Full house.
    if (r1 == r3) {
        // Sorting puts r3 inside the triple whether that stands first or last: 9 9 9 4 4 gives
        // Value 709 and Second 4.
        if (r4 == r5) return SetScore(score, 700 + r3, r4);
    } else if (r3 == r5 && r1 == r2) {
        return SetScore(score, 700 + r3, r1);
    }
    // 5. Flush.
    if (c[2].Suit == s1 && c[3].Suit == s1 && c[4].Suit == s1 && c[5].Suit == s1) {
        return SetScore(score, 600 + r1);
    }
    // 6. Straight; 7. five-high straight.
    if (StepsDown(c, 1, StepSuits::Any)) return SetScore(score, 500 + r1);
    if (r1 == RankAce && r2 == 4 && StepsDown(c, 2, StepSuits::Any))
        return SetScore(score, 500 + r2);
    // 8. Three of a kind.
    if (r1 == r3 || r2 == r4 || r3 == r5) return SetScore(score, 400 + r3);
    // 9. Two pairs.
    if (r1 == r2 && r3 == r4) return SetScore(score, 300 + r2, r3);
    if (r1 == r2 && r4 == r5) return SetScore(score, 300 + r2, r4);
    if (r1 != r2 && r2 == r3 && r4 == r5) return SetScore(score, 300 + r2, r4);
    // 10. One pair.
    for (int j = 1; j <= 4; ++j) {
        if (c[j].Rank == c[j + 1].Rank) return SetScore(score, 200 + c[j].Rank);
    }
    // 11. Nothing.
    SetScore(score, 100 + r1);
}

void EvaluateAll() {
    for (int p = 1; p <= PlayerMax && PlayerActive[p]; ++p) {
        SortHand(p);
        ClassifyHand(p);
    }
}

int CompareHands(int a, int b) {
    const int h = Scores[a].Value / 100;
    // Value alone fixes all five ranks of a straight, so equal values tie.
    if (h == 5 || h == 9) return 0;
    if (h == 7 || h == 3) {
        if (Scores[a].Second > Scores[b].Second) return a;
        if (Scores[a].Second < Scores[b].Second) return b;
        if (h == 7) return 0;
    }
    // Paired ranks are equal by now, so the odd cards decide: 9 9 6 4 4 beats 9 9 4 4 2 at the
    // third card.
    for (int j = 1; j <= 5; ++j) {
        if (SortedHands[a][j].Rank > SortedHands[b][j].Rank) return a;
        if (SortedHands[a][j].Rank < SortedHands[b][j].Rank) return b;
    }
    return 0;
}

namespace {

void MakeSoleWinner(int p) {
    BestPlayer = static_cast<std::uint8_t>(p);
    BestValue = Scores[p].Value;
    WinnerFlags = {};
    WinnerFlags[p] = true;
}

} // namespace

void NameHands() {
    for (int p = 1; p <= PlayerMax && PlayerActive[p]; ++p) {
        HandNames[p] = CategoryLabels[Scores[p].Value / 100];
    }
}

void PickWinners(HandNaming naming) {
    BestPlayer = 0;
    BestValue = 0;
    WinnerCount = 0;
    if (naming == HandNaming::Named) NameHands();
    for (int p = 1; p <= PlayerMax && PlayerActive[p]; ++p) {
        const std::int16_t value = Scores[p].Value;
        // Scores exceed 0, so the first active player passes here and CompareHands never gets
        // player 0.
        if (value > BestValue) {
            MakeSoleWinner(p);
        } else if (value == BestValue) {
            const int better = CompareHands(BestPlayer, p);
            if (better == p) {
                MakeSoleWinner(p);
            } else if (better == 0) {
                // BestPlayer stays the earliest of the tied hands; a better hand later clears
                // these flags through MakeSoleWinner.
                WinnerFlags[p] = true;
            }
        }
    }
    for (bool flag : WinnerFlags) WinnerCount += flag ? 1 : 0;
}

namespace {

// Runs the evaluation and the winner search over the first n entries of WorkHands as if they
// were n active players; returns the best one's hand.
FiveCardHand BestOfWorkHands(int n, HandNaming naming) {
    for (int p = 1; p <= PlayerMax; ++p) PlayerActive[p] = p <= n;
    PlayerCount = static_cast<std::uint8_t>(n);
    EvaluateAll();
    PickWinners(naming);
    return WorkHands[BestPlayer];
}

} // namespace

void SelectBestHands(HandNaming naming) {
    // BestOfWorkHands and the candidate hands overwrite all three globals, so the loops below read
    // these copies.
    const auto holeCards = WorkHands;
    const auto activeKept = PlayerActive;
    const std::uint8_t countKept = PlayerCount;

    OneBased<FiveCardHand, PlayerMax> bestHands{};
    for (int p = 1; p <= countKept; ++p) {
        const FiveCardHand& hole = holeCards[p];
        OneBased<FiveCardHand, ComboCount> comboBest{};
        for (int q = 1; q <= ComboCount; ++q) {
            const HolePair pair = PairTable[q];
            for (int t = 1; t <= TripleCount; ++t) {
                const BoardTriple triple = TripleTable[t];
                WorkHands[t] = {{hole[pair.First], hole[pair.Second],
                                 CardSlots[BoardSlot + triple.First].Card,
                                 CardSlots[BoardSlot + triple.Second].Card,
                                 CardSlots[BoardSlot + triple.Third].Card}};
            }
            comboBest[q] = BestOfWorkHands(TripleCount, naming);
        }
        for (int q = 1; q <= ComboCount; ++q) WorkHands[q] = comboBest[q];
        bestHands[p] = BestOfWorkHands(ComboCount, naming);
        // The players of this round are hole pairs, so BestPlayer is a pair number, the lowest one
        // on a tie.
        BestCombo[p] = BestPlayer;
    }

    PlayerActive = activeKept;
    PlayerCount = countKept;
    // Players without a best hand (the inactive ones) keep their hole cards.
    WorkHands = holeCards;
    for (int p = 1; p <= countKept; ++p) WorkHands[p] = bestHands[p];
    // Scores and winners still describe the last candidates; this pass rebuilds them for the real
    // players and needs PlayerActive restored first.
    EvaluateAll();
    PickWinners(naming);
}

} // namespace varnix
