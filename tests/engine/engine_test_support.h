// Helpers of the engine's own tests: the shared engine state of tests/support and the
// literal evaluator's verdict on two hands.
#pragma once

#include "engine/cards.h"
#include "engine/literal_evaluator.h"
#include "tests/support/engine_setup.h"

namespace varnix::test {

// 1 when hand a is better, -1 when b is, 0 for a tie, by the literal Value and CompareHands.
inline int LiteralOrder(const FiveCardHand& a, const FiveCardHand& b) {
    WorkHands[1] = a;
    WorkHands[2] = b;
    for (int p = 1; p <= 2; ++p) {
        SortHand(p);
        ClassifyHand(p);
    }
    if (Scores[1].Value != Scores[2].Value) return Scores[1].Value > Scores[2].Value ? 1 : -1;
    const int better = CompareHands(1, 2);
    return better == 1 ? 1 : better == 2 ? -1 : 0;
}

} // namespace varnix::test
