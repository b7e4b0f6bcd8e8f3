// What a range or hole hand stands for in a setup: its hands that the setup leaves, by suit
// class, best first by the hand ranking (or in class order without it).
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/deal_setup.h"
#include "engine/hand_ranking.h"
#include "engine/three_card_hands.h"

namespace varnix {

struct ListedClass {
    int Place; // in the hand ranking, 1..1755; 0 without it
    int SuitClass;
    double EquityPercent;         // its heads-up equity in the hand ranking; 0 without it
    std::vector<HandIndex> Hands; // of the class that the range holds and the setup leaves
};

struct RangeListing {
    std::int64_t Hands = 0;           // in all
    std::vector<ListedClass> Classes; // best first, or in class order; none without a hand
};

// The hands of `range` without those that hold a fixed card of a player at the table, a fixed
// community card or a dead card of the setup (its deck's cards alone), listed by `ranking`
// when it is given.
RangeListing ListRange(const DealSetup& setup, const HandRange& range, const HandRanking* ranking);

} // namespace varnix
